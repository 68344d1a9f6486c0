#include "app/window/ImGuiLayer.h"

#include <filesystem>

#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/Log.h"

namespace window {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Latin-1, Latin Extended-A, General Punctuation, the euro sign; zero ends the list.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0};

}  // namespace

ImGuiLayer::~ImGuiLayer() {
  Shutdown();
}

bool ImGuiLayer::Init(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  // The library aborts on a missing font file, so only existing files are handed to it.
  const bool haveRegular = std::filesystem::exists(kRegularFont);
  const bool haveBold = std::filesystem::exists(kBoldFont);
  if (!haveRegular)
    engine::Log::Errorf("window: font {} is missing; using ImGui's built-in font", kRegularFont);
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    if (haveRegular) {
      regular_[i] = io.Fonts->AddFontFromFileTTF(kRegularFont, kSizes[i], &config, kGlyphRanges);
    } else {
      ImFontConfig fallback;
      fallback.SizePixels = kSizes[i];
      regular_[i] = io.Fonts->AddFontDefault(&fallback);
    }
    bold_[i] =
        haveBold ? io.Fonts->AddFontFromFileTTF(kBoldFont, kSizes[i], &config, kGlyphRanges) : regular_[i];
  }
  if (!io.Fonts->Build()) {
    engine::Log::Error("window: the font atlas could not be built");
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    engine::Log::Error("window: the ImGui backends failed to start");
    ImGui::DestroyContext();
    return false;
  }
  initialised_ = true;
  return true;
}

void ImGuiLayer::Shutdown() {
  if (!initialised_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  initialised_ = false;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  if (initialised_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::BeginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* ImGuiLayer::FontFor(float size, bool bold) const {
  const auto& fonts = bold ? bold_ : regular_;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    if (kSizes[i] >= size) return fonts[i];
  }
  return fonts.back();
}

}  // namespace window
