// The UI model: tap rules of buttons, toggles and relays, toggle groups, input fields, sliders, text
// layout, rectangle layout and the hit test the window uses for mouse clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Utf16.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::ui;
using testing_support::TestWorld;

namespace {

// A UI object under `parent` placed at a fixed rectangle (canvas units, top-left anchored).
GameObject& Box(World& world, std::string_view name, GameObject* parent, UiRect r) {
  GameObject& o = world.CreateObject(name, parent);
  auto& rt = o.AddComponent<RectTransform>();
  // Anchors that coincide make sizeDelta the plain size, and with the pivot on the same corner
  // anchoredPosition is the top-left corner itself. The tests can therefore give rectangles as x,
  // y, width and height relative to the parent.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  rt.anchoredPosition = {r.x, r.y};
  rt.sizeDelta = {r.width, r.height};
  return o;
}

}  // namespace

TEST(Button, ClickRunsListenersInOrderOnlyWhenItCanTakeTheTap) {
  TestWorld w;
  GameObject& panel = w->CreateObject("Panel");
  GameObject& object = w->CreateObject("Engine_Powerup", &panel);
  auto& button = object.AddComponent<Button>();
  std::vector<int> calls;
  // Bind both adds a listener and records its name. It is called before AddListener, so its 1 must
  // come first in the list.
  button.Bind("Engine_Powerup", [&] { calls.push_back(1); });
  button.onClick.AddListener([&] { calls.push_back(2); });

  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(button.IsBoundTo("Engine_Powerup"));
  EXPECT_EQ(button.bindingName(), "Engine_Powerup");

  struct Case {
    const char* why;
    std::function<void()> set, undo;
  };
  // Each row switches off one condition and puts it back, so a failure points at a single cause.
  // The lambdas hold references to panel and button, which must outlive the table.
  const std::vector<Case> refusals = {
      {"not interactable", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
      {"inactive parent", [&] { panel.SetActive(false); }, [&] { panel.SetActive(true); }},
      {"disabled component", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
  };
  for (const Case& c : refusals) {
    // Cleared for every row, so an empty list afterwards proves that this refused click ran no
    // listener.
    calls.clear();
    c.set();
    EXPECT_FALSE(button.Click()) << c.why;
    EXPECT_TRUE(calls.empty()) << c.why;
    c.undo();
  }
  // Shows that the undo steps restored everything, so the refusals came from the conditions and
  // not from a button left unusable.
  EXPECT_TRUE(button.Click());
}

TEST(Button, AFailingListenerIsAbandonedAndTheNextStillRuns) {
  TestWorld w;
  auto& button = w->CreateObject("B").AddComponent<Button>();
  // Never set, so using it in the first listener fails. The click still counts as taken, the
  // second listener runs and one error is logged.
  Ref<GameObject> missing;
  bool second = false;
  button.onClick.AddListener([&] { missing->SetActive(true); });
  button.onClick.AddListener([&] { second = true; });
  // The count is read beforehand and compared as a difference, so errors logged earlier do not
  // matter.
  const std::size_t errors = Log::ErrorCount();
  EXPECT_TRUE(button.Click());
  EXPECT_TRUE(second);
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

TEST(ToggleGroup, KeepsOneOnAndFiresTheOldToggleFirst) {
  TestWorld w;
  GameObject& root = w->CreateObject("Gender");
  auto& group = root.AddComponent<ToggleGroup>();
  auto& male = w->CreateObject("Male", &root).AddComponent<Toggle>();
  auto& female = w->CreateObject("Female", &root).AddComponent<Toggle>();
  male.SetGroup(&group);
  female.SetGroup(&group);
  // Both toggles write to one list, which makes the order between them visible and not just the
  // events of each.
  std::vector<std::string> events;
  male.onValueChanged.AddListener(
      [&](bool on) { events.push_back(std::string("male ") + (on ? "on" : "off")); });
  female.onValueChanged.AddListener(
      [&](bool on) { events.push_back(std::string("female ") + (on ? "on" : "off")); });

  w.Frames(1);  // Start: a group without switch-off turns its first toggle on
  EXPECT_TRUE(male.isOn());
  EXPECT_EQ(events, (std::vector<std::string>{"male on"}));

  events.clear();
  EXPECT_TRUE(female.Click());
  EXPECT_EQ(events, (std::vector<std::string>{"male off", "female on"}));
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&female}));

  // The on toggle cannot be switched off, by a tap or by code.
  events.clear();
  // Click returns true although nothing changes: the result says that the toggle took the tap, not
  // that its state moved. That is why the state and the events are checked separately.
  EXPECT_TRUE(female.Click());
  female.SetIsOn(false);
  EXPECT_TRUE(female.isOn());
  EXPECT_TRUE(events.empty());

  // The same tap that did nothing above now switches the toggle off, so the list, still empty
  // until here, gets exactly one event.
  group.allowSwitchOff = true;
  EXPECT_TRUE(female.Click());
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_EQ(events, (std::vector<std::string>{"female off"}));
}

TEST(ToggleGroup, AllowSwitchOffGroupStartsEmptyAndANonInteractableToggleRefusesTaps) {
  TestWorld w;
  GameObject& root = w->CreateObject("Group");
  auto& group = root.AddComponent<ToggleGroup>();
  group.allowSwitchOff = true;
  auto& a = w->CreateObject("A", &root).AddComponent<Toggle>();
  // The argument makes this toggle start on. With switch-off allowed, the first frame leaves that
  // choice alone and does not turn on A, the first toggle.
  auto& b = w->CreateObject("B", &root).AddComponent<Toggle>(true);
  a.SetGroup(&group);
  b.SetGroup(&group);
  w.Frames(1);
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&b}));
  a.interactable = false;
  EXPECT_FALSE(a.Click());
  EXPECT_FALSE(a.isOn());
  // Turning A on also turns B off, since the group's rule of at most one applies to changes made
  // by code too.
  a.SetIsOn(true);  // code is not bound by interactable
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&a}));
  group.SetAllTogglesOff();
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(ToggleGroup, ADestroyedMemberLeavesTheGroup) {
  TestWorld w;
  auto& group = w->CreateObject("Group").AddComponent<ToggleGroup>();
  GameObject& doomed = w->CreateObject("Doomed");
  auto& toggle = doomed.AddComponent<Toggle>(true);
  toggle.SetGroup(&group);
  // The group sits on another object and outlives its member. After the frame below, the toggle
  // reference must not be used any more, so only the group is asked.
  w->Destroy(doomed);
  w.Frames(1);
  EXPECT_TRUE(group.Toggles().empty());
}

TEST(InputField, LimitCutsTextByCharactersAndChangeFiresOncePerChange) {
  TestWorld w;
  auto& field = w->CreateObject("User_Name").AddComponent<InputField>();
  std::vector<std::string> changes;
  field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field.SetCharacterLimit(4);

  // The cut keeps the space: "Zoë " is four characters but five bytes.
  field.SetText("Zoë Smith");  // ë is two bytes: the limit counts characters
  EXPECT_EQ(field.text(), "Zoë ");
  field.SetText("Zoë S");  // cut to the same text: no change
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë "}));

  // A lower limit cuts the text already there and reports it as a change. With the two SetText
  // calls that alter the text, this gives the three changes counted at the end.
  field.SetCharacterLimit(2);
  EXPECT_EQ(field.text(), "Zo");
  // Zero means no limit, not an empty field.
  field.SetCharacterLimit(0);
  field.SetText("A much longer name");
  EXPECT_EQ(field.text(), "A much longer name");
  EXPECT_EQ(changes.size(), 3u);
}

TEST(InputField, PlayerTypingNeedsFocusAndFollowsTheContentType) {
  TestWorld w;
  auto& age = w->CreateObject("User_Age").AddComponent<InputField>();
  age.contentType = InputContentType::IntegerNumber;
  std::string ended;
  age.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  EXPECT_FALSE(age.Insert("4"));
  ASSERT_TRUE(age.Focus());
  age.Insert("-");
  // Characters are filtered one by one, not the whole string refused: the x is dropped and both
  // digits stay. The minus after them is dropped as well, since a sign is accepted only at the
  // front.
  age.Insert("4x2");
  age.Insert("-");
  EXPECT_EQ(age.text(), "-42");
  age.Backspace();
  EXPECT_FALSE(age.Submit()) << "Enter with nothing listening";
  std::string submitted;
  age.onSubmit.AddListener([&](const std::string& t) { submitted = t; });
  EXPECT_TRUE(age.Submit());
  EXPECT_EQ(submitted, "-4");
  // Ending the edit hands over the text and drops the focus, so the next Submit fails even though
  // its listener is still attached.
  age.EndEdit();
  EXPECT_EQ(ended, "-4");
  EXPECT_FALSE(age.Submit()) << "Enter reaches only the field being edited";
  EXPECT_FALSE(age.isFocused());
  age.interactable = false;
  EXPECT_FALSE(age.Focus());
}

TEST(Slider, ClampsRoundsAndReportsOnlyChanges) {
  TestWorld w;
  auto& slider = w->CreateObject("Music_Volume_Slider").AddComponent<Slider>();
  struct Case {
    float min, max;
    bool whole;
    float in, out;
  };
  // Rounding can leave the range, so the result must be clamped afterwards: 0.6 in [0.5, 0.7]
  // rounds to 1 and comes back to 0.7. Clamping has to come before rounding too: 0 in [0.5, 2.5]
  // becomes 0.5 and then 1. NaN ends at the lower bound, and a range given backwards still yields
  // a value.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f},    {0, 1, false, -3, 0},  {0, 1, false, 7, 1},      {0, 10, true, 3.4f, 3},
      {0, 10, true, 3.6f, 4},         {0, 10, true, 12, 10}, {0.5f, 2.5f, true, 0, 1}, {0, 1, false, NAN, 0},
      {0.5f, 0.7f, true, 0.6f, 0.7f}, {2, 0, false, 5, 2},
  };
  // One slider serves all rows, so the range and the rounding are set before the value; what the
  // previous row left behind is then overwritten.
  for (const Case& c : cases) {
    slider.SetRange(c.min, c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.in);
    EXPECT_FLOAT_EQ(slider.value(), c.out) << c.in << " in [" << c.min << ", " << c.max << "]";
  }

  // Rounding goes off first, as the last row leaves a different setup and 0.5 must survive as it
  // is. The listener is added only after this setup, so none of it is recorded.
  slider.SetWholeNumbers(false);
  slider.SetRange(0, 1);
  slider.SetValue(0.5f);
  std::vector<float> changes;
  slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider.SetValue(0.5f);
  slider.SetValue(2);
  slider.SetValue(1.5f);  // still 1: no event
  // Shrinking the range pulls the value from 1 down to 0.5, and that counts as a change like any
  // other.
  slider.SetRange(0, 0.5f);
  EXPECT_EQ(changes, (std::vector<float>{1, 0.5f}));
  slider.interactable = false;
  // Drag is the player's way in and obeys interactable, so the value stays where it was.
  EXPECT_FALSE(slider.Drag(0));
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST(Text, PreferredHeightCountsWrappedLines) {
  TestWorld w;
  GameObject& canvas = w->CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& label = Box(*w, "messageText", &canvas, {0, 0, 110, 40});
  auto& text =
      label.AddComponent<Text>("", 20);  // default metrics: 11 per glyph, 24 per line: 10 glyphs a line
  text.horizontalOverflow = HorizontalWrapMode::Wrap;

  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // With ten glyphs a line, "Hello there" needs eleven and breaks at the space. "ab cd ef" takes
  // eight, and adding " gh" would make eleven. The empty text has no lines at all, so its height
  // is 0 and not one line.
  const std::vector<Case> cases = {
      {"", {}},
      {"Hello", {"Hello"}},
      {"Hello there world", {"Hello", "there", "world"}},
      {"ab cd ef gh", {"ab cd ef", "gh"}},
      {"Abcdefghijklmnop", {"Abcdefghij", "klmnop"}},  // a word wider than the box breaks inside
      {"One\nTwo", {"One", "Two"}},
  };
  for (const Case& c : cases) {
    text.text = c.text;
    EXPECT_EQ(text.Lines(), c.lines) << c.text;
    EXPECT_FLOAT_EQ(text.preferredHeight(), 24.0f * static_cast<float>(c.lines.size())) << c.text;
  }

  text.text = "Hello there world";
  // Without wrapping the box width is ignored: 17 glyphs on one line, 187 wide in a box of 110.
  text.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_FLOAT_EQ(text.preferredHeight(), 24);
  EXPECT_FLOAT_EQ(text.preferredWidth(), 17 * 11);
  text.horizontalOverflow = HorizontalWrapMode::Wrap;
  // The width passed in replaces the box's own: 1000 has room for all 17 glyphs on one line.
  EXPECT_FLOAT_EQ(text.PreferredHeightForWidth(1000), 24);
  // A height of 40 holds one line of 24, while two would need 48. With vertical overflow the
  // height no longer limits the count.
  EXPECT_EQ(text.VisibleLineCount(40, 3), 1u);  // truncated to what fits the box
  text.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(text.VisibleLineCount(40, 3), 3u);
}

TEST(Text, LayoutFollowsInstalledMetrics) {
  // Sizes unlike the default ones, so that a result shows which metrics were used. Width is
  // counted in bytes, which equals glyphs for the plain ASCII text here.
  struct Wide final : FontMetrics {
    float TextWidth(std::string_view s, float size) const override {
      return size * static_cast<float>(s.size());
    }
    float LineHeight(float size) const override { return size * 2; }
  };
  TestWorld w;
  FontMetrics::Install(*w, std::make_shared<Wide>());
  auto& text = w->CreateObject("T").AddComponent<Text>("ab cd", 10);
  // At size 10 the five glyphs are 50 wide and a line of 30 holds three, so the text wraps into
  // "ab" and "cd": two lines of 20.
  EXPECT_FLOAT_EQ(text.PreferredHeightForWidth(30), 40);
  {
    TestWorld other;  // another World lays out with its own metrics, the default
    auto& plain = other->CreateObject("T").AddComponent<Text>("ab cd", 10);
    // The default glyph is 5.5 wide at size 10, so all five take 27.5 and fit on one line of 12.
    EXPECT_FLOAT_EQ(plain.PreferredHeightForWidth(30), 12);
  }
  // Installing null brings the default back, and a text that already exists must follow at once.
  FontMetrics::Install(*w, nullptr);
  EXPECT_FLOAT_EQ(text.PreferredHeightForWidth(30), 12);
}

TEST(Utf16, TextIsCountedInSixteenBitUnitsAndAHalfPairJoinsItsSecondHalf) {
  // "é" is one unit, "😀" (U+1F600) a surrogate pair.
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00. The seven bytes thus make four units.
  EXPECT_EQ(Utf16Units(text), (std::u16string{u'a', u'\u00E9', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16Length(text), 4u);

  std::string typed;
  // Units arrive one at a time, as in typing, so appending the low half has to find the high half
  // already stored at the end of the string and replace both with one character.
  for (char16_t unit : Utf16Units(text)) AppendUtf16Unit(typed, unit);
  EXPECT_EQ(typed, text) << "the two halves join into the four-byte character";

  // Half-way through the pair the text holds the lone high surrogate, which reads back as that unit.
  std::string half = "a";
  AppendUtf16Unit(half, 0xD83D);
  EXPECT_EQ(Utf16Units(half), (std::u16string{u'a', 0xD83D}));
  EXPECT_EQ(WithoutLoneSurrogates(half), "a");
  // The conversion back must keep the lone half as well, or text stopped in the middle of a pair
  // would change on a round trip.
  EXPECT_EQ(FromUtf16(Utf16Units(half)), half);

  // Bytes that are no text read as U+FFFD, one per byte, never as part of a neighbour.
  const struct {
    const char* why;
    std::string bytes;
    std::u16string units;
  } bad[] = {
      {"a stray continuation byte", "x\x80y", u"x\uFFFDy"},
      {"a cut-off sequence", "x\xE2\x82", u"x\uFFFD\uFFFD"},
      {"an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
  };
  // 0xC0 0xAF would decode to a slash if overlong forms were let through; both bytes must be
  // refused instead.
  for (const auto& c : bad) EXPECT_EQ(Utf16Units(c.bytes), c.units) << c.why;
}

TEST(RectTransform, AnchorsPivotAndCanvasScaling) {
  TestWorld w;
  GameObject& canvasObject = w->CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& dialog = w->CreateObject("dialogueBoxRect", &canvasObject);
  auto& rt = dialog.AddComponent<RectTransform>(Vec2(0.5f, 0.5f), Vec2(0, -10), Vec2(200, 100));
  // The canvas is 1280×720 here. Its centre is (640, 360); half the size off gives (540, 310), and
  // the offset of -10 moves it up to 300, since y grows downward.
  EXPECT_EQ(rt.Rect(), (UiRect{540, 300, 200, 100}));

  GameObject& fill = w->CreateObject("Fill", &dialog);
  auto& stretched = fill.AddComponent<RectTransform>();
  stretched.Stretch();
  // On stretched anchors sizeDelta is added to the parent's size: 200 - 20 and 100 - 20, which
  // leaves a margin of 10 on each side.
  stretched.sizeDelta = {-20, -20};
  EXPECT_EQ(stretched.Rect(), (UiRect{550, 310, 180, 80}));
  stretched.SetSize({100, 50});  // keeps the stretch anchors: sizeDelta takes the difference
  EXPECT_EQ(stretched.sizeDelta, Vec2(-100, -50));
  EXPECT_EQ(stretched.Rect().Size(), Vec2(100, 50));

  // 1920×1080 is 1.5 × the reference on both axes: the same layout at 1.5 times the pixels.
  EXPECT_EQ(rt.ScreenRect({1920, 1080}), (UiRect{810, 450, 300, 150}));
  // A wider screen blends width and height ratios: 2560×720 scales by sqrt(2) and widens the canvas.
  auto& canvas = *canvasObject.GetComponent<Canvas>();
  // The width ratio is 2 and the height ratio 1; the blend is their geometric mean, not the
  // average of 1.5.
  EXPECT_NEAR(canvas.ScaleFactor({2560, 720}), std::sqrt(2.0f), 1e-5);
  // Rect takes the screen size from here. The canvas becomes about 1810 units wide, so the centred
  // dialog starts near 805.
  UiScreen::Of(*w).size = {2560, 720};
  EXPECT_NEAR(rt.Rect().x, 2560 / std::sqrt(2.0f) / 2 - 100, 1e-3);
}

TEST(UiHitTest, TopmostCatcherDecidesAndTapsBubbleToTheHandler) {
  TestWorld w;
  GameObject& canvasObject = w->CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& under = Box(*w, "Under", &canvasObject, {0, 0, 200, 100});
  auto& underButton = under.AddComponent<Button>();
  under.AddComponent<Image>();
  // Under covers x from 0 to 200 and Over from 100 to 300, so x = 50 hits only the first and x =
  // 150 lies on both.
  GameObject& over = Box(*w, "Over", &canvasObject, {100, 0, 200, 100});  // later sibling: on top
  auto& overButton = over.AddComponent<Button>();
  over.AddComponent<Image>();
  GameObject& label = Box(*w, "Label", &over, {0, 0, 50, 20});
  label.AddComponent<Text>("Go").raycastTarget = true;
  // The same size as the reference, so the scale is 1 and the points below read directly as canvas
  // units.
  const Vec2 screen{1280, 720};

  EXPECT_EQ(UiHitTest(*w, screen, {50, 50}).selectable, &underButton);
  EXPECT_EQ(UiHitTest(*w, screen, {150, 50}).selectable, &overButton);
  EXPECT_EQ(UiHitTest(*w, screen, {110, 10}).object, &over) << "a tap on the label reaches its button";
  EXPECT_FALSE(UiHitTest(*w, screen, {500, 500})) << "nothing there";

  overButton.interactable = false;
  EXPECT_FALSE(UiHitTest(*w, screen, {150, 50})) << "a non-interactable button swallows the tap";
  overButton.interactable = true;
  over.SetActive(false);
  EXPECT_EQ(UiHitTest(*w, screen, {150, 50}).selectable, &underButton) << "inactive objects do not catch";
  // Needed for the draw order at the end, which expects Over and its label in the list.
  over.SetActive(true);

  // A cover on a canvas sorted above blocks both; one sorted below does not.
  GameObject& coverCanvas = w->CreateObject("CoverCanvas");
  auto& cover = coverCanvas.AddComponent<Canvas>(5);
  // The cover has an image but nothing to click, so it catches the tap and the hit comes back
  // empty.
  Box(*w, "Black_Screen", &coverCanvas, {0, 0, 1280, 720}).AddComponent<Image>();
  EXPECT_FALSE(UiHitTest(*w, screen, {50, 50}));
  cover.sortOrder = -1;
  EXPECT_EQ(UiHitTest(*w, screen, {50, 50}).selectable, &underButton);

  // Drawing runs from back to front: the cover canvas comes first because its order is now -1, and
  // within a canvas each parent comes before its children. It is the reverse of who gets a tap.
  const std::vector<UiDrawItem> order = UiDrawOrder(*w, screen);
  std::vector<std::string> names;
  for (const UiDrawItem& item : order) names.push_back(item.object->Name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"CoverCanvas", "Black_Screen", "Canvas", "Under", "Over", "Label"}));
}

TEST(UiHitTest, FindsPointerRelays) {
  TestWorld w;
  GameObject& canvasObject = w->CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  // The pedal has no image or button; the relay alone is enough for the hit test to find it.
  GameObject& pedal = Box(*w, "Brake_Pedal", &canvasObject, {1000, 500, 100, 200});
  auto& relay = pedal.AddComponent<PointerClickRelay>();
  const UiHit hit = UiHitTest(*w, {1280, 720}, {1050, 600});
  EXPECT_EQ(hit.relay, &relay);
  EXPECT_EQ(hit.selectable, nullptr);
}

TEST(PointerClickRelay, HoldControlsSeeDownThenUpThenClick) {
  TestWorld w;
  GameObject& object = w->CreateObject("Gas");
  auto& relay = object.AddComponent<PointerClickRelay>();
  std::vector<std::string> events;
  // The name given last is optional and serves only the IsBoundTo lookup; the click entry below
  // goes without one.
  relay.AddEntry(
      PointerEventKind::PointerDown, [&] { events.push_back("down"); }, "OnGasPressed");
  relay.AddEntry(
      PointerEventKind::PointerUp, [&] { events.push_back("up"); }, "OnGasReleased");
  relay.AddEntry(PointerEventKind::PointerClick, [&] { events.push_back("click"); });
  EXPECT_TRUE(relay.IsBoundTo("OnGasPressed"));

  EXPECT_TRUE(relay.Press());
  EXPECT_TRUE(relay.pressed());
  // A release that follows a press on the same relay fires both entries, the up before the click.
  EXPECT_TRUE(relay.Release());
  EXPECT_FALSE(relay.pressed());
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));

  events.clear();
  relay.Release();  // an up without a press here is no click
  EXPECT_EQ(events, (std::vector<std::string>{"up"}));

  events.clear();
  object.SetActive(false);
  EXPECT_FALSE(relay.Tap());
  EXPECT_TRUE(events.empty());
  object.SetActive(true);
  relay.RemoveAllEntries();
  // Tap still returns true with no entries left: the result tells whether the relay could take the
  // tap, not whether a listener ran.
  EXPECT_TRUE(relay.Tap());
  EXPECT_TRUE(events.empty());
}
