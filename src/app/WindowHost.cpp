#include "app/WindowHost.h"

#include <fmt/format.h>

#include "content/Assets_Dir.h"
#include "engine/World.h"

#ifdef BUSLINE_HAS_WINDOW
#include <filesystem>
#include <optional>

#include "app/window/PlayerSettings.h"
#include "app/window/WindowFrontend.h"
#include "engine/Log.h"
#endif

namespace app {

#ifdef BUSLINE_HAS_WINDOW

struct WindowHost::Impl {
  window::WindowFrontend front;
  // Empty when there is no settings path; the defaults then apply and nothing is saved.
  std::optional<std::filesystem::path> settingsFile;
  window::PlayerSettings settings;  // as read from the file
  window::WindowPlacement opened;   // how this run's window opened

  // Runs before the members are destroyed, so front can still report its placement. A window that
  // never opened writes nothing.
  ~Impl() {
    if (!front.IsOpen() || !settingsFile) return;
    // What the player changed in the window is kept; what the command line chose for this run is not.
    const window::WindowPlacement now = front.Placement();
    window::PlayerSettings next = settings;
    if (now.fullscreen != opened.fullscreen) next.fullscreen = now.fullscreen;
    // Compared with the opening size, not the saved one. With 1280x720 on file and 800x600 from
    // the command line, an untouched window leaves 1280x720 on file, while resizing to 1000x700
    // saves that.
    if (now.width != opened.width || now.height != opened.height) {
      next.width = now.width;
      next.height = now.height;
    }
    // Also writes when no file exists yet, which leaves the player one to edit.
    if (next != settings || !std::filesystem::exists(*settingsFile))
      window::SavePlayerSettings(*settingsFile, next);
  }
};

bool WindowHost::DisplayAvailable() {
  return window::WindowFrontend::DisplayAvailable();
}

std::unique_ptr<WindowHost> WindowHost::Open(engine::World& /*world*/, const Options& options,
                                             std::string* why) {
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<WindowHost> host(new WindowHost());
  Impl& m = *host->impl_;
  m.settingsFile = window::PlayerSettingsPath();
  if (m.settingsFile) {
    m.settings = window::LoadPlayerSettings(*m.settingsFile);
    engine::Log::Infof("settings: {}", m.settingsFile->string());
  }
  window::WindowDef def;
  def.assetsDir = content::Assets_Dir().string();
  def.iconFile = "icons/busline-256.png";
  def.fullscreen = options.fullscreen.value_or(m.settings.fullscreen);
  def.width = options.windowSize ? options.windowSize->width : m.settings.width;
  def.height = options.windowSize ? options.windowSize->height : m.settings.height;
  def.vsync = m.settings.vsync;
  def.frameCap = m.settings.frameCap;
  def.masterVolume = m.settings.masterVolume;
  def.captions = m.settings.captions;
  def.keys = m.settings.keys;
  // Taken from the merged values, so overrides count as the starting point and not as the player's
  // changes.
  m.opened = {def.fullscreen, def.width, def.height};
  if (!m.front.Open(def)) {
    if (why) *why = "the window could not be opened";
    // Destroys the host; its window is not open, so the settings file stays untouched.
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

bool WindowHost::Minimised() const {
  return impl_->front.Minimised();
}

void WindowHost::PaceFrame() {
  impl_->front.PaceFrame();
}

Outcome WindowHost::Screenshot(engine::World& world, const std::string& file) {
  // The request has to precede Render, which carries it out; ScreenshotDone then tells whether the
  // file was saved.
  impl_->front.RequestScreenshot(file);
  impl_->front.Render(world);
  if (!impl_->front.ScreenshotDone())
    return Outcome::Error(fmt::format("the screenshot {} could not be saved", file));
  return Outcome::Ok();
}

#else

// Empty but complete, so the shared constructor and destructor below compile in this build too.
struct WindowHost::Impl {};

bool WindowHost::DisplayAvailable() {
  return false;
}

std::unique_ptr<WindowHost> WindowHost::Open(engine::World& /*world*/, const Options& /*options*/,
                                             std::string* why) {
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

bool WindowHost::Minimised() const {
  return false;
}

void WindowHost::PaceFrame() {}

Outcome WindowHost::Screenshot(engine::World& /*world*/, const std::string& /*file*/) {
  return Outcome::Missing("the window");
}

#endif

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
WindowHost::~WindowHost() = default;

}  // namespace app
