#pragma once
// The SDL2 window with its OpenGL 3.3 core context (functions through libepoxy).

#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace window {

class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // True when SDL can open a video display here (an X or Wayland server, or an explicit SDL driver).
  static bool DisplayAvailable();

  bool Open(const std::string& title, int width, int height, bool vsync, bool hidden,
            bool fullscreen = false);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  void ToggleFullscreen();
  bool Fullscreen() const;
  // The window's icon, from RGBA pixels (top row first).
  void SetIcon(int width, int height, const unsigned char* rgba);
  // Whether the swap waits for the display (vsync was asked for and the driver took it).
  bool VsyncOn() const { return vsync_; }
  // The display's refresh rate in Hz, or 0 when SDL does not know it.
  int DisplayHz() const;
  void Swap() { SDL_GL_SwapWindow(window_); }
  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;
  SDL_Window* Handle() const { return window_; }
  SDL_GLContext Context() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;  // owned; released in Close()
  SDL_GLContext context_ = nullptr;
  bool videoInitialised_ = false;
  bool vsync_ = false;
};

}  // namespace window
