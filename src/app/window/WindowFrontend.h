#pragma once
// The game's window: SDL2 + OpenGL 3.3 core, the 3D scene, the UI model drawn with Dear ImGui, sound
// through SDL2_mixer and input from mouse, keyboard and game controllers. Headless runs never create
// one (it touches SDL video and audio).
//
// Usage (the app's frame loop):
//   if (window::WindowFrontend::DisplayAvailable()) {
//     window::WindowFrontend front;
//     if (front.Open(window::WindowDef{})) {
//       while (front.PumpEvents(world)) {  // input for this frame; false once the player closes it
//         world.RunFrame(dt);
//         front.Render(world);             // draws, saves a requested screenshot, presents
//       }
//     }
//   }
//   front.RequestScreenshot("shot.png");   // the next Render saves its frame; ScreenshotDone() after
//
// Input reaches the game through engine::Input: the pointer (and "Mouse X" while it is dragged), keys by
// name (arrows/WASD, space, "c" for the camera view), and the game controllers as the axes "Throttle"
// (right minus left trigger), "Horizontal" (left stick) and "Brake" (A/B), which the vehicle
// controller reads; the controller's Y is a "c" press. SetDriveSink also hands the combined driving
// input out each frame. Esc (or Start) is reported as the input's back action, which the scene binds;
// F11 and Alt+Enter toggle full screen. Losing the focus or being minimised reports the input's pause
// action, which a level binds to its pause. The keyboard's keys come from WindowDef::keys. Sprites and clips
// are drawn and played by their keys through the window's art registries; file-backed art is read from
// WindowDef::assetsDir.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/window/InputMapper.h"
#include "engine/Math.h"

namespace engine {
class Store;
class World;
}  // namespace engine

namespace window {

struct WindowPlacement {
  bool fullscreen = false;
  int width = 0;
  int height = 0;
};

struct WindowDef {
  std::string title = "Busline";
  int width = 1280;  // the window's size when it is not full screen
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int frameCap = 60;  // frames per second at most when the swap does not wait for the display; 0: none
  float masterVolume = 1;
  bool captions = true;  // spoken cues written on screen
  KeyBindings keys;
  std::string iconFile;   // the window's icon: a picture under assetsDir; empty: SDL's
  bool audio = true;      // false: no audio device is opened (silent)
  bool hidden = false;    // an off-screen window (benches)
  std::string assetsDir;  // where file-backed pictures and sounds are read; empty: none are
};

// What the screen says while the game cannot save (Store::Saving): nothing while it can.
std::optional<std::string> ProgressNotice(const engine::Store& store);

class WindowFrontend {
 public:
  WindowFrontend();
  ~WindowFrontend();
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  // True when a video display can be opened here.
  static bool DisplayAvailable();

  bool Open(const WindowDef& def);
  void Close();
  bool IsOpen() const;
  // Minimised or hidden: the caller runs no frames and draws nothing until it is restored, and
  // PumpEvents waits for events (up to 0.1 s at a time) instead of returning at once.
  bool Minimised() const;
  // Sleeps what is left of this frame under the frame cap (WindowDef::frameCap); call after Render.
  void PaceFrame();
  // Full screen or not, and the size the window has when it is not.
  WindowPlacement Placement() const;

  // Reads this frame's events into the World's input; false once the window was closed.
  bool PumpEvents(engine::World& world);
  // Takes this frame's events without handing any to the game (a replay is shown, not played): false
  // once the window was closed. F11 still toggles full screen.
  bool PumpQuitOnly();
  // Draws the World's active scene and UI and presents the frame.
  void Render(engine::World& world);

  void RequestScreenshot(std::string path);
  bool ScreenshotPending() const;
  // The last requested screenshot was written (false after a failure).
  bool ScreenshotDone() const;

  // Where the bus's driving inputs go each frame (the vehicle controller's input interface).
  void SetDriveSink(std::function<void(const DriveInput&)> sink);

  engine::Vec2 DrawableSize() const;
  // Milliseconds the last Render took, up to the swap (for the render bench).
  double LastRenderMs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace window
