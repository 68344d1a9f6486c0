#pragma once
// The runner's window, when this build has one (BUSLINE_HAS_WINDOW) and a display is there. Without
// either, Open() says so and the runner goes on headless.
//
// The window opens with the player's settings (window/PlayerSettings.h), which --fullscreen,
// --windowed and --size override for this run only; when it closes, what the player changed in it
// (full screen, the window's size) is written back to the settings file.

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/PlatformLinks.h"

namespace engine {
class World;
}

namespace app {

class WindowHost {
 public:
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // A display is there and this build has a window.
  static bool DisplayAvailable();
  // The window, open (ask DisplayAvailable first); nullptr with *why when it cannot be opened.
  static std::unique_ptr<WindowHost> Open(engine::World& world, const Options& options, std::string* why);

  // This frame's events into the World's input; false once the player closed the window.
  bool PumpEvents(engine::World& world);
  // This frame's events, of which only closing the window counts (a replay plays in the window).
  bool PumpQuitOnly();
  void Render(engine::World& world);
  // Minimised: run no frame and draw nothing (PumpEvents waited for an event).
  bool Minimised() const;
  // Sleeps out the rest of the frame under the frame cap.
  void PaceFrame();
  // Draws the current frame again and saves it as PNG.
  Outcome Screenshot(engine::World& world, const std::string& file);

 private:
  WindowHost();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
