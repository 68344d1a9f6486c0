#include "app/window/SoundRegistry.h"

#include "app/window/ClipSynth.h"

namespace window {
namespace {

std::vector<float> MissingBlip(int rate, int /*variant*/) {
  // Unlike any sound of the game on purpose: it marks content that names a sound the window lacks.
  std::vector<float> out = synth::Silence(0.3, rate);
  synth::AddTone(out, rate, 0, 0.1, 1760, 0.7f, 0.1);
  synth::AddTone(out, rate, 0.15, 0.1, 1175, 0.7f, 0.1);
  return out;
}

}  // namespace

const SoundArt& SoundRegistry::Missing() {
  static const SoundArt missing{.synth = MissingBlip};
  return missing;
}

std::vector<float> SoundRegistry::Synthesize(const SoundArt& art, int rate, int variant) {
  if (!art.synth) return {};
  std::vector<float> samples = art.synth(rate, art.variants ? variant : 0);
  synth::Normalize(samples, art.peak);
  return samples;
}

}  // namespace window
