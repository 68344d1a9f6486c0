/*
 * Turns press and release calls into down, up and click events, run over a list of entries tagged
 * by kind. Press sets pressed_; Release clears it and adds a click only if it was set, and
 * disabling the relay forgets a press in progress.
 */
#include "engine/ui/PointerClickRelay.h"

#include "engine/Input_Journal.h"

#include <algorithm>

#include "engine/World.h"

namespace engine::ui {

namespace {
const char* HookName(PointerEventKind kind) {
  switch (kind) {
    case PointerEventKind::PointerClick:
      return "OnPointerClick";
    case PointerEventKind::PointerDown:
      return "OnPointerDown";
    case PointerEventKind::PointerUp:
      return "OnPointerUp";
  }
  return "OnPointer";
}
}  // namespace

void PointerClickRelay::AddEntry(PointerEventKind kind, std::function<void()> callback, std::string binding) {
  entries_.push_back({kind, std::move(callback), std::move(binding)});
}

std::size_t PointerClickRelay::CountOf(PointerEventKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [kind](const Entry& e) { return e.kind == kind; }));
}

bool PointerClickRelay::IsBoundTo(std::string_view operation) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.binding == operation; });
}

void PointerClickRelay::Fire(PointerEventKind kind) {
  // A copy: a callback may add or remove entries (a close-on-tap entry removes the relay's entries).
  const std::vector<Entry> snapshot = entries_;
  // Entries run in the order added. One removed by an earlier callback still runs this time, and
  // one added waits for the next Fire.
  for (const Entry& e : snapshot)
    if (e.kind == kind && e.callback) World::Guarded(*this, HookName(kind), e.callback);
}

bool PointerClickRelay::Press() {
  if (!IsActiveAndEnabled()) return false;
  const Input_Journal::Action noted(*this, "relay-down");
  pressed_ = true;
  Fire(PointerEventKind::PointerDown);
  return true;
}

bool PointerClickRelay::Release() {
  if (!IsActiveAndEnabled()) return false;
  const Input_Journal::Action noted(*this, "relay-up");
  // Saved and cleared before the callbacks, so a new press made inside one is not wiped, and an up
  // callback that disables the relay does not cancel the click.
  const bool wasPressed = pressed_;
  pressed_ = false;
  Fire(PointerEventKind::PointerUp);
  if (wasPressed) Fire(PointerEventKind::PointerClick);
  return true;
}

bool PointerClickRelay::Tap() {
  // If a down callback disables the relay, Release refuses: neither up nor click runs, and Tap
  // returns false although the down event was fired.
  if (!Press()) return false;
  return Release();
}

void PointerClickRelay::OnDisable() {
  // A press in progress is forgotten without an up event: the object that would receive it is gone.
  pressed_ = false;
}

}  // namespace engine::ui
