#include "menu/AlertMessage.h"

#include <utility>

#include "engine/World.h"
#include "engine/ui/PointerClickRelay.h"

using engine::GameObject;
using engine::ui::PointerClickRelay;
using engine::ui::PointerEventKind;

engine::Ref<AlertMessage> AlertMessage::Instance;

namespace {
// The panel's relay that is not already on its way out (a relay destroyed in this frame stays on the
// object until the frame ends, and an entry added to it would be lost with it).
PointerClickRelay* LiveRelayOn(const GameObject& panel) {
  for (PointerClickRelay* relay : panel.GetComponents<PointerClickRelay>())
    if (!relay->IsDestroyPending()) return relay;
  return nullptr;
}
}  // namespace

void AlertMessage::Awake() {
  if (Instance.IsSet() && Instance.TryGet() != this) {
    // One popup for the whole game: a second one goes away.
    GetWorld().Destroy(Object());
    return;
  }
  Instance.Set(this);
}

void AlertMessage::Start() {
  const engine::Ref<AlertMessage> self(this);
  yesButton->Bind("OnClick_YesButton", [self] { self->OnClick_YesButton(); });
  noButton->Bind("OnClick_NoButton", [self] { self->OnClick_NoButton(); });
  okayButton->Bind("HideAlert", [self] { self->HideAlert(); });
}

void AlertMessage::OnEnable() {
  RegisterCloseEvent();
}

void AlertMessage::OnDisable() {
  UnregisterCloseEvent();
}

// ---- the four forms ----------------------------------------------------------------------------------

void AlertMessage::Prepare(const std::string& title, const std::string& message, bool yes, bool no,
                           bool okay) {
  SetAlertPanelTexts(title, message);
  SetAlertPanelButtons(yes, no, okay);
  if (GameObject* titleArea = titleText->Object().Parent()) titleArea->SetActive(!title.empty());
}

void AlertMessage::ShowAlert(std::string title, std::string message) {
  showAlertCalled = true;
  RegisterCloseEvent();
  Prepare(title, message, false, false, false);
  ShowAlertPanel();
}

void AlertMessage::ShowAlert_Ok(std::string title, std::string message) {
  showAlertCalled = true;
  UnregisterCloseEvent();
  Prepare(title, message, false, false, true);
  ShowAlertPanel();
}

void AlertMessage::ShowAlert_YesNo(std::string title, std::string message, std::function<void()> yes,
                                   std::function<void()> no) {
  showAlertCalled = true;
  UnregisterCloseEvent();
  Prepare(title, message, true, true, false);
  Yes = std::move(yes);
  No = std::move(no);
  ShowAlertPanel();
}

void AlertMessage::ShowAlert_AutoHide(std::string title, std::string message, float maxDisplayTime) {
  showAlertCalled = false;
  RegisterCloseEvent();
  Prepare(title, message, false, false, false);
  if (alertSequence != engine::kNoSequence) StopSequence(alertSequence);
  alertSequence = StartSequence(ShowAndHideAlert(maxDisplayTime));
}

void AlertMessage::HideAlert() {
  showAlertCalled = false;
  alertPanel->SetActive(false);
}

// ---- layout ------------------------------------------------------------------------------------------

void AlertMessage::SetAlertPanelTexts(const std::string& title, const std::string& message) {
  titleText->text = title;
  messageText->text = message;
}

void AlertMessage::SetAlertPanelButtons(bool showYesButton, bool showNoButton, bool showOkayButton) {
  yesButton->Object().SetActive(showYesButton);
  noButton->Object().SetActive(showNoButton);
  okayButton->Object().SetActive(showOkayButton);
}

void AlertMessage::ShowAlertPanel() {
  alertPanel->SetActive(true);
  engine::ui::Text& message = *messageText;
  message.horizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
  message.verticalOverflow = engine::ui::VerticalWrapMode::Overflow;
  engine::ui::RectTransform& box = *dialogueBoxRect;
  // The width first: the message wraps at the box's new width, and its height follows from that.
  const float width = GetCanvasMaxWidth();
  box.SetSize({width, box.Size().y});
  box.SetSize({width, message.preferredHeight()});
}

float AlertMessage::GetCanvasMaxWidth() const {
  const float w = canvasRect->Rect().width;
  return w - w * static_cast<float>(paddingPercentageHorizontal) / 100.0f;
}

// ---- close on tap ------------------------------------------------------------------------------------

void AlertMessage::RegisterCloseEvent() {
  GameObject& panel = *alertPanel;
  PointerClickRelay* relay = LiveRelayOn(panel);
  if (!relay) relay = &panel.AddComponent<PointerClickRelay>();
  // Each call adds one more entry; a tap runs them all, and hiding twice is hiding once.
  relay->AddEntry(
      PointerEventKind::PointerClick, [self = engine::Ref<AlertMessage>(this)] { self->HideAlert(); },
      "HideAlert");
}

void AlertMessage::UnregisterCloseEvent() {
  PointerClickRelay* relay = LiveRelayOn(*alertPanel);
  if (!relay) return;
  relay->RemoveAllEntries();
  GetWorld().Destroy(*relay);
}

// ---- buttons and the auto-hide -----------------------------------------------------------------------

void AlertMessage::OnClick_YesButton() {
  // A copy runs: the callback may open the next Yes/No popup, which replaces the stored one.
  if (std::function<void()> yes = Yes) yes();
  HideAlert();
}

void AlertMessage::OnClick_NoButton() {
  if (std::function<void()> no = No) no();
  HideAlert();
}

engine::Task AlertMessage::ShowAndHideAlert(float displayTime) {
  ShowAlertPanel();
  double elapsed = 0;
  // Another form shown meanwhile (showAlertCalled) ends the count and leaves that popup up.
  while (elapsed + 1e-9 < displayTime && !showAlertCalled) {
    elapsed += GetWorld().time().deltaTime;
    co_await engine::NextFrame();
  }
  if (!showAlertCalled) HideAlert();
}
