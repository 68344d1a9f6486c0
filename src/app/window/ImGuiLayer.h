#pragma once
// Dear ImGui over the SDL window: context, SDL2 + OpenGL3 backends, and the DejaVu fonts in a few
// sizes with Latin-1, Latin Extended-A, General Punctuation and the euro sign. The UI model is drawn
// onto its background draw list; ImGui's own widgets are not used for the game's interface.

#include <array>
#include <memory>
#include <string>
#include <thread>

#include <SDL.h>
#include <imgui.h>

namespace window {

class ImGuiLayer {
 public:
  ImGuiLayer() = default;
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;
  ~ImGuiLayer();

  // Starts building the font atlas on a worker thread (rasterising eight fonts takes longer than
  // opening the window, which can go on meanwhile); Init waits for it. Without this call Init builds
  // the atlas itself.
  void PrepareFonts();
  bool Init(SDL_Window* window, SDL_GLContext context);
  void Shutdown();
  void ProcessEvent(const SDL_Event& event);
  void BeginFrame();
  void EndFrame();  // renders the draw data into the bound framebuffer

  // The font that draws size px text best (the smallest loaded size at or above it).
  ImFont* FontFor(float size, bool bold) const;
  // The regular font loaded at the largest size, for measuring.
  ImFont* MeasureFont() const { return regular_.back(); }

  static constexpr std::array<float, 4> kSizes = {16, 28, 48, 80};

 private:
  // Finds the font files (fontconfig), adds the fonts to the atlas and rasterises them; touches nothing
  // but the atlas and the file names (safe on the worker while no ImGui context exists, which
  // PrepareFonts makes sure of). False when the atlas failed.
  bool BuildFonts(ImFontAtlas& atlas);
  void JoinFonts();
  void CreateFontTexture();

  bool initialised_ = false;
  std::array<ImFont*, kSizes.size()> regular_{};
  std::array<ImFont*, kSizes.size()> bold_{};
  // The atlas the context draws with: ours, shared with the context, freed after it.
  std::unique_ptr<ImFontAtlas> atlas_;
  std::thread fontWorker_;
  bool fontsBuilt_ = false;
  std::string regularFile_, boldFile_;  // the font files BuildFonts found; empty: none
  unsigned int fontTexture_ = 0;        // GL name, ours (the backend's own font texture is not kept)
};

}  // namespace window
