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
constexpr engine::Color kBox{0.1f, 0.13f, 0.2f, 1};
constexpr engine::Color kOrange{0.95f, 0.5f, 0.12f, 1};
constexpr engine::Color kGrey{0.42f, 0.46f, 0.54f, 1};
// The card's padding round the message box; the buttons sit under the card.
constexpr float kPad = 24;

// A button the popup binds itself when it starts, with its caption.
engine::ui::Button& Popup_Button(Scene_Kit& kit, GameObject& box, const std::string& name,
                                 const char* caption, float x, engine::Color color) {
  GameObject& o = kit.Rect(name, box, {{0.5f, 1}, {x, kPad + 55}, {220, 70}});
  o.AddComponent<engine::ui::Image>(Scene_Kit::Sprite(name + "_Back", "rounded_panel"), color);
  auto& button = o.AddComponent<engine::ui::Button>();
  kit.Label(name + "_Label", o, caption, {{0.5f, 0.5f}, {0, 0}, {200, 60}}, 28, TextAnchor::MiddleCenter,
            true);
  return button;
}

// A rectangle of `parent` grown by `grow` (canvas units) and moved by `shift`, with the card's back.
GameObject& Card_Back(Scene_Kit& kit, GameObject& parent, const std::string& name, engine::Vec2 grow,
                      engine::Vec2 shift) {
  GameObject& back = kit.Obj(name, &parent);
  auto& rt = back.AddComponent<engine::ui::RectTransform>();
  rt.Stretch();
  rt.sizeDelta = grow;
  rt.anchoredPosition = shift;
  back.AddComponent<engine::ui::Image>(Scene_Kit::Sprite(name, "rounded_panel"), kBox);
  return back;
}

// The title area sits on the card's top edge, as wide as the card, and carries its own piece of the
// card: hidden with an empty title, the card shrinks to the message.
GameObject& Build_Title_Area(Scene_Kit& kit, GameObject& box) {
  GameObject& title = kit.Obj("titleBoxRect", &box);
  auto& rt = title.AddComponent<engine::ui::RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0};
  rt.pivot = {0.5f, 1};
  rt.anchoredPosition = {0, -kPad / 2};
  rt.sizeDelta = {2 * kPad, 64};
  Card_Back(kit, title, "Title_Back", {0, 2 * kPad}, {0, kPad});
  return title;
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
  // The title's piece of the card goes under the message's, so the two read as one card.
  GameObject& title = Build_Title_Area(kit, box);
  Card_Back(kit, box, "Dialogue_Back", {2 * kPad, 2 * kPad}, {0, 0});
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
