/*
 * Collects native stacks and turns them into report lines. CaptureStack walks the current thread,
 * ThrowSiteOf fetches what the throw hook kept, and DescribeStack formats the addresses of either.
 * ThrowSiteOf finds something only if ArmThrowTraces(true) came before the throw.
 */
#include "platform/crash/Native_Stack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/crash/Throw_Trace.h"

namespace platform::crash {

std::vector<void*> CaptureStack(int skip, int max) {
  // One slot more than max + skip, for this function's own frame: skip 0 and max 64 take 65, drop
  // the first and return up to 64.
  std::vector<void*> frames(static_cast<std::size_t>(std::max(0, max + skip + 1)));
  const int n = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  // This function's own frame goes too.
  const int from = std::min(n, skip + 1);
  return {frames.begin() + from, frames.begin() + std::min(n, from + max)};
}

std::vector<std::string> DescribeStack(std::span<void* const> addresses) {
  std::vector<std::string> out;
  out.reserve(addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const auto address = reinterpret_cast<std::uintptr_t>(addresses[i]);
    Dl_info info{};
    std::string line = fmt::format("#{} 0x{:x}", i, address);
    if (::dladdr(addresses[i], &info) != 0) {
      // A path without a slash stays whole: rfind gives npos, and npos + 1 wraps to 0.
      const std::string module = info.dli_fname ? info.dli_fname : "?";
      const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
      // A return address points just past its call: one byte back is inside the calling line.
      line +=
          fmt::format(" {}+0x{:x}", module.substr(module.rfind('/') + 1), address - base - (i > 0 ? 1 : 0));
      if (info.dli_sname) {
        int status = 0;
        // The demangler allocates with malloc, hence std::free; a name it rejects is printed raw.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
        line += fmt::format(" {}+0x{:x}", status == 0 && demangled ? demangled.get() : info.dli_sname,
                            address - reinterpret_cast<std::uintptr_t>(info.dli_saddr));
      }
    }
    out.push_back(std::move(line));
  }
  return out;
}

void ArmThrowTraces(bool on) {
  // Relaxed order is enough: the flag publishes no other data, as each thread writes and reads its
  // own record.
  detail::g_throwTracesArmed.store(on, std::memory_order_relaxed);
}

bool ThrowTracesSupported() {
  return detail::kThrowHookBuilt;
}

// Must run on the throwing thread, before another armed throw there overwrites the record.
std::vector<void*> ThrowSiteOf(const void* thrown) {
  const detail::Throw_Trace& t = detail::LastThrow();
  if (!thrown || t.thrown != thrown || t.count <= 1) return {};
  return {t.frames + 1, t.frames + t.count};  // the throw hook's own frame goes
}

}  // namespace platform::crash
