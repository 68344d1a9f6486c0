#include "menu/Bus_Textwriter.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf16.h"

namespace {
engine::ui::Text& LabelOf(const engine::Component& c) {
  engine::ui::Text* label = c.Object().GetComponent<engine::ui::Text>();
  if (!label) throw engine::MissingReference("missing reference: the text label on the same object");
  return *label;
}
}  // namespace

void Bus_Textwriter::OnEnable() {
  engine::ui::Text& label = LabelOf(*this);
  word = label.text;
  label.text.clear();
  if (Wriiten_Para && Para_Write) {
    Wriiten_Para->clip = Para_Write;
    Wriiten_Para->Play();
  }
  StartSequence(TypeText());
}

engine::Task Bus_Textwriter::TypeText() {
  // Each pause is counted from when the last one was due, not from the frame that ended it, and a pause
  // that a long frame has already used up is not waited again: the text types at one unit per
  // letterPause whatever the frame rate. The sound is left to end with its clip.
  const engine::Time& time = GetWorld().time();
  double due = time.time;
  for (char16_t unit : engine::ui::Utf16Units(word)) {
    engine::ui::AppendUtf16Unit(LabelOf(*this).text, unit);
    due += letterPause;
    if (due > time.time + 1e-9) co_await engine::WaitGame(due - time.time);
  }
}
