#pragma once
// The analytics, crash-reporting and store services of the boot scene: the analytics start-up holder
// FireBaseInitializer on a root object of its own (which keeps itself), and under the boot scene's kept
// service root the analytics holder, the crash-reporting start-up, the in-app review placeholder with
// its (hidden) dialog and sounds, and the empty store placeholders. Called by the boot scene builder.

namespace engine {
class World;
class GameObject;
}  // namespace engine

void BuildServices(engine::World& world, engine::GameObject& keptRoot);
