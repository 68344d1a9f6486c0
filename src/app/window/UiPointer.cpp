/*
 * Turns pointer and key input into calls on the UI components under the pointer. Press stores the
 * selectable and the relay it hits, Move and Release act on those stored handlers, and Release
 * clears both. The focused field is held separately, so it outlasts the press that chose it and
 * receives Type, Backspace and Submit until the edit ends. SDL text input is started when a field
 * takes focus and stopped when the edit ends.
 */
#include "app/window/UiPointer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"

namespace window {
namespace {

using namespace engine::ui;

// The slider's track position (0..1) under the pointer.
float TrackPosition(const engine::World& world, engine::Vec2 screen, const Slider& slider,
                    engine::Vec2 point) {
  // A track at x 100 and 200 wide gives 0.25 for a pointer at x 150; a pointer past either end
  // clamps to 0 or 1. Zero-width items are skipped because the width is the divisor.
  for (const UiDrawItem& item : UiDrawOrder(world, screen)) {
    if (item.object != &slider.Object() || item.rect.width <= 0) continue;
    return std::clamp((point.x - item.rect.x) / item.rect.width, 0.0f, 1.0f);
  }
  // With no usable rectangle the slider's present value is returned, so the drag leaves it in
  // place.
  return slider.normalizedValue();
}

}  // namespace

bool UiPointer::Press(engine::World& world, engine::Vec2 screen, engine::Vec2 point) {
  UiHit hit = UiHitTest(world, screen, point);
  // Set even when nothing was hit, so a miss drops the handlers of an earlier press.
  pressed_.Set(hit.selectable);
  relay_.Set(hit.relay);
  if (hit.relay) hit.relay->Press();
  // The slider jumps to the pointer on the press itself, before any move.
  if (auto* slider = dynamic_cast<Slider*>(hit.selectable))
    slider->Drag(TrackPosition(world, screen, *slider, point));
  // A press anywhere but on the focused field ends its edit.
  if (focused_.IsSet() && &focused_.Get() != hit.selectable) EndEdit();
  if (hit) return true;
  // A covering panel swallows the tap even without a handler.
  for (const UiDrawItem& item : UiDrawOrder(world, screen)) {
    if (item.depth > 0 && item.rect.Contains(point)) return true;
  }
  return false;
}

void UiPointer::Move(engine::World& world, engine::Vec2 screen, engine::Vec2 point) {
  // There is no hit test here, so a drag goes on after the pointer leaves the slider.
  if (auto* slider = dynamic_cast<Slider*>(pressed_.TryGet()))
    slider->Drag(TrackPosition(world, screen, *slider, point));
}

void UiPointer::Release(engine::World& world, engine::Vec2 screen, engine::Vec2 point) {
  // The relay gets its release wherever the pointer comes up, unlike the taps below.
  if (PointerClickRelay* relay = relay_.TryGet()) relay->Release();
  relay_.Set(nullptr);
  Selectable* pressed = pressed_.TryGet();
  // Cleared before the click runs, so PressedObject no longer reports this handler while it does.
  pressed_.Set(nullptr);
  if (!pressed) return;
  // A tap counts only when the pointer comes up over the handler it went down on.
  UiHit hit = UiHitTest(world, screen, point);
  if (hit.selectable != pressed) return;
  if (auto* button = dynamic_cast<Button*>(pressed)) {
    button->Click();
  } else if (auto* toggle = dynamic_cast<Toggle*>(pressed)) {
    toggle->Click();
  } else if (auto* field = dynamic_cast<InputField*>(pressed)) {
    // A field may refuse focus, and then text input is not started.
    if (field->Focus()) {
      focused_.Set(field);
      SDL_StartTextInput();
    }
  }
}

void UiPointer::Type(std::string_view text) {
  if (InputField* field = focused_.TryGet()) field->Insert(text);
}

void UiPointer::Backspace() {
  if (InputField* field = focused_.TryGet()) field->Backspace();
}

void UiPointer::EndEdit() {
  if (InputField* field = focused_.TryGet()) field->EndEdit();
  focused_.Set(nullptr);
  SDL_StopTextInput();
}

bool UiPointer::FocusNext(engine::World& world, engine::Vec2 screen, bool backwards) {
  std::vector<InputField*> fields;
  for (const UiDrawItem& item : UiDrawOrder(world, screen))
    for (InputField* f : item.object->GetComponents<InputField>())
      if (f->IsInteractable()) fields.push_back(f);
  if (fields.empty()) return false;
  const auto at = std::find(fields.begin(), fields.end(), focused_.TryGet());
  std::size_t next = 0;
  if (at != fields.end()) {
    const std::size_t i = static_cast<std::size_t>(at - fields.begin());
    // Adding the size before subtracting one keeps the unsigned index from wrapping below zero: of
    // three fields, backwards from 0 gives (0 + 3 - 1) % 3 = 2, and forwards from 2 gives 0.
    next = backwards ? (i + fields.size() - 1) % fields.size() : (i + 1) % fields.size();
  } else if (backwards) {
    next = fields.size() - 1;
  }
  if (InputField* field = focused_.TryGet()) field->EndEdit();
  if (!fields[next]->Focus()) return false;
  focused_.Set(fields[next]);
  SDL_StartTextInput();
  return true;
}

void UiPointer::Submit(engine::World& world, engine::Vec2 screen) {
  InputField* field = focused_.TryGet();
  if (!field) return;
  field->Submit();
  if (!field->isFocused()) {
    // The submit took the form away (saved): nothing is being edited now.
    focused_.Set(nullptr);
    SDL_StopTextInput();
    return;
  }
  // Nothing listened, or the form was not complete: on to the next field.
  FocusNext(world, screen);
}

const engine::GameObject* UiPointer::PressedObject() const {
  // When one press holds both a selectable and a relay, the selectable's object is reported.
  if (const Selectable* s = pressed_.TryGet()) return &s->Object();
  if (const PointerClickRelay* r = relay_.TryGet()) return &r->Object();
  return nullptr;
}

}  // namespace window
