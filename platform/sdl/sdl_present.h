#pragma once
// How a finished frame reaches an SDL window: the renderer chosen for it and the texture it is
// copied through. Internal to platform/sdl/.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdl {

// The last frame presented to a window, kept to show it again when the window is exposed, or in
// a view made later (a new renderer, the full-screen view).
struct Frame {
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row-major
  int width = 0, height = 0;
};

// An SDL window with the renderer and texture that show frames in it.
struct View {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  bool textureCurrent = false;  // holds the last frame presented
};

// Gives the view's window a renderer; false when none could be made. May remake the native
// window for a graphics context: call it before the window is placed or described.
bool OpenRenderer(View& view);
// Drops the renderer and its texture; the window stays.
void CloseRenderer(View& view);
// Drops the renderer, its texture and the window.
void CloseView(View& view);
// Shows `frame` in the view, scaled by WFrameScaleRect with black margins; black without a frame.
void Draw(View& view, const Frame& frame);

}  // namespace sdl
