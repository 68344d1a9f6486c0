#pragma once
// The baseline processes of the start-up bench: an SDL + OpenGL window on $DISPLAY that shows 30 frames
// and exits (status 0, or 1 when no window opens).
//   busline-bench --empty-window    clears each frame and draws nothing
//   busline-bench --one-draw-window also draws one triangle with a one-line shader, which is enough for
//                                   llvmpipe to compile shaders through LLVM (a good part of any drawing
//                                   window's memory)

inline constexpr const char* kEmptyWindowArgument = "--empty-window";
inline constexpr const char* kOneDrawWindowArgument = "--one-draw-window";

int RunEmptyWindow(bool drawOneTriangle);
