#pragma once
// A one-line text entry. SetText replaces the text (as a script's `type` or code would), cut to
// characterLimit code points when a limit is set (0 = none), and fires onValueChanged(text) when the text
// changes. The window edits through Focus / Insert / Backspace / EndEdit while the player types; EndEdit
// fires onEndEdit(text). Submit is the player pressing Enter in the field: it fires onSubmit(text) (a
// form binds it to its save) and says whether anything listens. Player edits are taken only while
// interactable, enabled and active; SetText is code's and always applies. With contentType IntegerNumber
// typed characters other than digits (and a leading minus) are dropped.

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class InputContentType { Standard, IntegerNumber, Name };

class InputField : public Selectable {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSubmit;

  std::string placeholder;
  InputContentType contentType = InputContentType::Standard;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  int characterLimit() const { return characterLimit_; }
  // Also cuts the current text to the new limit (firing the change event when that changes it).
  void SetCharacterLimit(int limit);

  // Player editing; each returns whether it was taken.
  bool Focus();
  bool Insert(std::string_view typed);
  bool Backspace();
  void EndEdit();
  bool Submit();
  bool isFocused() const { return focused_; }

  void OnDisable() override;

 private:
  std::string Limited(std::string_view text) const;
  std::string Filtered(std::string_view typed) const;
  void Apply(std::string_view text, bool notify);

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine::ui
