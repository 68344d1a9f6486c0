/*
 * Keeps a process-wide record of the scene, hook and component being run; nested Scopes each save
 * the previous pair and put it back, so they must end in reverse order of creation.
 */
#include "engine/Breadcrumbs.h"

#include <algorithm>
#include <cstring>

namespace engine {

constinit Breadcrumbs g_breadcrumbs;

void Breadcrumbs::SetScene(int index, std::string_view name) {
  // A zero length marks the name as unusable, and the fences keep the compiler from moving the
  // copy outside the two length stores.
  sceneLength.store(0, std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // One byte is kept for the terminator, so a 200-byte name is cut to 95.
  const std::size_t n = std::min(name.size(), kSceneCapacity - 1);
  std::memcpy(scene, name.data(), n);
  scene[n] = '\0';
  sceneIndex.store(index, std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  sceneLength.store(n, std::memory_order_relaxed);
}

Breadcrumbs::Scope::Scope(const Component* component, const char* hook)
    : savedComponent_(g_breadcrumbs.component.load(std::memory_order_relaxed)),
      savedHook_(g_breadcrumbs.hook.load(std::memory_order_relaxed)) {
  g_breadcrumbs.hook.store(hook, std::memory_order_relaxed);
  g_breadcrumbs.component.store(component, std::memory_order_relaxed);
}

Breadcrumbs::Scope::~Scope() {
  g_breadcrumbs.component.store(savedComponent_, std::memory_order_relaxed);
  g_breadcrumbs.hook.store(savedHook_, std::memory_order_relaxed);
}

}  // namespace engine
