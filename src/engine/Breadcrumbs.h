#pragma once
// Where the frame loop is right now: the frame number, the active scene, and the hook and component
// being run. A crash handler reads these from a signal handler, where nothing may allocate or lock, so
// they are plain process-wide values of fixed size (lock-free atomics and a character buffer), written
// only by the main thread as it goes. With several Worlds (tests) they follow the one that runs.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Component;

struct Breadcrumbs {
  static constexpr std::size_t kSceneCapacity = 96;

  std::atomic<std::uint64_t> frame{0};
  std::atomic<int> sceneIndex{-1};
  // The active scene's name, cut to the buffer; sceneLength is 0 while it is being rewritten.
  char scene[kSceneCapacity] = {};
  std::atomic<std::size_t> sceneLength{0};
  // The hook running now ("Update", "sequence step", ...), and its component (null for a main-thread
  // callback); both restored when the hook returns, so nested hooks unwind to the outer one.
  std::atomic<const char*> hook{nullptr};
  std::atomic<const Component*> component{nullptr};

  void SetScene(int index, std::string_view name);

  // Marks a hook as running for as long as it lives.
  class Scope {
   public:
    Scope(const Component* component, const char* hook);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const Component* savedComponent_;
    const char* savedHook_;
  };
};

// The process's one set (constant-initialised, so a signal handler may read it at any moment).
extern constinit Breadcrumbs g_breadcrumbs;

}  // namespace engine
