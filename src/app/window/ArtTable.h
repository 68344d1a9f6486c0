#pragma once
// A table of the window's art by name, the shape both registries share (pictures and sounds): one entry
// per name, found by name, listed in name order. Entries say whether they are complete (Valid); adding
// an incomplete entry, an empty name or a name twice is a programmer error (asserted), and the first
// entry under a name stays.

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace window {

template <class Entry>
class ArtTable {
 public:
  void Add(std::string name, Entry entry) {
    assert(!name.empty() && "an empty name is the plain picture or silence");
    assert(entry.Valid() && "an entry needs exactly one source: code or a file");
    [[maybe_unused]] const bool added = entries_.emplace(std::move(name), std::move(entry)).second;
    assert(added && "two entries under one name");
  }

  const Entry* Find(std::string_view name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
};

}  // namespace window
