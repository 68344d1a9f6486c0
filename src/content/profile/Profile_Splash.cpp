// The three splash cards: the studio's logo, the title card with the engine start-up, the loading card.
#include "content/profile/Profile_Parts.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::profile {

namespace {

using engine::GameObject;
using engine::ui::TextAnchor;

// Only the title card takes this colour, so it stays out of the scene's shared ones.
constexpr engine::Color kSky{0.36f, 0.6f, 0.9f, 1};

// Hands back the new clip so a caller can go on to hang events on it, as Build_Title does. The
// offset uses the rectangles' axes, where y grows downward: a negative y brings an object in from
// above, a negative x from the left.
engine::Animation& Clip(GameObject& o, double length, engine::Vec2 slideFrom) {
  auto& clip = o.AddComponent<engine::Animation>();
  clip.length = length;
  clip.slideFrom = slideFrom;
  return clip;
}

// A picture that fills its card on any screen, letting taps through.
void Backdrop(Scene_Kit& kit, GameObject& card, const std::string& name, const char* art) {
  GameObject& o = kit.Stretched(name, card);
  o.AddComponent<engine::ui::Image>(Art(name, art)).raycastTarget = false;
}

// The card is made hidden, like the other two, and is reached later through its slot in ui. The
// clip sits on the logo alone, so the two lines of text stay still while it slides.
void Build_Logo(Scene_Kit& kit, GameObject& canvas, Loading_UI& ui) {
  GameObject& card = kit.Full_Panel("Splash_1", canvas, kNight, false);
  GameObject& logo = kit.Picture("Studio_Logo", card, Art("Studio_Logo", "studio_logo"),
                                 {{0.5f, 0.5f}, {0, -50}, {300, 300}});
  Clip(logo, 1.2, {0, 40});
  kit.Label("Studio_Name", card, "BUSLINE STUDIO", {{0.5f, 0.5f}, {0, 140}, {700, 60}}, 40,
            TextAnchor::MiddleCenter, true);
  kit.Label("Studio_Presents", card, "presents", {{0.5f, 0.5f}, {0, 190}, {400, 40}}, 24);
  ui.Splash_1.Set(&card);
}

// The engine start-up: a ring round the ignition key fills as the starter turns ("Start_Up").
GameObject& Build_Engine_Start_Up(Scene_Kit& kit, GameObject& card) {
  GameObject& engine = kit.Rect("Engine_S", card, {{0.5f, 1}, {0, -130}, {150, 150}});
  GameObject& ring = kit.Picture("Start_Up_Ring", engine, Art("Start_Up_Ring", "circle", 0, kOrange),
                                 {{0.5f, 0.5f}, {0, 0}, {150, 150}});
  // The ring starts with a fill of 0, so nothing of it shows until the animator's state drives
  // this same image.
  auto& fill = *ring.GetComponent<engine::ui::Image>();
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Radial360;
  fill.SetFillAmount(0);
  // Centred on the ring, the 124 wide key picture leaves a rim of (150 - 124) / 2 = 13 for the
  // orange fill.
  kit.Picture("Ignition", engine, Art("Ignition", "ignition_key", 0, kNight),
              {{0.5f, 0.5f}, {0, 0}, {124, 124}});
  auto& animator = engine.AddComponent<engine::Animator>();
  // The state runs for 2 seconds, the length given to the Engine_Start sound in the scene; change
  // the two together. Its parameter starts false, so the ring waits for the engine to be started.
  engine::Animator::State start{"Start_Up", "Start_Up", 2.0f};
  start.fill.Set(&fill);
  animator.AddState(start);
  animator.AddParameter("Start_Up", false);
  kit.Label("Engine_Caption", card, "Engine start-up", {{0.5f, 1}, {0, -35}, {400, 40}}, 24,
            TextAnchor::MiddleCenter, true);
  return engine;
}

void Build_Title(Scene_Kit& kit, GameObject& canvas, Bus_Offline_Profile& c, Loading_UI& ui) {
  GameObject& card = kit.Full_Panel("Splash_2", canvas, kSky, false);
  Backdrop(kit, card, "Title_Card", "title_card");
  GameObject& title = kit.Label("Title", card, "BUSLINE", {{0.5f, 0}, {0, 120}, {900, 150}}, 110,
                                TextAnchor::MiddleCenter, true)
                          .Object();
  kit.Label("Subtitle", card, "City and Off-road bus driving", {{0.5f, 0}, {0, 215}, {900, 50}}, 32,
            TextAnchor::MiddleCenter, true);
  // The title drops in; when it has landed, the engine is started.
  engine::Animation& intro = Clip(title, 2.5, {0, -260});
  // The event time equals the clip's length. If one changes, change the other: in a clip cut to
  // 2.0, an event at 2.5 would lie past the end.
  intro.AddEvent(2.5, "Bus_Engine_Roar",
                 [c = engine::Ref<Bus_Offline_Profile>(&c)] { c->Bus_Engine_Roar(); });
  ui.Engine_S.Set(Build_Engine_Start_Up(kit, card).GetComponent<engine::Animator>());
  ui.Splash_2.Set(&card);
}

void Build_Loading_Card(Scene_Kit& kit, GameObject& canvas, Loading_UI& ui) {
  GameObject& card = kit.Full_Panel("Splash_3", canvas, kDepot, false);
  Backdrop(kit, card, "Loading_Card", "loading_card");
  // The bus pulls in to the stop while the engine idles.
  GameObject& bus = kit.Picture("Arriving_Bus", card, Art("Arriving_Bus", "bus", 0, kOrange),
                                {{0.5f, 0.5f}, {230, 118}, {220, 150}});
  Clip(bus, 3.5, {-900, 0});
  kit.Label("Loading_Caption", card, "Warming up the engine...", {{0.5f, 1}, {0, -70}, {800, 50}}, 30,
            TextAnchor::MiddleCenter, true);
  ui.Splash_3.Set(&card);
}

}  // namespace

// Each card fills its own slot of ui, and the scene hands ui to the controller only after the last
// builder has run, so nothing here may rely on c.L_Ui.
void Build_Splash(Scene_Kit& kit, GameObject& canvas, Bus_Offline_Profile& c, Loading_UI& ui) {
  Build_Logo(kit, canvas, ui);
  Build_Title(kit, canvas, c, ui);
  Build_Loading_Card(kit, canvas, ui);
}

}  // namespace content::profile
