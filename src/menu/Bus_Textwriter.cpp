#include "menu/Bus_Textwriter.h"

#include "engine/GameObject.h"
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
  // The sound is left to end with its clip.
  for (char16_t unit : engine::ui::Utf16Units(word)) {
    engine::ui::AppendUtf16Unit(LabelOf(*this).text, unit);
    co_await engine::WaitGame(letterPause);
  }
}
