#pragma once
// A particle effect the window draws (rain, dust, sparks, smoke). The engine keeps only the effect's
// description and whether it emits; the window spawns and moves the particles itself, deterministically
// from the emitter's seed. Particles appear at random points of a box of full extents `area` centred on
// the object, move with `velocity` (world metres per second) and live `lifetime` seconds. The emitter
// emits while it is enabled, active in the hierarchy and `emitting`.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ParticleKind { Rain, Snow, Dust, Smoke, Sparks };

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() = default;
  explicit ParticleEmitter(ParticleKind kind) : kind(kind) {}

  ParticleKind kind = ParticleKind::Rain;
  float rate = 500;         // particles per second
  Vec3 area{40, 0.5f, 40};  // spawn box, full extents
  Vec3 velocity{0, -15, 0};
  float lifetime = 1.5f;
  float particleSize = 0.05f;
  Color color{0.7f, 0.75f, 0.85f, 0.6f};
  std::uint32_t seed = 1;
  bool emitting = true;

  void Play() { emitting = true; }
  void Stop() { emitting = false; }
  bool IsEmitting() const { return emitting && IsActiveAndEnabled(); }
  // Particles alive at once in the steady state.
  float SteadyCount() const { return rate * lifetime; }
};

}  // namespace engine
