// "Bus_Offline_Menu" stand-in: the main menu is not built yet. This scene says so and offers the first
// level of each mode, so the game goes on from the profile as a player would expect; the menu scene
// replaces it under the same name.
#include "content/Scene_Kit.h"
#include "content/Scene_Registry.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Scene_List.h"

namespace content {

void BuildMenuPlaceholderScene(engine::World& world) {
  using engine::ui::TextAnchor;
  Scene_Kit kit(world);
  engine::GameObject& canvas = kit.Obj("Menu_Placeholder");
  canvas.AddComponent<engine::ui::Canvas>();
  engine::GameObject& panel =
      kit.Full_Panel("Menu_Placeholder_Panel", canvas, {0.09f, 0.17f, 0.31f, 1}, true);
  kit.Label("Menu_Placeholder_Title", panel, "Main menu", {{0.5f, 0}, {0, 140}, {900, 70}}, 52,
            TextAnchor::MiddleCenter, true);
  kit.Label("Menu_Placeholder_Note", panel,
            "The main menu with the garage and the level select is still being built.\n"
            "Until it arrives, drive the first level of a mode.",
            {{0.5f, 0}, {0, 250}, {1000, 90}}, 26);
  engine::World* w = &world;
  kit.Pill(
      "Load_City", panel, "Load_City",
      [w] {
        Cross_Scene_Selection::Of(*w).Level_No = 0;
        w->scenes().LoadScene(Scene_List::City);
      },
      {{0.5f, 0}, {-190, 420}, {320, 90}}, Scene_Kit::Sprite("City_Icon", "bus"), "City",
      {0.95f, 0.5f, 0.12f, 1}, 30);
  kit.Pill(
      "Load_Offroad", panel, "Load_Offroad",
      [w] {
        Cross_Scene_Selection::Of(*w).Offroad_No = 0;
        w->scenes().LoadScene(Scene_List::Offroad);
      },
      {{0.5f, 0}, {190, 420}, {320, 90}}, Scene_Kit::Sprite("Offroad_Icon", "map"), "Off-road",
      {0.3f, 0.62f, 0.3f, 1}, 30);
}

}  // namespace content
