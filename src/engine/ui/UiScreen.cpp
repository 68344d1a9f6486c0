/*
 * Fetches the World's UiScreen service, creating it when none exists.
 */
#include "engine/ui/UiScreen.h"

#include "engine/World.h"

namespace engine::ui {

UiScreen& UiScreen::Of(World& world) {
  return world.GetOrCreateService<UiScreen>();
}

}  // namespace engine::ui
