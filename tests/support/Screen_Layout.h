// What the layout tests of the level and menu screens share: where the ad banners lie on a screen, and
// whether two screen rectangles overlap.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {
class World;
}

namespace testing_support {

// True when the two rectangles share some area (touching edges do not count).
bool Overlap(const engine::ui::UiRect& a, const engine::ui::UiRect& b);

// Where the ad network puts its two banners on this screen (pixels): the full-width adaptive one at the
// top and the standard 320x50 one at the bottom centre.
std::vector<engine::ui::UiRect> Banners(engine::World& world, engine::Vec2 screen);

}  // namespace testing_support
