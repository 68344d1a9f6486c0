/*
 * Turns live objects into text, one line per object. DumpWorld and DumpSubtree both end in
 * DumpObject, which writes an object's line and then recurses into its children one level deeper.
 * For the components on that line it calls DescribeComponent, which adds type-specific state from
 * Details. Nothing here changes the objects it reads.
 */
#include "app/Dump.h"

#include <fmt/format.h>

#include "app/PlatformLinks.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/minimap/MinimapRoute.h"

namespace app {
namespace {

// The first binding brings the label and later ones a comma: bindings A and B give " bound=A,B",
// and no bindings give an empty string.
std::string Bindings(const engine::ui::Selectable& s) {
  std::string out;
  for (const std::string& b : s.Bindings()) out += (out.empty() ? " bound=" : ",") + b;
  return out;
}

// Only the exception is spelled out: an interactable control gets no word for it.
std::string Selectable(const engine::ui::Selectable& s) {
  return std::string(s.interactable ? "" : " not-interactable") + Bindings(s);
}

// Tries one concrete type after another and returns at the first cast that succeeds, so a type
// derived from another listed here must be tested before its base. Each non-empty result starts
// with a space because DescribeComponent appends it directly to the type name. A type without a
// branch yields an empty string and is shown by name alone.
std::string Details(const engine::Component& c) {
  using namespace engine;
  using namespace engine::ui;
  if (const auto* b = dynamic_cast<const Button*>(&c)) return Selectable(*b);
  if (const auto* t = dynamic_cast<const Toggle*>(&c)) return (t->isOn() ? " on" : " off") + Selectable(*t);
  if (const auto* s = dynamic_cast<const Slider*>(&c))
    return fmt::format(" value={:.6g}", s->value()) + Selectable(*s);
  if (const auto* f = dynamic_cast<const InputField*>(&c))
    return fmt::format(" text=\"{}\"", f->text()) + Selectable(*f);
  if (const auto* t = dynamic_cast<const Text*>(&c)) return fmt::format(" \"{}\"", t->text);
  if (const auto* i = dynamic_cast<const Image*>(&c)) {
    std::string out = i->sprite ? fmt::format(" sprite={}", i->SpriteName()) : std::string();
    if (i->type == engine::ui::ImageType::Filled) out += fmt::format(" fill={:.3g}", i->fillAmount());
    return out;
  }
  if (const auto* r = dynamic_cast<const PointerClickRelay*>(&c)) {
    std::string out = r->pressed() ? " pressed" : "";
    // Unlike Bindings, the label is repeated for each bound entry, so two entries read " bound=A
    // bound=B".
    for (const auto& e : r->Entries())
      if (!e.binding.empty()) out += " bound=" + e.binding;
    return out;
  }
  if (const auto* cam = dynamic_cast<const Camera*>(&c)) return fmt::format(" far-clip={:.6g}", cam->farClip);
  if (const auto* l = dynamic_cast<const Light*>(&c)) return fmt::format(" intensity={:.6g}", l->intensity);
  if (const auto* a = dynamic_cast<const Animator*>(&c)) {
    std::string out;
    for (const std::string& p : a->ParameterNames())
      out += fmt::format(" {}={}", p, a->GetBool(p) ? "true" : "false");
    return out;
  }
  if (const auto* s = dynamic_cast<const AudioSource*>(&c))
    return fmt::format(" clip={}{}", s->clip ? s->clip->name : "-", s->isPlaying() ? " playing" : "");
  if (const auto* r = dynamic_cast<const Rigidbody*>(&c))
    return fmt::format(" drag={:.6g}{}", r->drag, r->isKinematic ? " kinematic" : "");
  if (const auto* route = dynamic_cast<const platform::MinimapRoute*>(&c)) {
    // The destination may be null, in which case the distance is not asked for.
    const GameObject* to = route->Destination();
    return to ? fmt::format(" destination={} remaining={:.1f}m", to->Name(), route->RemainingDistance())
              : std::string(" destination=-");
  }
  if (const auto* m = dynamic_cast<const MeshRenderer*>(&c)) {
    const Material* mat = m->DrawnMaterial();
    return mat ? fmt::format(" material={}", mat->name) : std::string();
  }
  return {};
}

// Indents by two spaces per level, so depth 3 starts at column six. An object whose own flag is on
// but which is inactive in the hierarchy shows "[inactive: parent]"; with its own flag off it
// shows "[inactive]", whatever its parents are.
void DumpObject(const engine::GameObject& o, int depth, std::ostream& out) {
  std::string line(static_cast<std::size_t>(depth) * 2, ' ');
  line += o.Name();
  for (const std::string& alias : o.Aliases()) line += " aka " + alias;
  line += o.ActiveInHierarchy() ? " [active]" : (o.ActiveSelf() ? " [inactive: parent]" : " [inactive]");
  if (o.Tag() != "Untagged") line += " tag=" + o.Tag();
  // Reported on roots only; children of a kept root do not repeat it.
  if (!o.Parent() && o.IsKeptAcrossLoads()) line += " kept";
  const engine::Vec3 p = o.Position();
  line += fmt::format(" at ({:.3f}, {:.3f}, {:.3f})", p.x, p.y, p.z);
  for (const auto& c : o.Components()) line += " | " + DescribeComponent(*c);
  out << line << '\n';
  for (const engine::GameObject* child : o.Children()) DumpObject(*child, depth + 1, out);
}

}  // namespace

std::string DescribeComponent(const engine::Component& c) {
  return c.TypeName() + (c.Enabled() ? "" : " (disabled)") + Details(c);
}

void DumpSubtree(const engine::GameObject& root, std::ostream& out) {
  DumpObject(root, 0, out);
}

void DumpWorld(engine::World& world, std::ostream& out) {
  out << fmt::format("scene {} ({})\n", world.scenes().ActiveName(), world.scenes().ActiveIndex());
  world.ForEachObject([&](engine::GameObject& o) {
    // Objects with a parent are left to the recursion in DumpObject; without this test they would
    // be listed again as if they were roots.
    if (!o.Parent()) DumpObject(o, 0, out);
  });
}

}  // namespace app
