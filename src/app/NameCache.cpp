/*
 * Serves a lookup from the stored entry when its version equals the World's, and otherwise
 * overwrites that entry with a fresh World::FindUnique result, failures included.
 */
#include "app/NameCache.h"

#include "engine/World.h"

namespace app {

namespace {
// Scripts name a few dozen objects; generated names must not grow the cache without end.
constexpr std::size_t kMostAnswers = 4096;
}  // namespace

NameCache& NameCache::Of(engine::World& world) {
  return world.GetOrCreateService<NameCache>();
}

engine::GameObject* NameCache::Find(engine::World& world, std::string_view name, std::string* error) {
  const std::uint64_t version = world.NamesVersion();
  auto it = answers_.find(name);
  if (it == answers_.end()) {
    // Clearing comes before the insert so that the new entry survives; the dropped answers only
    // cost a fresh lookup each.
    if (answers_.size() >= kMostAnswers) answers_.clear();
    it = answers_.emplace(std::string(name), Answer{}).first;
  } else if (it->second.version == version) {
    if (!it->second.object && error) *error = it->second.error;
    return it->second.object;
  }
  Answer& answer = it->second;
  answer.version = version;
  answer.error.clear();
  answer.object = world.FindUnique(name, &answer.error);
  if (!answer.object && error) *error = answer.error;
  return answer.object;
}

}  // namespace app
