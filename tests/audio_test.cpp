// Audio sources play in real time headless as in a window: a non-looping clip stops after its length,
// and the backend hears every start, change and stop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct RecordingBackend final : AudioBackend {
  std::vector<std::string> events;
  void OnPlay(VoiceId, const AudioClipPtr& clip, const VoiceParams& p) override {
    events.push_back("play " + clip->name + (p.loop ? " loop" : ""));
  }
  void OnChange(VoiceId, const VoiceParams& p) override {
    events.push_back("change " + std::to_string(p.volume));
  }
  void OnStop(VoiceId) override { events.push_back("stop"); }
  void OnListenerVolume(float v) override { events.push_back("listener " + std::to_string(v)); }
};

class AudioTest : public testing::Test {
 protected:
  void SetUp() override { AudioBackend::Install(*w, backend); }
  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
  TestWorld w;
  AudioClipPtr door = AudioClip::Make("Door_Open", "door_open", 1.0);
  AudioClipPtr hum = AudioClip::Make("Engine", "engine_idle", 2.0, true);
};

}  // namespace

TEST_F(AudioTest, NonLoopingClipStopsAfterItsLengthOfRealTime) {
  auto& source = w->CreateObject("Door_Open").AddComponent<AudioSource>(door);
  w->time().timeScale = 0;  // a paused game still hears its sounds end
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  w.Seconds(0.9);
  EXPECT_TRUE(source.isPlaying());
  w.Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend->events, (std::vector<std::string>{"play Door_Open"}));
}

TEST_F(AudioTest, PitchAndLoopShapeHowLongItPlays) {
  auto& source = w->CreateObject("S").AddComponent<AudioSource>(door);
  source.SetPitch(2);
  source.Play();
  w.Seconds(0.6);
  EXPECT_FALSE(source.isPlaying()) << "twice the pitch, half the time";

  source.SetPitch(1);
  source.clip = hum;  // 2 s
  source.SetLoop(true);
  source.Play();
  w.Seconds(5);
  EXPECT_TRUE(source.isPlaying());
  source.SetLoop(false);  // finishes the pass it is in: 1 s into the third pass, which ends at 6 s
  w.Seconds(0.9);
  EXPECT_TRUE(source.isPlaying());
  w.Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());
  source.SetLoop(true);
  EXPECT_FALSE(source.isPlaying()) << "a playback that ran out is not revived by looping";
}

TEST_F(AudioTest, OneShotsLayerAndStopSilencesEverything) {
  auto& source = w->CreateObject("Lightning").AddComponent<AudioSource>(hum, true);
  source.PlayOneShot(door, 0.5f);
  EXPECT_TRUE(source.isPlaying()) << "a one-shot counts as playing";
  w.Seconds(1.1);
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  source.PlayOneShot(door);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend->events, (std::vector<std::string>{"play Door_Open", "play Engine loop", "play Door_Open",
                                                       "stop", "stop"}));
}

TEST_F(AudioTest, InactiveSourcesCannotPlayAndStopWhenDeactivated) {
  GameObject& object = w->CreateObject("Horn");
  auto& source = object.AddComponent<AudioSource>(hum, true);
  source.Play();
  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  object.SetActive(true);
  source.clip = nullptr;
  source.Play();
  EXPECT_FALSE(source.isPlaying()) << "no clip, nothing to play";
  source.playOnAwake = true;
  source.clip = door;
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying()) << "play on awake starts with each activation";
}

TEST_F(AudioTest, VolumeChangesReachTheBackendAndListenerVolumeIsClamped) {
  auto& source = w->CreateObject("S").AddComponent<AudioSource>(hum, true);
  source.Play();
  source.SetVolume(2);
  EXPECT_FLOAT_EQ(source.volume(), 1);
  source.SetMute(true);
  AudioListener::SetVolume(-1);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
  AudioListener::SetVolume(NAN);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
  EXPECT_EQ(backend->events,
            (std::vector<std::string>{"play Engine loop", "change 1.000000", "change 0.000000",
                                      "listener 0.000000", "listener 0.000000", "listener 0.500000"}));
}

// A source sounds at its volume times its group's volume: the music and effects groups are set apart,
// a change reaches the sources already playing, and a one-shot starts at the group's volume.
TEST_F(AudioTest, TheGroupVolumesScaleTheirSourcesOnly) {
  auto& music = w->CreateObject("Music").AddComponent<AudioSource>(hum, true);
  music.group = AudioGroup::Music;
  auto& door_source = w->CreateObject("Door").AddComponent<AudioSource>(door);
  music.SetVolume(0.5f);
  music.Play();
  AudioMix::Of(*w).SetVolume(*w, AudioGroup::Music, 0.5f);
  AudioMix::Of(*w).SetVolume(*w, AudioGroup::Effects, 2);  // clamped
  door_source.PlayOneShot(door);
  AudioMix::Of(*w).SetVolume(*w, AudioGroup::Effects, 0.2f);  // the door is a one-shot: no change sent
  EXPECT_EQ(backend->events,
            (std::vector<std::string>{"play Engine loop", "change 0.250000", "play Door_Open"}));
  EXPECT_FLOAT_EQ(AudioMix::Of(*w).Volume(AudioGroup::Effects), 0.2f);
}

// The listener volume and the backend are the World's: another World starts at full volume and silent.
TEST_F(AudioTest, ListenerVolumeAndBackendBelongToTheirWorld) {
  AudioListener::SetVolume(*w, 0);
  {
    TestWorld other;
    EXPECT_FLOAT_EQ(AudioListener::Volume(*other), 1);
    auto& source = other->CreateObject("S").AddComponent<AudioSource>(door, false);
    source.Play();
  }
  EXPECT_FLOAT_EQ(AudioListener::Volume(*w), 0);
  EXPECT_EQ(backend->events, std::vector<std::string>{"listener 0.000000"});
}
