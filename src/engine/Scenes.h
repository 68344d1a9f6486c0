#pragma once
// The ordered scene list. A scene is a builder that creates and wires the scene's objects. Loads take
// effect at the end of the frame: every object that is not kept is deactivated (its hooks run, its
// sequences stop) and destroyed, then the new scene is built and awakened as a whole.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct SceneDef {
  std::string name;
  std::function<void(World&)> build;
};

// A background load: progress climbs over a few frames, then the scene swaps at a frame's end.
struct AsyncLoad {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

class Scenes {
 public:
  void Add(SceneDef def) { list_.push_back(std::move(def)); }
  int Count() const { return static_cast<int>(list_.size()); }
  // -1 when no scene has that name.
  int IndexOf(std::string_view name) const;
  const SceneDef* At(int index) const;
  // Accepts a name or a decimal index; -1 when neither matches.
  int Resolve(std::string_view nameOrIndex) const;

  int ActiveIndex() const { return active_; }
  std::string ActiveName() const;

  // Requests a load at the end of this frame. An unknown scene is logged and ignored.
  void LoadScene(int index);
  void LoadScene(std::string_view name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int index);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);

  bool HasPendingLoad() const { return pending_.has_value(); }
  // How many frames a background load takes before it swaps.
  static constexpr int kAsyncFrames = 3;

 private:
  friend class World;
  struct Pending {
    int index = -1;
    std::shared_ptr<AsyncLoad> async;
    int framesLeft = 0;
  };
  std::vector<SceneDef> list_;
  int active_ = -1;
  std::optional<Pending> pending_;
};

}  // namespace engine
