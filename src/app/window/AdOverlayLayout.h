#pragma once
// Where the ad overlay puts the consent dialog, apart from the drawing so that it can be checked
// without a display.

#include <optional>

#include <imgui.h>

namespace window {

// The consent dialog's card and its two buttons on a screen of this size (drawable pixels).
struct ConsentLayout {
  ImVec2 cardMin, cardMax;
  ImVec2 acceptMin, acceptMax;
  ImVec2 declineMin, declineMax;
};
ConsentLayout ConsentDialog(ImVec2 screen);

// The answer a press at p gives the dialog: true consents, false declines, none is neither button.
std::optional<bool> ConsentAnswerAt(ImVec2 p, ImVec2 screen);

bool Inside(ImVec2 p, ImVec2 min, ImVec2 max);

}  // namespace window
