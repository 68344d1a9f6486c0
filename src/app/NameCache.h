#pragma once
// Names a script (or the built-in players) asks for, resolved once and kept while the World's names
// stand. A wait-until asks for the same object every frame; the answer, a found object or the error a
// lookup gave, holds until World::NamesVersion() moves (an object created, destroyed, renamed, given an
// alias or re-parented, a scene load, a relaunch's new World), and is then looked up again, so a name
// that became invalid gives the same error as a fresh lookup.
//
// One cache per World, as a service of it: it goes with its World.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class NameCache {
 public:
  static NameCache& Of(engine::World& world);

  // The single object of that name, or nullptr with *error saying why (as World::FindUnique).
  engine::GameObject* Find(engine::World& world, std::string_view name, std::string* error);

 private:
  struct Answer {
    std::uint64_t version = 0;
    engine::GameObject* object = nullptr;
    std::string error;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Answer, Hash, std::equal_to<>> answers_;
};

}  // namespace app
