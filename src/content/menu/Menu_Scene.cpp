// "Bus_Offline_Menu": the menu controller over the 3D garage, with its screen and sounds.
#include "content/Scene_Kit.h"
#include "content/Scene_Registry.h"
#include "content/menu/Garage_Set.h"
#include "content/menu/Menu_Art.h"
#include "content/menu/Menu_Screen.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "menu/Bus_Offline_Main_Menu.h"

namespace content {
namespace {

// Makes one child object of the sounds root for each sound. The loop flag is used twice: it makes
// the clip loopable and sets the source to loop.
engine::AudioSource& Menu_Sound(Scene_Kit& kit, engine::GameObject& sounds, const std::string& name,
                                std::string_view sound, double length, bool loop) {
  auto& source = kit.Obj(name, &sounds)
                     .AddComponent<engine::AudioSource>(menu_art::Clip(name, sound, length, loop), loop);
  return source;
}

}  // namespace

void BuildMenuScene(engine::World& world) {
  // The controller's first frame waits until every group is wired.
  engine::World::BuildBatch batch(world);
  // Declared after the batch, so it is destroyed first and the batch ends last.
  Scene_Kit kit(world);
  engine::GameObject& root = kit.Obj("Bus_Offline_Main_Menu");
  auto& menu = root.AddComponent<Bus_Offline_Main_Menu>();
  menu.MM_Prefernce.Set(&menu);

  const Garage_Set set = Build_Garage_Set(kit);
  Bus_Garage& garage = menu.BSDC.Bus_Main_Garage;
  garage.Garage.Set(set.garage);
  for (int i = 0; i < kGarageBuses; ++i) {
    // Index i must mean the same bus in all three lists. If the garage set held fewer than
    // kGarageBuses entries, at() would throw here instead of leaving a short list.
    const auto bus = static_cast<std::size_t>(i);
    garage.Buses_Stage.push_back(set.buses.at(bus));
    garage.BusAnimators.push_back(set.animators.at(bus));
    garage.Bus_Lights.push_back(set.lights.at(bus));
  }
  Extra_Special& es = menu.BSDC.Extra_Special_Things;
  es.BTimeLine.Set(set.intro);
  es.Camera_Setup.Set(set.camera_rig);
  es.Camera_Setup_Position.Set(set.camera_home);

  engine::GameObject& sounds = kit.Obj("Menu_Sounds", &root);
  Offline_Bus_Audio_System& audio = menu.BSDC.Bus_Main_Audio_Flow;
  // The one looping sound here, and the only one put in the Music group; the two effects keep the
  // source's default group.
  engine::AudioSource& music = Menu_Sound(kit, sounds, "Main_Menu_Overall_Music", "music", 24, true);
  music.group = engine::AudioGroup::Music;
  audio.Main_Menu_Overall_Music.Set(&music);
  audio.Button_Sound.Set(&Menu_Sound(kit, sounds, "Button_Sound", "click", 0.12, false));
  audio.Brake_Audio.Set(&Menu_Sound(kit, sounds, "Brake_Audio", "brake_hiss", 1.2, false));

  // Still inside the batch, so the screen's handles are filled before the controller's first
  // frame. The sounds root goes along because the reward chime hangs on it.
  Build_Menu_Screen(kit, menu, sounds);
}

}  // namespace content
