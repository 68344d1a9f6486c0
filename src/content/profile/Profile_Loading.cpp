// The loading panel: the driver's licence card, filled from the stored profile as the panel opens, and
// a notice typed out while the menu loads.
#include "content/profile/Profile_Parts.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::profile {

namespace {
using engine::GameObject;
using engine::ui::TextAnchor;

constexpr engine::Color kLicence{0.96f, 0.92f, 0.8f, 1};
constexpr engine::Color kLicenceBand{0.16f, 0.42f, 0.72f, 1};

// Label takes no colour here, so the ink is set on the returned text; the reference lets the
// caller keep the value lines for later updates.
engine::ui::Text& Card_Text(Scene_Kit& kit, GameObject& card, const std::string& name, std::string text,
                            const UI_Place& place, int size, bool bold) {
  engine::ui::Text& label = kit.Label(name, card, std::move(text), place, size, TextAnchor::MiddleLeft, bold);
  label.color = kInk;
  return label;
}
}  // namespace

// Needs c.L_B_UI to be set already, since the card's texts and photo are stored through it.
void Build_Loading_Panel(Scene_Kit& kit, GameObject& canvas, Bus_Offline_Profile& c,
                         engine::AudioSource& typing, Loading_UI& ui) {
  GameObject& panel = kit.Full_Panel("Loading", canvas, kDepot, false);
  const engine::Ref<Bus_Offline_Profile> self(&c);
  auto& opening = panel.AddComponent<engine::Animation>();
  opening.length = 0.3;
  // Time 0 puts the call at the very start of the opening animation, not after its 0.3 length.
  opening.AddEvent(0, "Procedure", [self] { self->Procedure(); });

  GameObject& card = kit.Rect("Licence_Card", panel, {{0.5f, 0.5f}, {0, -40}, {620, 340}});
  card.AddComponent<engine::ui::Image>(Art("Licence_Card", "rounded_panel"), kLicence);
  // Places give an element's centre, with y growing downwards: 64 high and centred at 32, the band
  // covers 0 to 64, flush with the card's top edge.
  GameObject& band = kit.Rect("Licence_Band", card, {{0.5f, 0}, {0, 32}, {620, 64}});
  band.AddComponent<engine::ui::Image>(Art("Licence_Band", "rounded_panel"), kLicenceBand);
  kit.Label("Licence_Title", band, "DRIVER'S LICENCE  -  BUS", {{0.5f, 0.5f}, {0, 0}, {580, 50}}, 28,
            TextAnchor::MiddleCenter, true);
  // No avatar is known at build time, so the index is -1; the form's A_Pic_Set draws on the same
  // art with indices from 0.
  auto* photo =
      kit.Picture("Avatar_P", card, Art("Avatar_P", "licence_photo", -1), {{0, 0.5f}, {120, 30}, {170, 190}})
          .GetComponent<engine::ui::Image>();
  Card_Text(kit, card, "Licence_Name_Caption", "Name", {{0, 0.5f}, {390, -20}, {300, 30}}, 20, false);
  // The dash stands until Driver_Name is written through L_B_UI. At 300 wide and centred on 390,
  // the column starts at 240, clear of the photo's right edge at 205.
  engine::ui::Text& name =
      Card_Text(kit, card, "Driver_Name", "-", {{0, 0.5f}, {390, 15}, {300, 44}}, 34, true);
  // The age pair repeats the name pair 80 units lower: -20 becomes 60 and 15 becomes 95.
  Card_Text(kit, card, "Licence_Age_Caption", "Age", {{0, 0.5f}, {390, 60}, {300, 30}}, 20, false);
  engine::ui::Text& age =
      Card_Text(kit, card, "Driver_Age", "-", {{0, 0.5f}, {390, 95}, {300, 44}}, 34, true);
  c.L_B_UI->Driver_Name.Set(&name);
  c.L_B_UI->Driver_Age.Set(&age);
  c.L_B_UI->Avatar_P.Set(photo);

  engine::ui::Text& notice = kit.Label("Loading_Notice", panel, "Heading to the depot...",
                                       {{0.5f, 1}, {0, -110}, {900, 50}}, 32, TextAnchor::MiddleCenter, true);
  Type_On_Show(notice.Object(), typing);
  ui.Loading.Set(&panel);
}

}  // namespace content::profile
