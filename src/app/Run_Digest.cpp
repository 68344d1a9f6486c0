/*
 * Folds the World's state into one 64-bit number by feeding it piece by piece to a running hash.
 * Order counts: objects and store entries go in as the World hands them over, so compared runs
 * must walk them in the same order.
 */
#include "app/Run_Digest.h"

#include <bit>
#include <string_view>
#include <variant>

#include "engine/World.h"

namespace app {
namespace {

// FNV-1a over the bytes it is fed.
class Digest {
 public:
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
  }
  // Hashes the raw bytes of v, so T must have no padding, whose content is not fixed.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  // The length goes in first, so that "ab" then "c" differs from "a" then "bc".
  void Text(std::string_view s) {
    Value(s.size());
    Bytes(s.data(), s.size());
  }
  std::uint64_t Result() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t StateDigest(engine::World& world) {
  Digest d;
  const engine::Time& t = world.time();
  d.Value(t.frameCount);
  d.Value(std::bit_cast<std::uint64_t>(t.time));
  d.Value(std::bit_cast<std::uint64_t>(t.unscaledTime));
  d.Value(std::bit_cast<std::uint64_t>(t.timeScale));
  d.Value(world.scenes().ActiveIndex());
  world.ForEachObject([&](engine::GameObject& o) {
    d.Value(o.Id());
    d.Value(o.ActiveSelf());
    const engine::Vec3 p = o.Position();
    d.Value(std::bit_cast<std::uint32_t>(p.x));
    d.Value(std::bit_cast<std::uint32_t>(p.y));
    d.Value(std::bit_cast<std::uint32_t>(p.z));
  });
  for (const auto& [key, value] : world.store().Values()) {
    d.Text(key);
    if (const auto* i = std::get_if<std::int32_t>(&value))
      d.Value(*i);
    else
      d.Text(std::get<std::string>(value));
  }
  return d.Result();
}

}  // namespace app
