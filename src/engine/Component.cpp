/*
 * Connects a component to its World, which it reaches through its object: enabling and sequence
 * calls are handed on there. GetWorld dereferences object_ unchecked, so those calls need an
 * attached component; StartSequence, IsActiveAndEnabled and Describe test for a detached one
 * first. Log labels are built from the runtime type.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace engine {

namespace detail {
ComponentTypeId NextComponentTypeId() {
  // 0 is never handed out: a component not attached through AddComponent has no type number.
  static ComponentTypeId next = 1;
  return next++;
}
}  // namespace detail

World& Component::GetWorld() const {
  return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not notify the World, which is told of changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_ && object_->ActiveInHierarchy();
}

SequenceId Component::StartSequence(Task task) {
  // The null test comes first because the other two tests and GetWorld need the object; Describe
  // copes without one.
  if (!object_ || !object_->ActiveInHierarchy() || object_->IsDestroyPending()) {
    Log::Errorf("{}: a sequence cannot start while the object is inactive", Describe());
    return kNoSequence;
  }
  World& world = GetWorld();
  return world.sequences().Start(*this, std::move(task), world.time());
}

void Component::StopSequence(SequenceId id) {
  GetWorld().sequences().Stop(id);
}

void Component::StopAllSequences() {
  GetWorld().sequences().StopAllOf(*this);
}

bool Component::IsSequenceRunning(SequenceId id) const {
  return GetWorld().sequences().IsRunning(id);
}

namespace detail {
std::string TypeLabel(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; on failure the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drop namespaces: "engine::Button" reads as "Button" in log lines.
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}
}  // namespace detail

std::string Component::TypeName() const {
  // Component is polymorphic, so typeid gives the concrete type, not Component.
  return detail::TypeLabel(typeid(*this));
}

std::string Component::Describe() const {
  return TypeName() + " on " + (object_ ? object_->Path() : std::string("<detached>"));
}

}  // namespace engine
