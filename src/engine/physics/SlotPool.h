#pragma once
// Entries of the physics module (colliders, bodies) in numbered slots. A component keeps its slot
// number; a freed slot is handed out again to the next entry (the most recently freed first), so the
// numbers stay small and a scene that adds and removes the same things gets the same slots each time.
// Private to the physics module.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class Entry>
class SlotPool {
 public:
  int Add(std::unique_ptr<Entry> entry) {
    ++live_;
    if (!free_.empty()) {
      const int slot = free_.back();
      free_.pop_back();
      slots_[static_cast<std::size_t>(slot)] = std::move(entry);
      return slot;
    }
    slots_.push_back(std::move(entry));
    return static_cast<int>(slots_.size() - 1);
  }

  void Free(int slot) {
    std::unique_ptr<Entry>& entry = slots_.at(static_cast<std::size_t>(slot));
    if (!entry) return;
    entry.reset();
    --live_;
    free_.push_back(slot);
  }

  // The entry in slot, or nullptr for -1 and for a free slot.
  Entry* At(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(slot)].get();
  }

  std::size_t Live() const { return live_; }
  std::size_t Slots() const { return slots_.size(); }
  // Every slot in order, free ones as nullptr.
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  std::vector<std::unique_ptr<Entry>> slots_;
  std::vector<int> free_;
  std::size_t live_ = 0;
};

}  // namespace engine
