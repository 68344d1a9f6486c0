#pragma once
// Whether the player can see the game: minimising or hiding the window sends the app to the
// background, restoring or showing it brings it back to the foreground. The ad network hears only
// changes, so the window's first "shown" at start-up and a restore from maximised are not a return.

#include <optional>

#include "platform/ads/AdTypes.h"

namespace window {

class WindowVisibility {
 public:
  // The app state to report for the window becoming visible or not; nothing when it is unchanged.
  std::optional<platform::ads::AppState> Update(bool visible) {
    if (visible == visible_) return std::nullopt;
    visible_ = visible;
    return visible ? platform::ads::AppState::Foreground : platform::ads::AppState::Background;
  }

 private:
  bool visible_ = true;  // a window opens on screen
};

}  // namespace window
