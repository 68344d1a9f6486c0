/*
 * Owns an SDL window, its GL context and one count on SDL's video subsystem. Open takes video,
 * window and context in that order, and Close gives them back in reverse, also when Open fails
 * halfway. DisplayAvailable may start video beforehand; a file-wide flag then hands that count to
 * the next Open, so starts and quits stay paired.
 */
#include "app/window/SdlWindow.h"

#include <algorithm>
#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/Log.h"

namespace window {

SdlWindow::~SdlWindow() {
  Close();
}

namespace {
// A probe that found a display keeps SDL's video started for the window that follows it: starting it
// (the display connection, the GL libraries) is a good part of a window's start-up, and twice is waste.
bool g_probeHoldsVideo = false;
}  // namespace

bool SdlWindow::DisplayAvailable() {
  if (g_probeHoldsVideo) return true;
  // Checked before SDL is touched, so a machine without a display gets its answer without starting
  // video.
  const bool hinted =
      std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (!hinted) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (SDL_GetNumVideoDisplays() > 0) {
    g_probeHoldsVideo = true;
    return true;
  }
  // Video started but has no display, so the count taken above is given back.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool vsync, bool hidden,
                     bool fullscreen) {
  if (g_probeHoldsVideo) {
    g_probeHoldsVideo = false;  // this window's Close quits what the probe started
  } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::Log::Errorf("window: SDL video could not start: {}", SDL_GetError());
    return false;
  }
  // Set before anything else can fail, so that the Close calls below also quit video.
  videoInitialised_ = true;
  // The attributes must be set before SDL_CreateWindow, which chooses the window's pixel format by
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    engine::Log::Errorf("window: could not create the window: {}", SDL_GetError());
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    engine::Log::Errorf("window: could not create an OpenGL 3.3 core context: {}", SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Adaptive vsync where the driver has it, else plain vsync; the frame cap covers a driver with neither.
  vsync_ = vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  // Turned off explicitly, because a driver may start with a swap interval of its own.
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  engine::Log::Infof("window: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Each handle is cleared once released, so a second call does nothing. The context goes before the
// window it was made for.
void SdlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInitialised_ = false;
}

void SdlWindow::ToggleFullscreen() {
  if (!window_) return;
  // SDL's desktop flag includes the plain fullscreen bit, so this test is true for either kind of
  // fullscreen.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::Fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetIcon(int width, int height, const unsigned char* rgba) {
  if (!window_ || !rgba) return;
  // The surface borrows the caller's pixels, in rows of width * 4 bytes without padding. The cast
  // only satisfies SDL's signature, and freeing the surface leaves the pixels alone.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    engine::Log::Errorf("window: the icon cannot be set: {}", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
}

int SdlWindow::DisplayHz() const {
  SDL_DisplayMode mode{};
  // SDL returns a negative index on error; the first display is asked instead.
  if (!window_ || SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) != 0)
    return 0;
  return mode.refresh_rate;
}

glm::ivec2 SdlWindow::DrawableSize() const {
  int w = 0, h = 0;
  // Counted in pixels, while WindowSize uses screen units: on a high-density display a window 1280
  // wide can have 2560 pixels.
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

}  // namespace window
