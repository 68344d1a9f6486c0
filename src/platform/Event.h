#pragma once
// A multicast notification: handlers are added with += and all run, in the order added, on Raise.
// Raising works on a copy of the handler list, so a handler may add further handlers safely.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event& operator+=(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
    return *this;
  }
  void Raise(Args... args) const {
    const std::vector<Handler> copy = handlers_;
    for (const Handler& h : copy) h(args...);
  }
  void Clear() { handlers_.clear(); }
  std::size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace platform
