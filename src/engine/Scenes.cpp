/*
 * Finds scenes by name or index and records load requests; nothing is built or swapped here. The
 * name overloads look up the index and pass it to the index overloads, which fill the single
 * pending_ slot, so a later valid request replaces one still waiting.
 */
#include "engine/Scenes.h"

#include <charconv>

#include "engine/Log.h"

namespace engine {

int Scenes::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (list_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into list_, so a later Add may invalidate it.
const SceneDef* Scenes::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &list_[static_cast<std::size_t>(index)];
}

int Scenes::Resolve(std::string_view nameOrIndex) const {
  int index = IndexOf(nameOrIndex);
  // A name wins over an index: a scene named "0" is found before the first scene.
  if (index >= 0) return index;
  int parsed = -1;
  auto [ptr, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), parsed);
  // The whole text must be an index in range: with three scenes "2" gives 2, but "2x" and "3" give
  // -1.
  if (ec == std::errc() && ptr == nameOrIndex.data() + nameOrIndex.size() && At(parsed)) return parsed;
  return -1;
}

std::string Scenes::ActiveName() const {
  const SceneDef* def = At(active_);
  return def ? def->name : std::string();
}

void Scenes::LoadScene(int index) {
  if (!At(index)) {
    Log::Errorf("scene load: there is no scene with index {}", index);
    return;
  }
  pending_ = Pending{index, nullptr, 0};
}

void Scenes::LoadScene(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Errorf("scene load: there is no scene named \"{}\"", name);
    return;
  }
  LoadScene(index);
}

std::shared_ptr<AsyncLoad> Scenes::LoadSceneAsync(int index) {
  auto load = std::make_shared<AsyncLoad>();
  if (!At(index)) {
    Log::Errorf("scene load: there is no scene with index {}", index);
    // The handle is non-null but not stored in pending_, and an earlier request stays pending.
    return load;
  }
  pending_ = Pending{index, load, kAsyncFrames};
  return load;
}

std::shared_ptr<AsyncLoad> Scenes::LoadSceneAsync(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Errorf("scene load: there is no scene named \"{}\"", name);
    return std::make_shared<AsyncLoad>();
  }
  return LoadSceneAsync(index);
}

}  // namespace engine
