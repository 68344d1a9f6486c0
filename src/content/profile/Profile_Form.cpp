// The profile form: name and age fields, the gender toggles, six avatars and twelve flags with their
// selection markers, the two previews and the save button. The first avatar and flag are chosen and
// the first gender is on when the form opens, so a name and an age complete it; Enter in a field saves
// a complete form and otherwise moves on to the next field.
#include <string>

#include "content/profile/Profile_Parts.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace content::profile {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::ui::TextAnchor;

constexpr engine::Color kField{1, 1, 1, 1};
constexpr engine::Color kCard{0.85f, 0.89f, 0.95f, 1};

std::string Indexed(const char* field, int i) {
  return std::string(field) + "[" + std::to_string(i) + "]";
}

engine::ui::Text& Caption(Scene_Kit& kit, GameObject& parent, const std::string& name, std::string text,
                          const UI_Place& place) {
  engine::ui::Text& label = kit.Label(name, parent, std::move(text), place, 24, TextAnchor::MiddleLeft, true);
  label.color = kInk;
  return label;
}

// A text field whose own label (the echo) shows what is typed.
engine::ui::InputField& Field(Scene_Kit& kit, GameObject& parent, const std::string& name,
                              std::string placeholder, int limit, const UI_Place& place,
                              Ref<engine::ui::Text>& echo) {
  GameObject& o = kit.Rect(name, parent, place);
  o.AddComponent<engine::ui::Image>(Art(name + "_Back", "rounded_panel"), kField);
  auto& text = o.AddComponent<engine::ui::Text>("", 28);
  text.color = kInk;
  text.alignment = TextAnchor::MiddleLeft;
  echo.Set(&text);
  auto& field = o.AddComponent<engine::ui::InputField>();
  field.placeholder = std::move(placeholder);
  field.SetCharacterLimit(limit);
  return field;
}

void Build_Fields(Scene_Kit& kit, GameObject& form, Bus_Offline_Profile& c, Profile_Bus_UI& ui) {
  Caption(kit, form, "Name_Caption", "Name", {{0, 0}, {200, 220}, {320, 34}});
  auto& name = Field(kit, form, "User_Name", "Your name", 16, {{0, 0}, {200, 262}, {320, 60}}, ui.UN);
  name.contentType = engine::ui::InputContentType::Name;
  Caption(kit, form, "Age_Caption", "Age", {{0, 0}, {200, 320}, {320, 34}});
  auto& age = Field(kit, form, "User_Age", "Your age", 12, {{0, 0}, {200, 362}, {320, 60}}, ui.UA);
  ui.User_Name.Set(&name);
  ui.User_Age.Set(&age);

  const Ref<Bus_Offline_Profile> self(&c);
  for (engine::ui::InputField* f : {&name, &age}) {
    f->onValueChanged.AddListener([self](const std::string&) { self->OnInputChanged(); });
    f->onSubmit.AddListener([self](const std::string&) {
      if (self->ValidateInput()) self->Pic_Avatar_Gender();
    });
  }
}

// One toggle per gender, named by the value that is stored.
void Build_Gender(Scene_Kit& kit, GameObject& form, Profile_Bus_UI& ui) {
  Caption(kit, form, "Gender_Caption", "Gender", {{0, 0}, {200, 420}, {320, 34}});
  GameObject& group = kit.Rect("Gender", form, {{0, 0}, {200, 466}, {330, 50}});
  auto& toggles = group.AddComponent<engine::ui::ToggleGroup>();
  const char* genders[] = {"Male", "Female", "Other"};
  for (int i = 0; i < 3; ++i) {
    GameObject& o =
        kit.Rect(genders[i], group, {{0, 0.5f}, {55 + 112.0f * static_cast<float>(i), 0}, {110, 46}});
    auto& toggle = o.AddComponent<engine::ui::Toggle>(i == 0);
    toggle.SetGroup(&toggles);
    engine::ui::Text& label = kit.Label(std::string(genders[i]) + "_Label", o, genders[i],
                                        {{0, 0.5f}, {78, 0}, {74, 40}}, 20, TextAnchor::MiddleLeft);
    label.color = kInk;
  }
  ui.Gender.Set(&toggles);
}

// A grid of choice pictures, each a button bound to its choice with its selection marker as first
// child; the first one starts chosen.
void Build_Choices(Scene_Kit& kit, GameObject& form, const char* field, const char* operation,
                   const char* art, int count, int columns, engine::Vec2 origin, engine::Vec2 cell,
                   engine::Vec2 size, const std::function<void(int)>& choose,
                   engine::RefArray<engine::ui::Image>& choices, Ref<GameObject>& previousMarker) {
  for (int i = 0; i < count; ++i) {
    const engine::Vec2 at =
        origin + cell * engine::Vec2(static_cast<float>(i % columns), static_cast<float>(i / columns));
    const std::string name = Indexed(field, i);
    engine::ui::Button& button = kit.Button(
        name, form, engine::ui::BindingWith(operation, i), [choose, i] { choose(i); }, {{0, 0}, at, size},
        Art(name, art, i));
    GameObject& marker = kit.Marker("Selected", button.Object(), {{1, 0}, {-8, 8}, {34, 34}}, i == 0);
    marker.SetSiblingIndex(0);
    choices.push_back(button.Object().GetComponent<engine::ui::Image>());
    if (i == 0) previousMarker.Set(&marker);
  }
}

void Build_Pictures(Scene_Kit& kit, GameObject& form, Bus_Offline_Profile& c, Profile_Bus_UI& ui) {
  const Ref<Bus_Offline_Profile> self(&c);
  Caption(kit, form, "Avatar_Caption", "Your picture", {{0, 0}, {570, 220}, {340, 34}});
  Build_Choices(
      kit, form, "Avatar_Image", "Select_Avatar", "driver_avatar", kAvatars, 3, {455, 300}, {116, 116},
      {104, 104}, [self](int i) { self->Select_Avatar(i); }, ui.Avatar_Image, c.Previous_Avatar_Child);
  Caption(kit, form, "Country_Caption", "Your flag", {{0, 0}, {1015, 220}, {340, 34}});
  Build_Choices(
      kit, form, "Country_Image", "Select_Country", "country_flag", kFlags, 4, {862, 280}, {101, 78},
      {90, 64}, [self](int i) { self->Select_Country(i); }, ui.Country_Image, c.Previous_Country_Child);
  for (int i = 0; i < kAvatars; ++i) ui.A_Pic_Set.push_back(Art(Indexed("A_Pic_Set", i), "licence_photo", i));
  for (int i = 0; i < kFlags; ++i)
    ui.Coun_Pic_Set.push_back(Art(Indexed("Coun_Pic_Set", i), "country_flag", i));
}

// The chosen picture and flag, side by side on a small card, and the save button.
void Build_Previews_And_Save(Scene_Kit& kit, GameObject& form, Bus_Offline_Profile& c, Profile_Bus_UI& ui) {
  GameObject& card = kit.Rect("Preview_Card", form, {{0, 1}, {200, -120}, {330, 120}});
  card.AddComponent<engine::ui::Image>(Art("Preview_Card", "rounded_panel"), kCard);
  ui.C_R.Set(kit.Picture("C_R", card, ui.Avatar_Image.at(0).sprite, {{0, 0.5f}, {60, 0}, {96, 96}})
                 .GetComponent<engine::ui::Image>());
  ui.Country_R.Set(
      kit.Picture("Country_R", card, ui.Country_Image.at(0).sprite, {{1, 0.5f}, {-80, 0}, {120, 84}})
          .GetComponent<engine::ui::Image>());
  const Ref<Bus_Offline_Profile> self(&c);
  engine::ui::Button& save = kit.Pill(
      "Save_B", form, "Pic_Avatar_Gender", [self] { self->Pic_Avatar_Gender(); },
      {{1, 1}, {-190, -120}, {300, 84}}, Art("Save_Icon", "check"), "Save licence", kOrange, 28, false);
  c.L_B_UI->Save_B.Set(&save.Object());
}

}  // namespace

void Build_Profile_Form(Scene_Kit& kit, GameObject& canvas, Bus_Offline_Profile& c,
                        engine::AudioSource& typing, Loading_UI& ui) {
  // The profile panel opens with the ad banners up: 90 units at the top, a small one at the bottom
  // centre, so the form keeps clear of both.
  GameObject& form = kit.Full_Panel("Pofile", canvas, kPaper, false);
  engine::ui::Text& title = kit.Label("Profile_Title", form, "Your driver's licence",
                                      {{0.5f, 0}, {0, 125}, {900, 56}}, 44, TextAnchor::MiddleCenter, true);
  title.color = kInk;
  engine::ui::Text& help =
      kit.Label("Profile_Instruction", form, "Type your name and age, pick a picture and a flag, then save.",
                {{0.5f, 0}, {0, 170}, {1100, 36}}, 24);
  help.color = kInk;
  Type_On_Show(help.Object(), typing);
  // Opening the panel decides: straight on to loading with a stored profile, else the form is filled.
  const Ref<Bus_Offline_Profile> self(&c);
  auto& opening = form.AddComponent<engine::Animation>();
  opening.length = 0.3;
  opening.AddEvent(0, "Start_Splash", [self] { self->Start_Splash(); });

  Profile_Bus_UI fields;
  Build_Fields(kit, form, c, fields);
  Build_Gender(kit, form, fields);
  Build_Pictures(kit, form, c, fields);
  Build_Previews_And_Save(kit, form, c, fields);
  c.P_B_Ui = fields;
  ui.Pofile.Set(&form);
}

}  // namespace content::profile
