// The throw hook: the process's C++ throw entry point, defined here so each throw can keep its stack
// before the exception unwinds it, then handed on to the C++ runtime's own.
//
// Why here and like this: by the time the engine catches an exception around a hook, the frames that
// threw are gone; only the throw itself still sees them. The hook costs one flag test per throw while
// unarmed, and one stack walk per throw while armed (crash reporting on). Sanitizer runtimes wrap the
// same entry point for their own book-keeping, so sanitizer builds leave the hook out.

#include "platform/crash/Throw_Trace.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <typeinfo>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BUSLINE_NO_THROW_HOOK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BUSLINE_NO_THROW_HOOK 1
#endif

namespace platform::crash::detail {

std::atomic<bool> g_throwTracesArmed{false};
namespace {
thread_local Throw_Trace t_lastThrow;
}

const Throw_Trace& LastThrow() {
  return t_lastThrow;
}

#ifdef BUSLINE_NO_THROW_HOOK
const bool kThrowHookBuilt = false;
#else
const bool kThrowHookBuilt = true;
#endif

}  // namespace platform::crash::detail

#ifndef BUSLINE_NO_THROW_HOOK
namespace {
using Real_Throw = void (*)(void*, std::type_info*, void (*)(void*));

Real_Throw RealThrow() {
  static const Real_Throw real = reinterpret_cast<Real_Throw>(::dlsym(RTLD_NEXT, "__cxa_throw"));
  return real;
}
}  // namespace

extern "C" [[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*)) {
  using namespace platform::crash::detail;
  if (g_throwTracesArmed.load(std::memory_order_relaxed)) {
    Throw_Trace& t = t_lastThrow;
    t.thrown = thrown;
    t.count = ::backtrace(t.frames, Throw_Trace::kMaxFrames);
  }
  const Real_Throw real = RealThrow();
  if (!real) __builtin_trap();  // no C++ runtime to hand the throw to: nothing sensible is left
  real(thrown, type, destroy);
  __builtin_unreachable();
}
#endif
