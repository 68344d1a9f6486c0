#pragma once
// A failure the engine caught and recovered from: an exception out of a hook (Update, OnClick, ...),
// a sequence step, a sequence's wait condition or a main-thread callback. The engine writes its error
// line and goes on as before; a World's failure observer (a crash reporter) is told as well.

#include <functional>
#include <string_view>

namespace engine {

class Component;

struct CaughtFailure {
  std::string_view hook;                 // "Update", "sequence step", "main-thread callback", ...
  const Component* component = nullptr;  // whose hook failed; none for a main-thread callback
  std::string_view message;              // what() of the exception, or a description
  const void* thrown = nullptr;          // the exception object caught (its most-derived address)
};

using FailureObserver = std::function<void(const CaughtFailure&)>;

}  // namespace engine
