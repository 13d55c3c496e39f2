// The SDL backend's present path.
//
// Frames reach the screen through SDL's renderer: each window has a renderer (accelerated where the
// system has one, SDL's software renderer otherwise) and a streaming texture of the frame's size,
// which the renderer copies to the window at the scale of WFrameScaleRect, by nearest pixel. So a
// high-density display shows the frame at a whole-number scale for about the cost of the unscaled
// copy. Presents do not wait for the display's refresh: the game's pace is its timer.

#include "platform/sdl/sdl_present.h"

#include <cstring>

#include "platform/windows/WFrameScale.h"

namespace sdl {
namespace {

// SDL's accelerated renderer turned out to run on the processor: later windows go straight to
// the software renderer.
bool softwareOpenGl = false;

// Whether the renderer draws through OpenGL that is itself done on the processor (Mesa's llvmpipe
// and softpipe, as on a machine without a graphics chip or under Xvfb). Its present costs about
// ten times what SDL's software renderer needs for the same frame, so it counts as no acceleration.
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
    if (std::strstr(name, software)) return true;
  }
  return false;
}

// The texture, made or remade for the frame's size and filled from the copy when it is behind.
SDL_Texture* FrameTexture(View& view, const Frame& frame) {
  if (frame.pixels.empty()) return nullptr;
  if (!view.texture || view.textureWidth != frame.width || view.textureHeight != frame.height) {
    if (view.texture) SDL_DestroyTexture(view.texture);
    view.texture = SDL_CreateTexture(view.renderer, SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    view.textureWidth = view.texture ? frame.width : 0;
    view.textureHeight = view.texture ? frame.height : 0;
    view.textureCurrent = false;
    if (!view.texture) return nullptr;
    SDL_SetTextureScaleMode(view.texture, SDL_ScaleModeNearest);
  }
  if (!view.textureCurrent) {
    view.textureCurrent =
        SDL_UpdateTexture(view.texture, nullptr, frame.pixels.data(), frame.width * 4) == 0;
  }
  return view.texture;
}

}  // namespace

// SDL's accelerated renderer where the system has one, its software renderer otherwise (SDL's
// choice stands when the player names a driver in SDL_RENDER_DRIVER).
bool OpenRenderer(View& view) {
  if (!softwareOpenGl) view.renderer = SDL_CreateRenderer(view.window, -1, 0);
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (view.renderer && (!asked || !*asked) && IsSoftwareOpenGl(view.renderer)) {
    SDL_DestroyRenderer(view.renderer);
    view.renderer = nullptr;
    softwareOpenGl = true;
  }
  if (!view.renderer) view.renderer = SDL_CreateRenderer(view.window, -1, SDL_RENDERER_SOFTWARE);
  return view.renderer != nullptr;
}

void CloseRenderer(View& view) {
  if (view.texture) SDL_DestroyTexture(view.texture);
  if (view.renderer) SDL_DestroyRenderer(view.renderer);
  view.texture = nullptr;
  view.renderer = nullptr;
  view.textureWidth = view.textureHeight = 0;
  view.textureCurrent = false;
}

void CloseView(View& view) {
  CloseRenderer(view);
  if (view.window) SDL_DestroyWindow(view.window);
  view.window = nullptr;
}

void Draw(View& view, const Frame& frame) {
  if (!view.renderer) return;
  // Whatever the frame does not cover is black. Only the margins are filled: on SDL's software
  // renderer a clear of a whole full-screen output would cost as much as the frame's copy again.
  SDL_SetRenderDrawColor(view.renderer, 0, 0, 0, 255);
  SDL_Texture* texture = FrameTexture(view, frame);
  if (!texture) {
    SDL_RenderClear(view.renderer);
  } else {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(view.renderer, &width, &height);
    const WRect at = WFrameScaleRect(frame.width, frame.height, width, height);
    const int right = at.x + at.w, bottom = at.y + at.h;
    const SDL_Rect margins[] = {{0, 0, width, at.y},
                                {0, bottom, width, height - bottom},
                                {0, at.y, at.x, at.h},
                                {right, at.y, width - right, at.h}};
    for (const SDL_Rect& margin : margins) {
      if (margin.w > 0 && margin.h > 0) SDL_RenderFillRect(view.renderer, &margin);
    }
    const SDL_Rect target{at.x, at.y, at.w, at.h};
    SDL_RenderCopy(view.renderer, texture, nullptr, &target);
  }
  SDL_RenderPresent(view.renderer);
}

}  // namespace sdl
