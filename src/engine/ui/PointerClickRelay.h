#pragma once
// Passes pointer events on an object to callbacks: a list of entries, each an event kind (click, down,
// up) and a callback, run in the order added. Hold controls (pedals) use down and up; a tap-to-close
// panel uses click. Press() is the pointer going down on the object, Release() the pointer coming up
// (fires up, then click when the press began here). Events are taken only while the relay is enabled and
// active in the hierarchy. An entry may record the operation the scene bound it to, for automation.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {

enum class PointerEventKind { PointerClick, PointerDown, PointerUp };

class PointerClickRelay : public Component {
 public:
  struct Entry {
    PointerEventKind kind;
    std::function<void()> callback;
    std::string binding;  // the bound operation's name, may be empty
  };

  void AddEntry(PointerEventKind kind, std::function<void()> callback, std::string binding = {});
  void RemoveAllEntries() { entries_.clear(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  std::size_t CountOf(PointerEventKind kind) const;
  bool IsBoundTo(std::string_view operation) const;

  bool Press();
  bool Release();
  // Press and release at once: down, up, click.
  bool Tap();
  bool pressed() const { return pressed_; }

  void OnDisable() override;

 private:
  void Fire(PointerEventKind kind);

  std::vector<Entry> entries_;
  bool pressed_ = false;
};

}  // namespace engine::ui
