#pragma once
// The shared alert popup, built on a kept object of the boot scene so every scene reaches it through
// AlertMessage::Instance.

namespace engine {
class GameObject;
}

namespace content {

class Scene_Kit;

// A canvas above every scene's (the popup is modal: its dimmed panel takes every tap) under `kept`.
void Build_Alert_Popup(Scene_Kit& kit, engine::GameObject& kept);

}  // namespace content
