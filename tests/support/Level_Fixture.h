#pragma once
// A level scene loaded the way the game loads it (the registered scene list, the cross-scene
// selection set first), in a headless world stepped at a fixed frame time. There are no boot-scene
// services: a fake ad facade takes the level's ad requests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/level/Level_Skeleton.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "level/Level_Platform.h"
#include "level/Offroad_Gameplay.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "support/Fake_Ads_Facade.h"
#include "support/TestWorld.h"

namespace testing_support {

struct Level_Options {
  content::Level_Mode mode = content::Level_Mode::City;
  int level = 0;
  int bus = 0;
  int memoryMb = 8192;
  bool onDisk = false;  // a store file in a fresh directory (for "saved" checks)
};

class Level_Run {
 public:
  explicit Level_Run(Level_Options options);
  // Every run is expected to go without error-log lines (a missing scene reference would log one),
  // unless the test allowed them.
  ~Level_Run();
  void AllowErrors() { allowErrors_ = true; }

  engine::World& w() { return *world_; }
  TestWorld& tw() { return world_; }
  bool City() const { return options_.mode == content::Level_Mode::City; }

  // The controller of the scene now loaded (a reload makes a new one).
  Weather_Change_And_Gameplay& city();
  Offroad_Gameplay& offroad();

  // The single object of that name (active or not); fails the test when there is none or several.
  engine::GameObject& Find(std::string_view name);
  bool Active(std::string_view name) { return Find(name).ActiveInHierarchy(); }
  bool Self(std::string_view name) { return Find(name).ActiveSelf(); }
  engine::AudioSource& Sound(int slot);
  engine::GameObject& Bus();
  Fake_Ads_Facade& Ads() { return *ads_; }
  // Taps the one active button bound to this operation; false when there is none.
  bool Click(std::string_view operation);
  // The sprite name on the image of the named button.
  std::string SpriteOn(std::string_view name);
  std::string SceneName() { return world_->scenes().ActiveName(); }

  void Frames(int n) { world_.Frames(n); }
  void Seconds(double s) { world_.Seconds(s); }
  // Steps until the condition holds; returns the game seconds it took (or -1 past the limit).
  double SecondsUntil(const std::function<bool()>& condition, double limit = 60);

 private:
  Level_Options options_;
  TestWorld world_;
  Fake_Ads_Facade* ads_ = nullptr;  // a service of world_
  std::size_t errorsAtStart_ = 0;
  bool allowErrors_ = false;
};

}  // namespace testing_support
