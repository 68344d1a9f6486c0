#pragma once
// Lightning under a rain look: after a dark spell the flash object goes on, thunder starts 0.25 s to 2 s
// later on this object's audio source, and the flash goes dark 0.05 s to 0.1 s (onMin..onMax) after
// that; then the next dark spell of offMin..offMax seconds. Every wait is a uniform random time in scaled
// game time. Each activation starts the sequence again from its first dark spell; deactivation stops it
// and leaves the flash as it was.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

class Lightning : public engine::Component {
 public:
  Lightning();

  float offMin = 5;                           // seconds of darkness between flashes, at least
  float offMax = 30;                          // and at most
  float onMin = 0.05f;                        // seconds the flash stays on after the thunder starts, at least
  float onMax = 0.1f;                         // and at most
  engine::Ref<engine::GameObject> lightning;  // the flash
  std::vector<engine::AudioClipPtr> Thunder;

  void Awake() override;
  void OnEnable() override;
  engine::Task lighter();

 private:
  float Between(float lo, float hi);

  engine::AudioSource* source_ = nullptr;
};
