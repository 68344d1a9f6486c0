/*
 * Holds an entry field's text and routes each change through Apply, which cuts it to the limit,
 * stores it and fires the change event only if it differs. Insert and Backspace need focus and an
 * interactable field first. The content filter covers typed text only, so SetText can store
 * characters that typing would drop.
 */
#include "engine/ui/InputField.h"

#include "engine/Input_Journal.h"

#include <cctype>

#include "engine/ui/FontMetrics.h"

namespace engine::ui {

std::string InputField::Limited(std::string_view text) const {
  if (characterLimit_ <= 0) return std::string(text);
  return std::string(text.substr(0, CodePointPrefixBytes(text, static_cast<std::size_t>(characterLimit_))));
}

std::string InputField::Filtered(std::string_view typed) const {
  if (contentType == InputContentType::Standard) return std::string(typed);
  std::string out;
  for (char c : typed) {
    const auto u = static_cast<unsigned char>(c);
    if (contentType == InputContentType::IntegerNumber) {
      // Both strings must be empty: typing "-5" into an empty field keeps the minus, while typing
      // it after "12" gives "125".
      const bool leadingMinus = c == '-' && text_.empty() && out.empty();
      if (std::isdigit(u) || leadingMinus) out.push_back(c);
    } else if (c != '\n' && c != '\r' && c != '\t') {
      out.push_back(c);  // names: anything printable, UTF-8 included
    }
  }
  return out;
}

void InputField::Apply(std::string_view text, bool notify) {
  const Input_Journal::Action noted(*this, notify ? "set-text" : "set-text-quiet", text);
  // Builds a separate string before text_ is assigned, because text may be a view of text_ itself
  // (Backspace, SetCharacterLimit).
  std::string next = Limited(text);
  // Typing into a field already at its limit ends here: no event fires, though Insert still
  // returns true.
  if (next == text_) return;
  text_ = std::move(next);
  if (notify) onValueChanged.Invoke(*this, "OnValueChanged", text_);
}

void InputField::SetText(std::string_view text) {
  Apply(text, true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
  Apply(text, false);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  Apply(text_, true);
}

bool InputField::Focus() {
  if (!IsInteractable()) return false;
  const Input_Journal::Action noted(*this, "focus");
  focused_ = true;
  return true;
}

bool InputField::Insert(std::string_view typed) {
  if (!focused_ || !IsInteractable()) return false;
  const Input_Journal::Action noted(*this, "insert", typed);
  Apply(text_ + Filtered(typed), true);
  return true;
}

bool InputField::Backspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return false;
  const Input_Journal::Action noted(*this, "backspace");
  std::size_t cut = text_.size() - 1;
  // Step back over UTF-8 continuation bytes so a whole character goes.
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  Apply(std::string_view(text_).substr(0, cut), true);
  return true;
}

void InputField::EndEdit() {
  const Input_Journal::Action noted(*this, "end-edit");
  // Cleared before the event, so listeners already see the field as unfocused.
  focused_ = false;
  onEndEdit.Invoke(*this, "OnEndEdit", text_);
}

bool InputField::Submit() {
  if (!focused_ || !IsInteractable() || onSubmit.ListenerCount() == 0) return false;
  const Input_Journal::Action noted(*this, "submit");
  onSubmit.Invoke(*this, "OnSubmit", text_);
  return true;
}

void InputField::OnDisable() {
  // Focus goes without onEndEdit, so hiding a field in mid-edit does not report its text as
  // finished.
  focused_ = false;
}

}  // namespace engine::ui
