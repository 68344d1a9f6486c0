#pragma once
// A caller's reward or failure callback for an ad request: parameterless, and may be empty (an empty
// callback is simply not run).

#include <functional>

using AdCallback = std::function<void()>;

inline void RunIfSet(const AdCallback& callback) {
  if (callback) callback();
}
