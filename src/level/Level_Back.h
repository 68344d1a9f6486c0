#pragma once
// Back in a level (Esc, a controller's Start, a phone's back key) works the level's pause: with the
// pause panel up it resumes, otherwise it pauses, each through its own button, so back does nothing
// while that button takes no taps (the opening cut-scene, a loading cover, the completion panel).
// The window's pause action (focus lost, minimised) pauses the same way but never resumes.

namespace engine {
class Component;
namespace ui {
class Button;
}
}  // namespace engine

namespace level_back {

// Binds back for the level controller's lifetime.
void Bind(const engine::Component& controller, engine::ui::Button& resume, engine::ui::Button& pause);

}  // namespace level_back
