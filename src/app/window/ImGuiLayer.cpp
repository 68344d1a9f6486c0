#include "app/window/ImGuiLayer.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include <fontconfig/fontconfig.h>

#include <epoxy/gl.h>

#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/Log.h"

namespace window {
namespace {

// The game's text is laid out for DejaVu Sans (installed with the game's run packages); fontconfig
// finds it wherever the system keeps it, or the nearest font it has.
constexpr const char* kRegularFont = "DejaVu Sans:style=Book:fontformat=TrueType";
constexpr const char* kBoldFont = "DejaVu Sans:bold:fontformat=TrueType";

// The file of the installed font that best matches a fontconfig pattern; empty when there is none the
// atlas can read (it reads TrueType and OpenType files only, and aborts on a file it cannot open).
std::string FontFile(const char* pattern) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return {};
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(wanted);
  const std::string ext = std::filesystem::path(file).extension().string();
  std::error_code ec;
  if ((ext != ".ttf" && ext != ".otf") || !std::filesystem::is_regular_file(file, ec)) return {};
  return file;
}

// Latin-1, Latin Extended-A, General Punctuation, the euro sign; zero ends the list.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0};

}  // namespace

ImGuiLayer::~ImGuiLayer() {
  Shutdown();
}

bool ImGuiLayer::BuildFonts(ImFontAtlas& atlas) {
  regularFile_ = FontFile(kRegularFont);
  boldFile_ = FontFile(kBoldFont);
  const bool haveRegular = !regularFile_.empty();
  const bool haveBold = !boldFile_.empty();
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    if (haveRegular) {
      regular_[i] = atlas.AddFontFromFileTTF(regularFile_.c_str(), kSizes[i], &config, kGlyphRanges);
    } else {
      ImFontConfig fallback;
      fallback.SizePixels = kSizes[i];
      regular_[i] = atlas.AddFontDefault(&fallback);
    }
    bold_[i] = haveBold ? atlas.AddFontFromFileTTF(boldFile_.c_str(), kSizes[i], &config, kGlyphRanges)
                        : regular_[i];
  }
  if (!atlas.Build()) return false;
  // The font files' bytes (one copy per size, 6 MB) are needed only to build the atlas again.
  atlas.ClearInputData();
  return true;
}

// The font texture with one channel. The GL backend would upload the atlas as RGBA: for eight fonts up
// to 80 px (a 2048 × 4096 atlas) 32 MB of pixels made from the 8 MB of coverage, and the driver's copy
// of as much. One channel read as white with the coverage as alpha draws exactly the same. The backend
// makes its shaders and buffers with a one-pixel stand-in for its texture, which goes at once.
void ImGuiLayer::CreateFontTexture() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
  unsigned int standIn = 0xffffffffu;
  atlas.TexPixelsRGBA32 = &standIn;
  atlas.TexWidth = atlas.TexHeight = 1;
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  atlas.TexPixelsRGBA32 = nullptr;
  atlas.TexWidth = width;
  atlas.TexHeight = height;

  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
  // The coverage now lives in the texture only.
  atlas.ClearTexData();
}

void ImGuiLayer::PrepareFonts() {
  if (atlas_ || initialised_) return;
  atlas_ = std::make_unique<ImFontAtlas>();
  // ImGui counts its allocations in the current context: with none alive, the atlas is the worker's
  // alone. With one alive (a second window in one process), it is built here.
  if (ImGui::GetCurrentContext() != nullptr) {
    fontsBuilt_ = BuildFonts(*atlas_);
    return;
  }
  fontWorker_ = std::thread([this] { fontsBuilt_ = BuildFonts(*atlas_); });
}

void ImGuiLayer::JoinFonts() {
  if (fontWorker_.joinable()) fontWorker_.join();
}

bool ImGuiLayer::Init(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  if (!atlas_) PrepareFonts();
  JoinFonts();
  if (regularFile_.empty())
    engine::Log::Errorf("window: no font like {} is installed; using ImGui's built-in font", kRegularFont);
  if (!fontsBuilt_) engine::Log::Error("window: the font atlas could not be built");
  ImGui::CreateContext(atlas_.get());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    engine::Log::Error("window: the ImGui backends failed to start");
    ImGui::DestroyContext();
    atlas_.reset();
    return false;
  }
  CreateFontTexture();
  initialised_ = true;
  return true;
}

void ImGuiLayer::Shutdown() {
  JoinFonts();
  if (initialised_) {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    fontTexture_ = 0;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    initialised_ = false;
  }
  // The context shared the atlas; it goes after the context.
  atlas_.reset();
  regular_.fill(nullptr);
  bold_.fill(nullptr);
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
