#include "app/window/WindowFrontend.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "app/window/AdOverlayPainter.h"
#include "app/window/ArtFiles.h"
#include "app/window/FramePacer.h"
#include "app/window/ImGuiFontMetrics.h"
#include "app/window/ImGuiLayer.h"
#include "app/window/MixerAudio.h"
#include "app/window/MixerBackend.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SceneWalker.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlWindow.h"
#include "app/window/SpriteTextures.h"
#include "app/window/UiPainter.h"
#include "app/window/UiPointer.h"
#include "app/window/WindowVisibility.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/UiScreen.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace window {
namespace {

constexpr int kMinimisedWaitMs = 100;

// A full-screen ad covers the game: a press closes it on its close button and reaches nothing else.
bool AdTakesPress(engine::Vec2 p, engine::Vec2 screen) {
  auto& network = platform::ads::SimulatedAdNetwork::Instance();
  if (!network.Showing()) return false;
  const float r = std::max(14.0f, screen.y * 0.03f);
  const engine::Vec2 close(screen.x - r * 2, r * 2);
  if (glm::distance(p, close) <= r * 1.3f) network.CloseShowing();
  return true;
}

// Milliseconds since this process was started (the kernel's start time, in its clock ticks).
double ProcessAgeMs() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name (which may hold spaces) start past its closing parenthesis;
  // the start time is the 22nd field, the 20th after it.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 0; i < 19 && fields >> field;) ++i;
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0;
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  return nowMs - static_cast<double>(startTicks) * 1e3 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace

std::optional<std::string> ProgressNotice(const engine::Store& store) {
  if (store.Saving()) return std::nullopt;
  return "Progress will not be saved: the save file " + store.FilePath().string() +
         " cannot be opened (see the log).";
}

struct WindowFrontend::Impl {
  SdlWindow window;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<SpriteTextures> textures;  // GL textures: released before the context
  ImGuiLayer imgui;
  InputMapper input;
  UiPointer pointer;
  WindowVisibility visibility;
  std::shared_ptr<MixerAudio> mixer;
  std::shared_ptr<MixerBackend> backend;
  RenderFrame frame;
  std::unique_ptr<SceneWalker> walker;
  std::unique_ptr<UiPainter> painter;
  bool screenAwake = false;  // the screen saver is held off for the game
  bool minimised = false;    // nothing is drawn, and PumpEvents waits for events
  bool captions = true;
  glm::ivec2 windowedSize{1280, 720};
  FramePacer pacer;
  std::function<void(const DriveInput&)> driveSink;
  std::string screenshotPath;
  bool screenshotDone = false;
  bool sdlInitialised = false;
  bool open = false;
  bool firstFrameShown = false;
  bool audioWanted = false;
  double lastRenderMs = 0;

  void HandleEvent(const SDL_Event& event, engine::World& world, engine::Input& in, bool& quit);
  // Minimise and restore reach the ad network as the app going to the background and coming back
  // (an app-open ad may show on the return).
  void ReportVisibility(bool visible) {
    if (const auto state = visibility.Update(visible))
      platform::ads::SimulatedAdNetwork::Instance().SetAppState(*state);
  }
  void DrawOverlay(engine::World& world, engine::Vec2 size);
  // A line across the top of the screen, over everything, for as long as it holds.
  void DrawNotice(ImDrawList& dl, const std::string& text, engine::Vec2 size) {
    const float px = std::max(18.0f, size.y * 0.03f);
    ImFont* font = imgui.FontFor(px, true);
    const ImVec2 ts = font->CalcTextSizeA(px, size.x * 0.9f, size.x * 0.9f, text.c_str());
    const ImVec2 at((size.x - ts.x) / 2, px * 0.5f);
    dl.AddRectFilled(ImVec2(at.x - px * 0.6f, at.y - px * 0.3f),
                     ImVec2(at.x + ts.x + px * 0.6f, at.y + ts.y + px * 0.3f), IM_COL32(150, 20, 20, 230),
                     px * 0.3f);
    dl.AddText(font, px, at, IM_COL32(255, 255, 255, 255), text.c_str(), nullptr, size.x * 0.9f);
  }
};

WindowFrontend::WindowFrontend() : impl_(std::make_unique<Impl>()) {}
WindowFrontend::~WindowFrontend() {
  Close();
}

bool WindowFrontend::DisplayAvailable() {
  return SdlWindow::DisplayAvailable();
}

bool WindowFrontend::Open(const WindowDef& def) {
  Impl& m = *impl_;
  if (m.open) return true;
  // SIGINT and SIGTERM are the process's own (the orderly quit): SDL installs no handler of its own.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Log::Errorf("window: SDL could not start: {}", SDL_GetError());
    return false;
  }
  m.sdlInitialised = true;
  m.renderer = std::make_unique<SceneRenderer>();
  m.imgui.PrepareFonts();  // rasterised while the window and its GL context open
  if (!m.window.Open(def.title, def.width, def.height, def.vsync, def.hidden, def.fullscreen) ||
      !m.renderer->Init(ArtFiles(def.assetsDir)) || !m.imgui.Init(m.window.Handle(), m.window.Context())) {
    Close();
    return false;
  }
  engine::ui::FontMetrics::Install(std::make_shared<ImGuiFontMetrics>(m.imgui.MeasureFont()));
  m.walker = std::make_unique<SceneWalker>(&m.renderer->Meshes());
  m.textures = std::make_unique<SpriteTextures>(ArtFiles(def.assetsDir));
  m.painter = std::make_unique<UiPainter>(m.imgui, m.textures.get());
  m.windowedSize = {def.width, def.height};
  m.captions = def.captions;
  m.pacer.Configure(m.window.VsyncOn(), def.frameCap, m.window.DisplayHz());
  m.input.SetBindings(def.keys);
  if (!def.iconFile.empty()) {
    if (const auto icon = ArtFiles(def.assetsDir).LoadImage(def.iconFile))
      m.window.SetIcon(icon->width, icon->height, icon->rgba.data());
  }
  m.input.OpenPresentControllers();
  // Without an audio device the mixer stays silent, but the backend still follows every voice so
  // the spoken cues keep their captions. The device opens after the first frame is shown (opening it
  // can take a tenth of a second where there is no sound card); voices started before then wait.
  m.mixer = std::make_shared<MixerAudio>(SoundRegistry::Game(), ArtFiles(def.assetsDir));
  m.mixer->SetPlayerVolume(def.masterVolume);
  m.audioWanted = def.audio;
  if (def.audio) m.mixer->ExpectOpen();
  m.backend = std::make_shared<MixerBackend>(m.mixer);
  m.backend->OnListenerVolume(engine::AudioListener::Volume());
  engine::AudioBackend::Install(m.backend);
  m.open = true;
  return true;
}

void WindowFrontend::Close() {
  Impl& m = *impl_;
  if (m.backend) engine::AudioBackend::Install(nullptr);
  m.backend.reset();
  if (m.mixer) m.mixer->Close();
  m.mixer.reset();
  if (m.open) engine::ui::FontMetrics::Install(nullptr);
  m.painter.reset();
  m.textures.reset();
  m.walker.reset();
  m.imgui.Shutdown();
  m.renderer.reset();  // its GL objects go before the context does
  m.window.Close();
  if (m.sdlInitialised) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  m.sdlInitialised = false;
  m.open = false;
  m.firstFrameShown = false;
}

bool WindowFrontend::Minimised() const {
  return impl_->minimised;
}

void WindowFrontend::PaceFrame() {
  impl_->pacer.Pace();
}

WindowPlacement WindowFrontend::Placement() const {
  const Impl& m = *impl_;
  return {m.window.Fullscreen(), m.windowedSize.x, m.windowedSize.y};
}

bool WindowFrontend::IsOpen() const {
  return impl_->open;
}

void WindowFrontend::Impl::HandleEvent(const SDL_Event& event, engine::World& world, engine::Input& in,
                                       bool& quit) {
  const glm::ivec2 drawable = window.DrawableSize();
  const glm::ivec2 windowSize = window.WindowSize();
  // Mouse coordinates come in window points; the UI is laid out in drawable pixels.
  const float sx =
      windowSize.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(windowSize.x) : 1.0f;
  const float sy =
      windowSize.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(windowSize.y) : 1.0f;
  const engine::Vec2 screen(static_cast<float>(drawable.x), static_cast<float>(drawable.y));
  switch (event.type) {
    case SDL_QUIT:
      quit = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised = true;
          ReportVisibility(false);
          in.TriggerAction(engine::Input::kPause);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised = false;
          ReportVisibility(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The player turned to something else: a level pauses, as it does on Esc.
          in.TriggerAction(engine::Input::kPause);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (!window.Fullscreen()) windowedSize = {event.window.data1, event.window.data2};
          break;
        default:
          break;
      }
      return;
    case SDL_MOUSEMOTION: {
      const engine::Vec2 p(static_cast<float>(event.motion.x) * sx, static_cast<float>(event.motion.y) * sy);
      in.pointerPosition = p;
      if (in.primaryHeld) {
        in.mouseX += static_cast<float>(event.motion.xrel) * 0.1f;
        in.mouseY -= static_cast<float>(event.motion.yrel) * 0.1f;
        pointer.Move(world, screen, p);
      }
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return;
      const engine::Vec2 p(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy);
      in.pointerPosition = p;
      if (event.type == SDL_MOUSEBUTTONDOWN && AdTakesPress(p, screen)) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        in.PressPrimary();
        pointer.Press(world, screen, p);
      } else {
        in.ReleasePrimary();
        pointer.Release(world, screen, p);
      }
      return;
    }
    case SDL_TEXTINPUT:
      if (pointer.Typing()) pointer.Type(event.text.text);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      if (pointer.Typing() && event.type == SDL_KEYDOWN) {
        if (key == SDLK_BACKSPACE) pointer.Backspace();
        if (key == SDLK_TAB) pointer.FocusNext(world, screen, shift);
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) pointer.Submit(world, screen);
        if (key == SDLK_ESCAPE) pointer.EndEdit();
        return;  // typing keys do not drive the bus
      }
      // Tab on a screen with a form starts editing its first field.
      if (key == SDLK_TAB && event.type == SDL_KEYDOWN && pointer.FocusNext(world, screen, shift)) return;
      if (pointer.Typing()) {
        return;
      }
      if (event.key.repeat) return;
      const std::string name = input.GameKey(event.key.keysym);
      if (!name.empty()) {
        if (event.type == SDL_KEYDOWN) {
          in.PressKey(name);
        } else {
          in.ReleaseKey(name);
        }
      }
      break;
    }
    default:
      break;
  }
  input.HandleEvent(event, pointer.Typing());
}

bool WindowFrontend::PumpQuitOnly() {
  Impl& m = *impl_;
  if (!m.open) return false;
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
      quit = true;
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11)
      m.window.ToggleFullscreen();
  }
  return !quit;
}

bool WindowFrontend::PumpEvents(engine::World& world) {
  Impl& m = *impl_;
  if (!m.open) return false;
  engine::Input& in = engine::Input::Of(world);
  in.BeginFrame();
  bool quit = false;
  SDL_Event event;
  // Minimised, the window waits for something to happen (a restore, a close) instead of drawing; the
  // wait is cut short now and then so a quit signal is seen.
  if (m.minimised && SDL_WaitEventTimeout(&event, kMinimisedWaitMs)) {
    m.imgui.ProcessEvent(event);
    m.HandleEvent(event, world, in, quit);
  }
  while (SDL_PollEvent(&event)) {
    m.imgui.ProcessEvent(event);
    m.HandleEvent(event, world, in, quit);
  }
  const ActionPresses presses = m.input.TakePresses();
  if (presses.fullscreen) m.window.ToggleFullscreen();
  if (presses.back) in.TriggerAction(engine::Input::kBack);
  if (presses.cameraView) {
    // The controller's Y is the C key for the game: one press this frame, which the driving camera
    // reads like the keyboard's.
    in.PressKey("c");
    in.ReleaseKey("c");
  }
  // The keyboard reaches the bus as keys; the controllers as the axes the vehicle controller reads.
  const DriveInput pad = m.input.PadDrive();
  in.SetAxis("Throttle", pad.throttle);
  in.SetAxis("Horizontal", pad.steer);
  in.SetAxis("Brake", pad.brake);
  if (m.driveSink) m.driveSink(m.input.Drive());
  return !quit;
}

void WindowFrontend::Impl::DrawOverlay(engine::World& world, engine::Vec2 size) {
  ImDrawList& dl = *ImGui::GetForegroundDrawList();
  AdOverlayPainter::Draw(dl, imgui, ImVec2(size.x, size.y), world.time().unscaledTime);
  if (const std::optional<std::string> notice = ProgressNotice(world.store())) DrawNotice(dl, *notice, size);
  if (!backend) return;
  backend->SetClock(world.time().unscaledTime);
  const std::string caption = captions ? backend->Caption(world.time().unscaledTime) : std::string();
  if (caption.empty()) return;
  // Spoken cues are captioned in the lower third, as subtitles.
  const float px = std::max(22.0f, size.y * 0.045f);
  ImFont* font = imgui.FontFor(px, true);
  const ImVec2 ts = font->CalcTextSizeA(px, 1e9f, 0, caption.c_str());
  const ImVec2 at((size.x - ts.x) / 2, size.y * 0.72f);
  dl.AddRectFilled(ImVec2(at.x - px * 0.6f, at.y - px * 0.3f),
                   ImVec2(at.x + ts.x + px * 0.6f, at.y + ts.y + px * 0.3f), IM_COL32(0, 0, 0, 150),
                   px * 0.4f);
  dl.AddText(font, px, at, IM_COL32(255, 255, 255, 255), caption.c_str());
}

void WindowFrontend::Render(engine::World& world) {
  Impl& m = *impl_;
  if (!m.open) return;
  const auto start = std::chrono::steady_clock::now();
  const glm::ivec2 drawable = m.window.DrawableSize();
  const engine::Vec2 size(static_cast<float>(drawable.x), static_cast<float>(drawable.y));
  engine::ui::UiScreen::Of(world).size = size;
  // The game keeps the screen awake (the splash, the levels): no screen saver while it asks.
  if (world.device().KeepScreenAwake() != m.screenAwake) {
    m.screenAwake = world.device().KeepScreenAwake();
    m.screenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
  // The ad network sizes its banners for this screen (one density step per 720 pixels of height).
  platform::ads::SimulatedAdNetwork::Instance().SetScreen(
      drawable.x, drawable.y, platform::ads::SimulatedAdNetwork::DensityFor(drawable.y));
  m.walker->Read(world, m.frame);
  m.renderer->Render(m.frame, drawable.x, drawable.y);

  m.imgui.BeginFrame();
  PointerState pointer;
  pointer.position = engine::Input::Of(world).pointerPosition;
  pointer.held = engine::Input::Of(world).primaryHeld;
  pointer.pressed = m.pointer.PressedObject();
  m.painter->Draw(*ImGui::GetBackgroundDrawList(), world, size, pointer, world.time().unscaledTime);
  m.DrawOverlay(world, size);
  m.imgui.EndFrame();

  if (!m.screenshotPath.empty()) {
    glFinish();
    m.screenshotDone = Screenshot::SaveBackBuffer(m.screenshotPath, drawable.x, drawable.y);
    m.screenshotPath.clear();
  }
  glFinish();
  m.lastRenderMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  m.window.Swap();
  if (!m.firstFrameShown) {
    m.firstFrameShown = true;
    engine::Log::Infof("window: first frame shown {:.0f} ms after the process started", ProcessAgeMs());
    if (m.audioWanted) m.mixer->Open();
  }
}

void WindowFrontend::RequestScreenshot(std::string path) {
  impl_->screenshotPath = std::move(path);
  impl_->screenshotDone = false;
}
bool WindowFrontend::ScreenshotPending() const {
  return !impl_->screenshotPath.empty();
}
bool WindowFrontend::ScreenshotDone() const {
  return impl_->screenshotDone;
}
void WindowFrontend::SetDriveSink(std::function<void(const DriveInput&)> sink) {
  impl_->driveSink = std::move(sink);
}

engine::Vec2 WindowFrontend::DrawableSize() const {
  const glm::ivec2 s = impl_->window.DrawableSize();
  return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

double WindowFrontend::LastRenderMs() const {
  return impl_->lastRenderMs;
}

}  // namespace window
