#pragma once
// GLSL 330 core sources of the window's passes: lit instanced meshes, their depth and shadow passes, sky
// gradient, rain, lamp glow.

namespace window::shaders {

// Version line and noise functions; kLitFragment and kSkyFragment follow it.
extern const char* const kNoise;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kFlatFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kRainVertex;
extern const char* const kRainFragment;
extern const char* const kGlowVertex;
extern const char* const kGlowFragment;

}  // namespace window::shaders
