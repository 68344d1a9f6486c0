// Scene index 1, the splash and profile scene. One controller runs it: it takes the splash path
// (Main_Menu) and is its own Stage, so every arrival here (the launch, Home from a level) plays the
// splash and, with a stored profile, goes on to the menu; no instance of this scene goes straight to
// loading (Real_Main_Menu). Who calls what: the title card's intro clip calls Bus_Engine_Roar at its end,
// the profile panel's opening clip calls Start_Splash and the loading panel's calls Procedure; the
// choice buttons, the fields and the save button are bound as their operations.
#include "content/Scene_Registry.h"
#include "content/profile/Profile_Parts.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "menu/Bus_Textwriter.h"

namespace content {

namespace profile {

engine::ui::SpritePtr Art(std::string name, std::string art, int variant, engine::Color color) {
  return Scene_Kit::Sprite(std::move(name), std::move(art), color, variant);
}

void Type_On_Show(engine::GameObject& label, engine::AudioSource& typing) {
  auto& writer = label.AddComponent<Bus_Textwriter>();
  writer.Wriiten_Para.Set(&typing);
  writer.Para_Write = engine::AudioClip::Make("Para_Write", "typing", 1.2);
}

}  // namespace profile

void BuildProfileScene(engine::World& world) {
  using namespace profile;
  Scene_Kit kit(world);
  engine::GameObject& controller = kit.Obj("Bus_Offline_Profile");
  controller.AddAlias("Stage");
  auto& c = controller.AddComponent<Bus_Offline_Profile>();
  c.Stage.Set(&c);
  c.Scene_S.Main_Menu = true;
  c.Audio_E = Audio_Elements{
      &kit.Sound("Button_Sound", controller, "click", 0.12, false),
      &kit.Sound("Music", controller, "music", 16, true),
      &kit.Sound("Selected_Sound", controller, "click", 0.12, false, 1),
      &kit.Sound("Engine_Start", controller, "engine_start", 2.0, false),
      &kit.Sound("Engine_Idle", controller, "engine_idle", 2.0, true),
  };
  c.Audio_E.Music->group = engine::AudioGroup::Music;  // the settings' music slider turns it
  engine::AudioSource& typing = kit.Sound("Wriiten_Para", controller, "typing", 1.2, false);

  engine::GameObject& canvas = kit.Obj("Profile_Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  c.L_B_UI = License_Bus_UI{};
  Loading_UI ui;
  Build_Splash(kit, canvas, c, ui);
  Build_Profile_Form(kit, canvas, c, typing, ui);
  Build_Loading_Panel(kit, canvas, c, typing, ui);
  c.L_Ui = ui;
}

}  // namespace content
