#pragma once
// A UI event: an ordered list of listeners (plain function objects). Invoke runs them in the order they
// were added, each guarded by the engine's failure rule, so a listener that hits a missing reference is
// abandoned with one error line and the next listener still runs. Listeners added or removed while the
// event runs take effect from the next Invoke.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/World.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::size_t;

  ListenerId AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  // owner names the component in the error line of a failing listener.
  void Invoke(const Component& owner, const char* what, Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
      if (!entry.listener) continue;
      World::Guarded(owner, what, [&] { entry.listener(args...); });
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine::ui
