#pragma once
// The throw hook's state (Throw_Trace.cpp), for Native_Stack alone.

#include <atomic>

namespace platform::crash::detail {

struct Throw_Trace {
  static constexpr int kMaxFrames = 64;
  const void* thrown = nullptr;
  void* frames[kMaxFrames] = {};
  int count = 0;
};

extern std::atomic<bool> g_throwTracesArmed;
extern const bool kThrowHookBuilt;
// This thread's latest throw while armed.
const Throw_Trace& LastThrow();

}  // namespace platform::crash::detail
