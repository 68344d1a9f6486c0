#include "content/Alert_Popup.h"

#include <string>

#include "content/Scene_Kit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/AlertMessage.h"

namespace content {

namespace {

using engine::GameObject;
using engine::ui::TextAnchor;

constexpr engine::Color kDim{0, 0, 0, 0.55f};
constexpr engine::Color kBox{0.1f, 0.13f, 0.2f, 0.97f};
constexpr engine::Color kOrange{0.95f, 0.5f, 0.12f, 1};
constexpr engine::Color kGrey{0.42f, 0.46f, 0.54f, 1};
// Room round the message box for the title above it and the buttons below it.
constexpr float kTitleRoom = 90, kButtonRoom = 115, kSideRoom = 24;

// A button the popup binds itself when it starts, with its caption.
engine::ui::Button& Popup_Button(Scene_Kit& kit, GameObject& box, const std::string& name,
                                 const char* caption, float x, engine::Color color) {
  GameObject& o = kit.Rect(name, box, {{0.5f, 1}, {x, 60}, {220, 70}});
  o.AddComponent<engine::ui::Image>(Scene_Kit::Sprite(name + "_Back", "rounded_panel"), color);
  auto& button = o.AddComponent<engine::ui::Button>();
  kit.Label(name + "_Label", o, caption, {{0.5f, 0.5f}, {0, 0}, {200, 60}}, 28, TextAnchor::MiddleCenter,
            true);
  return button;
}

// The box's back reaches round the title and the buttons, whatever height the message gives the box.
void Build_Back(Scene_Kit& kit, GameObject& box) {
  GameObject& back = kit.Obj("Dialogue_Back", &box);
  auto& rt = back.AddComponent<engine::ui::RectTransform>();
  rt.Stretch();
  rt.sizeDelta = {2 * kSideRoom, kTitleRoom + kButtonRoom};
  rt.anchoredPosition = {0, (kButtonRoom - kTitleRoom) / 2};
  back.AddComponent<engine::ui::Image>(Scene_Kit::Sprite("Dialogue_Back", "rounded_panel"), kBox);
}

}  // namespace

void Build_Alert_Popup(Scene_Kit& kit, GameObject& kept) {
  GameObject& root = kit.Obj("canvasRect", &kept);
  root.AddAlias("Alert_Canvas");
  root.AddComponent<engine::ui::Canvas>(100);
  auto& canvasRect = root.AddComponent<engine::ui::RectTransform>();
  auto& alert = root.AddComponent<AlertMessage>();

  GameObject& panel = kit.Full_Panel("alertPanel", root, kDim, false);
  GameObject& box = kit.Rect("dialogueBoxRect", panel, {{0.5f, 0.5f}, {0, -30}, {1024, 40}});
  Build_Back(kit, box);
  GameObject& title = kit.Rect("titleBoxRect", box, {{0.5f, 0}, {0, -45}, {1000, 60}});
  engine::ui::Text& titleText = kit.Label("titleText", title, "", {{0.5f, 0.5f}, {0, 0}, {1000, 60}}, 34,
                                          TextAnchor::MiddleCenter, true);
  GameObject& message = kit.Stretched("messageText", box);
  auto& messageText = message.AddComponent<engine::ui::Text>("", 28);
  messageText.color = {1, 1, 1, 1};
  messageText.alignment = TextAnchor::MiddleCenter;

  alert.alertPanel.Set(&panel);
  alert.titleBoxRect.Set(title.GetComponent<engine::ui::RectTransform>());
  alert.titleText.Set(&titleText);
  alert.dialogueBoxRect.Set(box.GetComponent<engine::ui::RectTransform>());
  alert.messageText.Set(&messageText);
  alert.yesButton.Set(&Popup_Button(kit, box, "yesButton", "Yes", -130, kOrange));
  alert.noButton.Set(&Popup_Button(kit, box, "noButton", "No", 130, kGrey));
  alert.okayButton.Set(&Popup_Button(kit, box, "okayButton", "OK", 0, kOrange));
  alert.canvasRect.Set(&canvasRect);
}

}  // namespace content
