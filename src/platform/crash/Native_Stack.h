#pragma once
// Native stack traces for crash reports: the return addresses of the current thread (glibc's
// backtrace), and each address described with its module, offset and symbol (dladdr, demangled).
// An offset is what `addr2line -f -C -e MODULE OFFSET` needs to give the file and line.
//
// Throw sites: once armed, every C++ throw of this thread keeps the stack it was thrown from, so a
// report made where the engine caught the exception can show where it came from. The throw hook is
// left out of sanitizer builds (their runtime keeps its own); there, reports carry the stack of the
// catching frame alone.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::crash {

// Up to `max` return addresses of the caller's stack, leaving out the `skip` innermost frames.
std::vector<void*> CaptureStack(int skip = 0, int max = 64);

// One line per address: "#N 0xADDRESS MODULE+0xOFFSET SYMBOL+0xDISPLACEMENT".
std::vector<std::string> DescribeStack(std::span<void* const> addresses);

// Starts or stops keeping the stack of each throw.
void ArmThrowTraces(bool on);
// Whether this build can keep throw sites at all.
bool ThrowTracesSupported();
// The stack of this thread's latest throw, when that throw was of the object at `thrown` (the address
// of the most-derived exception object); empty otherwise.
std::vector<void*> ThrowSiteOf(const void* thrown);

}  // namespace platform::crash
