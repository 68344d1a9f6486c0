#pragma once
// The shared popup: one modal message box for every scene, reached through Instance (the first
// AlertMessage created; a later one destroys its own object). It shows a title and a wrapped message
// in one of four forms: closed by a tap on the popup, by its OK button, answered with Yes or No, or
// closed by itself after a time. The box is as wide as the canvas less the horizontal padding and as
// tall as the wrapped message. The Yes and No callbacks stay stored after use until the next Yes/No
// popup replaces them.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class AlertMessage : public engine::Component {
 public:
  static engine::Ref<AlertMessage> Instance;

  engine::Ref<engine::GameObject> alertPanel;  // shown and hidden as a whole
  engine::Ref<engine::ui::RectTransform> titleBoxRect;
  engine::Ref<engine::ui::Text> titleText;  // its parent object is the title area
  engine::Ref<engine::ui::RectTransform> dialogueBoxRect;
  engine::Ref<engine::ui::Text> messageText;
  std::int32_t paddingPercentageHorizontal = 20;  // percent of the canvas width, on both sides together
  std::function<void()> Yes;
  std::function<void()> No;
  engine::SequenceId alertSequence = engine::kNoSequence;  // the running auto-hide
  engine::Ref<engine::ui::Button> yesButton;
  engine::Ref<engine::ui::Button> noButton;
  engine::Ref<engine::ui::Button> okayButton;
  bool showAlertCalled = false;  // a popup that the player must close is up
  engine::Ref<engine::ui::RectTransform> canvasRect;
  engine::Ref<engine::ui::Text> tempText;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowAlert(std::string title, std::string message);
  void ShowAlert_Ok(std::string title, std::string message);
  void ShowAlert_YesNo(std::string title, std::string message, std::function<void()> yes,
                       std::function<void()> no);
  void ShowAlert_AutoHide(std::string title, std::string message, float maxDisplayTime);
  void HideAlert();

  void SetAlertPanelTexts(const std::string& title, const std::string& message);
  void SetAlertPanelButtons(bool showYesButton, bool showNoButton, bool showOkayButton);
  void ShowAlertPanel();
  float GetCanvasMaxWidth() const;
  void RegisterCloseEvent();
  void UnregisterCloseEvent();
  void OnClick_YesButton();
  void OnClick_NoButton();
  // Scaled game time, counted frame by frame.
  engine::Task ShowAndHideAlert(float displayTime);

 private:
  // The steps every form shares before it is laid out: the texts, the buttons, the title area.
  void Prepare(const std::string& title, const std::string& message, bool yes, bool no, bool okay);
};
