// The shared popup: one instance, the four forms, close on tap, the auto-hide count, the Yes/No
// callbacks, and the box laid out from the canvas width and the wrapped message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/Scene_Registry.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "menu/AlertMessage.h"
#include "state/Scene_List.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::ui;
using testing_support::TestWorld;

namespace {

struct Popup {
  AlertMessage* alert = nullptr;
  GameObject* panel = nullptr;
  GameObject* titleArea = nullptr;
  Button *yes = nullptr, *no = nullptr, *ok = nullptr;
  RectTransform* box = nullptr;
  Text* message = nullptr;

  PointerClickRelay* Relay() const {
    for (PointerClickRelay* r : panel->GetComponents<PointerClickRelay>())
      if (!r->IsDestroyPending()) return r;
    return nullptr;
  }
  // A tap on the popup itself (not on a button), as the player's finger lands on it.
  void Tap() const {
    if (PointerClickRelay* r = Relay()) r->Tap();
  }
  bool Up() const { return panel->ActiveSelf(); }
};

GameObject& UiObject(World& w, std::string_view name, GameObject* parent) {
  GameObject& o = w.CreateObject(name, parent);
  o.AddComponent<RectTransform>();
  return o;
}

Button& ButtonUnder(World& w, std::string_view name, GameObject& parent) {
  GameObject& o = UiObject(w, name, &parent);
  o.AddComponent<Image>();
  return o.AddComponent<Button>();
}

// A canvas of the reference size holding the popup: a full-screen panel with the box, the title area
// above the box's message, and the three buttons.
Popup BuildPopup(World& w, std::string_view rootName = "Alert_Canvas") {
  Popup p;
  World::BuildBatch batch(w);
  GameObject& root = w.CreateObject(rootName);
  root.AddComponent<Canvas>(10);
  auto& canvasRect = root.AddComponent<RectTransform>();
  p.alert = &root.AddComponent<AlertMessage>();
  AlertMessage& a = *p.alert;
  p.panel = &UiObject(w, "alertPanel", &root);
  p.panel->GetComponent<RectTransform>()->Stretch();
  p.panel->AddComponent<Image>();
  p.panel->SetActive(false);
  GameObject& box = UiObject(w, "dialogueBoxRect", p.panel);
  p.box = box.GetComponent<RectTransform>();
  p.titleArea = &UiObject(w, "titleBoxRect", &box);
  GameObject& title = UiObject(w, "titleText", p.titleArea);
  GameObject& message = UiObject(w, "messageText", &box);
  message.GetComponent<RectTransform>()->Stretch();
  p.message = &message.AddComponent<Text>("", 20);
  p.yes = &ButtonUnder(w, "yesButton", box);
  p.no = &ButtonUnder(w, "noButton", box);
  p.ok = &ButtonUnder(w, "okayButton", box);

  a.alertPanel.Set(p.panel);
  a.titleBoxRect.Set(p.titleArea->GetComponent<RectTransform>());
  a.titleText.Set(&title.AddComponent<Text>("", 24));
  a.dialogueBoxRect.Set(p.box);
  a.messageText.Set(p.message);
  a.yesButton.Set(p.yes);
  a.noButton.Set(p.no);
  a.okayButton.Set(p.ok);
  a.canvasRect.Set(&canvasRect);
  return p;
}

// 60 frames a second; a number of whole frames for a time, counted exactly.
void Step(TestWorld& w, double seconds) {
  w.Frames(static_cast<int>(std::lround(seconds * 60)));
}

}  // namespace

TEST(AlertPopup, TheFirstPopupIsTheInstanceAndASecondOneGoesAway) {
  TestWorld w;
  Popup first = BuildPopup(*w);
  BuildPopup(*w, "Second_Alert_Canvas");
  w.Frames(1);
  EXPECT_EQ(AlertMessage::Instance.TryGet(), first.alert);
  EXPECT_TRUE(w->FindAll("Second_Alert_Canvas").empty());
  EXPECT_EQ(w->FindAll("Alert_Canvas").size(), 1u);
}

TEST(AlertPopup, EachFormShowsItsButtonsAndTheTitleAreaOnlyWithATitle) {
  TestWorld w;
  Popup p = BuildPopup(*w);
  w.Frames(1);
  AlertMessage& a = *p.alert;
  struct Case {
    const char* form;
    std::function<void(const std::string&)> show;
    bool yes, no, ok, mustClose;
  };
  const Case cases[] = {
      {"tap", [&](const std::string& t) { a.ShowAlert(t, "Hello"); }, false, false, false, true},
      {"ok", [&](const std::string& t) { a.ShowAlert_Ok(t, "Hello"); }, false, false, true, true},
      {"yes/no", [&](const std::string& t) { a.ShowAlert_YesNo(t, "Hello", {}, {}); }, true, true, false,
       true},
      {"auto-hide", [&](const std::string& t) { a.ShowAlert_AutoHide(t, "Hello", 5); }, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    for (const std::string title : {"", "Notice"}) {
      c.show(title);
      EXPECT_TRUE(p.Up()) << c.form;
      EXPECT_EQ(p.titleArea->ActiveSelf(), !title.empty()) << c.form << " '" << title << "'";
      EXPECT_EQ(a.titleText->text, title);
      EXPECT_EQ(p.message->text, "Hello");
      EXPECT_EQ(p.yes->Object().ActiveSelf(), c.yes) << c.form;
      EXPECT_EQ(p.no->Object().ActiveSelf(), c.no) << c.form;
      EXPECT_EQ(p.ok->Object().ActiveSelf(), c.ok) << c.form;
      EXPECT_EQ(a.showAlertCalled, c.mustClose) << c.form;
      a.HideAlert();
      EXPECT_FALSE(p.Up());
      w.Frames(1);
    }
  }
}

TEST(AlertPopup, ATapClosesOnlyTheFormsWithoutButtons) {
  TestWorld w;
  Popup p = BuildPopup(*w);
  w.Frames(1);
  AlertMessage& a = *p.alert;
  ASSERT_NE(p.Relay(), nullptr) << "becoming active registers the close-on-tap";
  EXPECT_EQ(p.Relay()->CountOf(PointerEventKind::PointerClick), 1u);

  a.ShowAlert("", "Tap me");
  EXPECT_EQ(p.Relay()->CountOf(PointerEventKind::PointerClick), 2u) << "each registration adds an entry";
  p.Tap();
  EXPECT_FALSE(p.Up());

  int yes = 0, no = 0;
  a.ShowAlert_YesNo(
      "Quit?", "Sure?", [&] { ++yes; }, [&] { ++no; });
  EXPECT_EQ(p.Relay(), nullptr) << "the relay is removed";
  w.Frames(1);
  EXPECT_TRUE(p.panel->GetComponents<PointerClickRelay>().empty()) << "and destroyed at the frame's end";
  p.Tap();
  // A tap on the box (not a button) reaches no handler now: the panel swallows it.
  const UiRect box = p.box->ScreenRect(UiScreen::Of(*w).size);
  EXPECT_FALSE(UiHitTest(*w, UiScreen::Of(*w).size, {box.x + 2, box.y + 2}));
  EXPECT_TRUE(p.Up()) << "a tap does not answer a question";

  EXPECT_TRUE(p.yes->Click());
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(p.Up());
  // The callbacks stay stored after use: the buttons run them again.
  a.OnClick_YesButton();
  a.OnClick_NoButton();
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(no, 1);

  a.ShowAlert_Ok("", "Read this");
  p.Tap();
  EXPECT_TRUE(p.Up());
  EXPECT_TRUE(p.ok->Click());
  EXPECT_FALSE(p.Up());

  // Registering again after a removal in the same frame gets a fresh relay, not the one going away.
  a.ShowAlert_Ok("", "one");
  a.ShowAlert("", "two");
  w.Frames(1);
  p.Tap();
  EXPECT_FALSE(p.Up());
}

TEST(AlertPopup, AutoHideCountsGameTimeAndGivesWayToAPopupThatMustBeClosed) {
  TestWorld w;
  Popup p = BuildPopup(*w);
  w.Frames(1);
  AlertMessage& a = *p.alert;

  a.ShowAlert_AutoHide("", "Saved", 3);
  Step(w, 2.95);
  EXPECT_TRUE(p.Up());
  Step(w, 0.05);
  EXPECT_FALSE(p.Up()) << "closed after 3 s";

  // Game time: at time scale 0 the count stands still.
  a.ShowAlert_AutoHide("", "Paused", 1);
  w->time().timeScale = 0;
  Step(w, 5);
  EXPECT_TRUE(p.Up());
  w->time().timeScale = 1;
  Step(w, 1);
  EXPECT_FALSE(p.Up());

  // An OK popup shown 1 s into a 3 s auto-hide stays up after the 3 s.
  a.ShowAlert_AutoHide("", "Soon gone", 3);
  Step(w, 1);
  a.ShowAlert_Ok("", "Stay");
  Step(w, 5);
  EXPECT_TRUE(p.Up());
  EXPECT_EQ(p.message->text, "Stay");
  a.HideAlert();

  // Two in a row: only the second count runs, and the popup closes at its time.
  a.ShowAlert_AutoHide("", "first", 1);
  a.ShowAlert_AutoHide("", "second", 2);
  Step(w, 1.5);
  EXPECT_TRUE(p.Up());
  EXPECT_EQ(p.message->text, "second");
  Step(w, 0.5);
  EXPECT_FALSE(p.Up());
}

TEST(AlertPopup, TheBoxIsTheCanvasWidthLessPaddingAndAsTallAsTheWrappedMessage) {
  TestWorld w;
  Popup p = BuildPopup(*w);
  w.Frames(1);
  AlertMessage& a = *p.alert;
  EXPECT_FLOAT_EQ(a.GetCanvasMaxWidth(), 1024) << "80 % of 1280 by default";

  a.ShowAlert_Ok("", "short");
  EXPECT_FLOAT_EQ(p.box->Size().x, 1024);
  const float oneLine = p.message->LineHeight();
  EXPECT_FLOAT_EQ(p.box->Size().y, oneLine);
  EXPECT_EQ(p.message->horizontalOverflow, HorizontalWrapMode::Wrap);
  EXPECT_EQ(p.message->verticalOverflow, VerticalWrapMode::Overflow);

  // At the default metrics a 20-unit character is 11 wide: 1024 wide holds 93 of them on a line, 640
  // wide 58; two 50-letter words never share a line.
  const std::string words(50, 'w');
  const std::string message = words + " " + words + " " + words;
  a.ShowAlert_Ok("", message);
  EXPECT_FLOAT_EQ(p.box->Size().y, 3 * oneLine);

  // Narrower with more padding, and so taller.
  a.paddingPercentageHorizontal = 50;
  a.ShowAlert_Ok("", message);
  EXPECT_FLOAT_EQ(p.box->Size().x, 640);
  EXPECT_FLOAT_EQ(p.box->Size().y, 3 * oneLine);
  a.ShowAlert_Ok("", std::string(200, 'x'));
  EXPECT_FLOAT_EQ(p.box->Size().y, 4 * oneLine) << "a long word breaks between characters";
}

// The game's popup lives on the boot scene's kept services: a later scene reaches the same one, and
// while it is up it takes every tap, so nothing of the scene under it can be pressed.
TEST(AlertPopup, TheGamesPopupOutlivesSceneLoadsAndIsModal) {
  TestWorld w;
  content::RegisterGameScenes(w->scenes());
  w->LoadImmediately(Scene_List::Boot_Index);
  w.Frames(1);
  AlertMessage* first = AlertMessage::Instance.TryGet();
  ASSERT_NE(first, nullptr);
  w->scenes().LoadScene(Scene_List::Menu);
  w.Frames(2);
  ASSERT_EQ(w->scenes().ActiveName(), Scene_List::Menu);
  ASSERT_EQ(AlertMessage::Instance.TryGet(), first) << "the same popup in every scene";

  w.Seconds(4.2);  // the menu's intro shows its skip button
  const Vec2 screen = UiScreen::Of(*w).size;
  GameObject* city = w->FindUnique("Skip_M");
  ASSERT_NE(city, nullptr);
  const UiRect button = city->GetComponent<RectTransform>()->ScreenRect(screen);
  ASSERT_EQ(UiHitTest(*w, screen, button.Center()).object, city);
  first->ShowAlert_Ok("Notice", "The depot is closed tonight.");
  EXPECT_NE(UiHitTest(*w, screen, button.Center()).object, city) << "the popup covers the scene";
  const UiRect ok = first->okayButton->Object().GetComponent<RectTransform>()->ScreenRect(screen);
  EXPECT_EQ(UiHitTest(*w, screen, ok.Center()).object, &first->okayButton->Object());
  first->okayButton->Click();
  EXPECT_EQ(UiHitTest(*w, screen, button.Center()).object, city);
}
