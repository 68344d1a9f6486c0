#include "app/WindowHost.h"

#include <fmt/format.h>

#include "content/Assets_Dir.h"
#include "engine/World.h"

#ifdef BUSLINE_HAS_WINDOW
#include "app/window/WindowFrontend.h"
#endif

namespace app {

#ifdef BUSLINE_HAS_WINDOW

struct WindowHost::Impl {
  window::WindowFrontend front;
};

bool WindowHost::DisplayAvailable() {
  return window::WindowFrontend::DisplayAvailable();
}

std::unique_ptr<WindowHost> WindowHost::Open(engine::World& /*world*/, std::string* why) {
  std::unique_ptr<WindowHost> host(new WindowHost());
  window::WindowDef def;
  def.assetsDir = content::Assets_Dir().string();
  if (!host->impl_->front.Open(def)) {
    if (why) *why = "the window could not be opened";
    return nullptr;
  }
  return host;
}

bool WindowHost::PumpEvents(engine::World& world) {
  return impl_->front.PumpEvents(world);
}

bool WindowHost::PumpQuitOnly() {
  return impl_->front.PumpQuitOnly();
}

void WindowHost::Render(engine::World& world) {
  impl_->front.Render(world);
}

Outcome WindowHost::Screenshot(engine::World& world, const std::string& file) {
  impl_->front.RequestScreenshot(file);
  impl_->front.Render(world);
  if (!impl_->front.ScreenshotDone())
    return Outcome::Error(fmt::format("the screenshot {} could not be saved", file));
  return Outcome::Ok();
}

#else

struct WindowHost::Impl {};

bool WindowHost::DisplayAvailable() {
  return false;
}

std::unique_ptr<WindowHost> WindowHost::Open(engine::World& /*world*/, std::string* why) {
  if (why) *why = "this build has no window";
  return nullptr;
}

bool WindowHost::PumpEvents(engine::World& /*world*/) {
  return false;
}

bool WindowHost::PumpQuitOnly() {
  return false;
}

void WindowHost::Render(engine::World& /*world*/) {}

Outcome WindowHost::Screenshot(engine::World& /*world*/, const std::string& /*file*/) {
  return Outcome::Missing("the window");
}

#endif

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}
WindowHost::~WindowHost() = default;

}  // namespace app
