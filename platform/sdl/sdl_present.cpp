// The SDL backend's present path.
//
// Showing a frame costs the game step nothing but the bookkeeping: the step hands the frame over
// (HandOver) with a hold on its pixels (WBitmap::PixelsHold: the bitmap's next write goes to a
// copy while it lasts) and returns; the frame is copied and shown when the message loop next
// finds no event waiting, before it waits (sdl_windows.cpp, ShowWaitingFrames). Pixels handed
// over without a hold are copied at once. A frame handed over while the one before still waits
// shows that one first, so every frame is shown whole, once and in order. A show that takes longer
// than the tick interval delays the next step, which the loop then runs at once: it never runs two
// steps without a show between them.
//
// Only what changed travels. The portable code says which rectangles changed since the frame
// before (WBitmap::ChangesSince); where the destination holds that frame (the window's surface,
// or the copy kept here) only those are copied, in 16 x 16 tiles (WFrameChangedTiles), and only
// those are sent to the window system, which holds the frame before as well.
//
// Where the system has a graphics chip, frames go through SDL's accelerated renderer: a streaming
// texture of the frame's size, copied to the window at the scale of WFrameScaleRect by nearest
// pixel. Where it has none (no DRM render node), or the accelerated renderer turns out to be
// OpenGL done on the processor (Mesa's llvmpipe), no renderer is made at all and no OpenGL driver
// is loaded: the frame is written into the window's own surface, and only the frame's rectangle,
// or its changes, is sent each time; the black margins are drawn when the surface is new or the
// window is exposed. On X11 that surface is our own image shared with the server and sent without
// waiting for it (sdl_x11_image.h); where the server offers RENDER, a frame shown larger than its
// size goes into a frame-sized image that the server scales itself. Elsewhere it is SDL's window
// surface, and the frame is scaled by our own row replication, which measures cheaper than SDL's
// software renderer's scaled copy (bench/present_bench.cpp).
// SDL_RENDER_DRIVER, when set, chooses a renderer by name and is obeyed.
//
// Presents do not wait for the display's refresh: the game's pace is its timer.
//
// SORAKAGE_PRESENT_LOG=FILE writes a line for every frame handed over ("frame N T") and every
// frame shown after it ("show N T0 T1"), times in microseconds of the program's clock: the
// benchmarks' and window tests' view of the loop. Unset, it costs one test of a flag.

#include "platform/sdl/sdl_present.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/backend/time.h"
#include "platform/windows/WFrameScale.h"

namespace sdl {
namespace {

// SDL's accelerated renderer turned out to run on the processor: later windows go straight to
// their own surfaces.
bool softwareOpenGl = false;

// Whether the system offers a graphics chip to render with. On Linux a chip's driver gives it a
// DRM render node; without one, every OpenGL there is would run on the processor. Elsewhere the
// question is left to SDL's renderer, as before.
bool HasGraphicsChip() {
#if defined(__linux__)
  static const bool found = [] {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
      if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
  }();
  return found;
#else
  return true;
#endif
}

// Whether the renderer draws through OpenGL that is itself done on the processor (Mesa's llvmpipe
// and softpipe). Its present costs about ten times a write into the window's surface.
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

// The present log, opened on first use when SORAKAGE_PRESENT_LOG names a file.
std::FILE* PresentLog() {
  static std::FILE* const log = [] {
    const char* path = std::getenv("SORAKAGE_PRESENT_LOG");
    return path && *path ? std::fopen(path, "w") : nullptr;
  }();
  return log;
}

// The four margins around a frame shown at `at` in an output of `width` x `height`: above, below,
// left and right of it (some empty).
std::array<SDL_Rect, 4> Margins(const WRect& at, int width, int height) {
  const int right = at.x + at.w, bottom = at.y + at.h;
  return {SDL_Rect{0, 0, width, at.y}, SDL_Rect{0, bottom, width, height - bottom},
          SDL_Rect{0, at.y, at.x, at.h}, SDL_Rect{right, at.y, width - right, at.h}};
}

// The texture, made or remade for the frame's size and filled from the frame when it is behind.
SDL_Texture* FrameTexture(View& view, const Frame& frame) {
  if (frame.pixels.empty()) return nullptr;
  if (!view.texture || view.textureWidth != frame.width || view.textureHeight != frame.height) {
    if (view.texture) SDL_DestroyTexture(view.texture);
    view.texture = SDL_CreateTexture(view.renderer, SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    view.textureWidth = view.texture ? frame.width : 0;
    view.textureHeight = view.texture ? frame.height : 0;
    view.textureFrame = 0;
    if (!view.texture) return nullptr;
    SDL_SetTextureScaleMode(view.texture, SDL_ScaleModeNearest);
  }
  if (view.textureFrame != frame.number &&
      SDL_UpdateTexture(view.texture, nullptr, frame.pixels.data(), frame.width * 4) == 0) {
    view.textureFrame = frame.number;
  }
  return view.texture;
}

void DrawWithRenderer(View& view, const Frame& frame) {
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
    for (const SDL_Rect& margin : Margins(at, width, height)) {
      if (margin.w > 0 && margin.h > 0) SDL_RenderFillRect(view.renderer, &margin);
    }
    const SDL_Rect target{at.x, at.y, at.w, at.h};
    SDL_RenderCopy(view.renderer, texture, nullptr, &target);
  }
  SDL_RenderPresent(view.renderer);
}

// The view's own surface, to write: the window system is done with what was sent of it.
SDL_Surface* WritableSurface(View& view) {
  return view.image ? view.image->Surface() : SDL_GetWindowSurface(view.window);
}

// The view's own surface as it stands, to read.
SDL_Surface* ReadableSurface(const View& view) {
  return view.image ? view.image->Current() : SDL_GetWindowSurface(view.window);
}

// Sends these rectangles of the view's own surface to the window system.
void SendSurface(View& view, const SDL_Rect* rects, int count) {
  if (view.image) {
    view.image->Send(rects, count);
  } else {
    SDL_UpdateWindowSurfaceRects(view.window, rects, count);
  }
}

void SendWholeSurface(View& view, const SDL_Surface* surface) {
  const SDL_Rect all{0, 0, surface->w, surface->h};
  SendSurface(view, &all, 1);
}

// Whether the X server itself scales this view's frames of this size: the view's window differs
// from the frame in size and holds it at least once.
bool ServerScales(const View& view, int width, int height) {
  if (!view.image || !view.image->ScalesFrames() || width <= 0 || height <= 0) return false;
  int outWidth = 0, outHeight = 0;
  SDL_GetWindowSize(view.window, &outWidth, &outHeight);
  return (outWidth != width || outHeight != height) &&
         WFrameScaleRect(width, height, outWidth, outHeight).w >= width;
}

// Whether the view's image, where it has one of its own, is already the one a frame of this size
// is shown from: not made anew by the next write. A window resized by others (a window manager,
// the full-screen view's display) needs another; the frame is taken back from the old one first.
bool ImageReady(const View& view, int width, int height) {
  if (!view.image) return true;
  if (ServerScales(view, width, height)) return view.image->IsFrameImage(width, height);
  int outWidth = 0, outHeight = 0;
  SDL_GetWindowSize(view.window, &outWidth, &outHeight);
  return view.image->IsWindowImage(outWidth, outHeight);
}

// The view's own surface when a frame of this size goes into it unscaled and pixel for pixel: the
// window's at its own size on the software path, or the frame image the X server scales.
SDL_Surface* UnscaledSurface(View& view, int width, int height) {
  if (!view.ownSurface) return nullptr;
  if (ServerScales(view, width, height)) return view.image->FrameSurface(width, height);
  SDL_Surface* surface = WritableSurface(view);
  const bool fits = surface && surface->w == width && surface->h == height &&
                    !SDL_MUSTLOCK(surface) && surface->format->format == SDL_PIXELFORMAT_RGB888;
  return fits ? surface : nullptr;
}

// Copies `count` pixels into a window's surface, which the window system reads next and this
// program does not: on x86-64 with stores that pass the cache by, so that the copy does not push
// the frame the next step draws on out of it.
void CopyOut(std::uint32_t* to, const std::uint32_t* from, int count) {
#if defined(__SSE2__)
  for (; count > 0 && reinterpret_cast<std::uintptr_t>(to) % 16 != 0; --count) *to++ = *from++;
  for (; count >= 4; count -= 4, to += 4, from += 4) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(to),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
  }
  for (; count > 0; --count) *to++ = *from++;
#else
  std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof *to);
#endif
}

// Copies the rectangles `rects` of a `width`-pixel-wide frame into `out` (rows `outPitch` apart)
// at the same places: into a window's surface (`surface`, with CopyOut) or into memory of our own.
void CopyRects(const std::uint32_t* frame, int width, std::span<const WRect> rects,
               std::uint32_t* out, std::ptrdiff_t outPitch, bool surface) {
  for (const WRect& rect : rects) {
    const std::uint32_t* from = frame + static_cast<std::ptrdiff_t>(rect.y) * width + rect.x;
    std::uint32_t* to = out + rect.y * outPitch + rect.x;
    for (int y = 0; y < rect.h; ++y, from += width, to += outPitch) {
      if (surface) {
        CopyOut(to, from, rect.w);
      } else {
        std::memcpy(to, from, static_cast<std::size_t>(rect.w) * sizeof *to);
      }
    }
  }
#if defined(__SSE2__)
  if (surface) _mm_sfence();  // all of it in memory before the window system is told to read it
#endif
}

// Into the frame image that the X server scales into the window: the frame's changes, or all of it
// and the margins, sent as they are.
bool DrawScaledByServer(View& view, Frame& frame, bool whole) {
  SDL_Surface* surface = view.image->FrameSurface(frame.width, frame.height);
  if (!surface) return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(view.window, &width, &height);
  if (surface != view.marginsDrawnOn || width != view.surfaceWidth || height != view.surfaceHeight) {
    whole = true;
  }
  const WRect all{0, 0, frame.width, frame.height};
  if (frame.inSurfaceOf != &view || frame.heldSurface != surface) {
    // Drawn before in another view or surface: the frame's pixels (taken back) go in whole.
    if (frame.pixels.empty()) return false;
    CopyRects(frame.pixels.data(), frame.width, std::span<const WRect>(&all, 1),
              static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, true);
    frame.inSurfaceOf = &view;
    frame.heldSurface = surface;
    frame.pixelsHeld = false;
  }
  const WRect at = WFrameScaleRect(frame.width, frame.height, width, height);
  const int scale = at.w / frame.width;
  if (whole) {
    const std::array<SDL_Rect, 4> margins = Margins(at, width, height);
    view.image->FillBlack(margins.data(), static_cast<int>(margins.size()));
    view.image->SendScaled(&all, 1, scale, at.x, at.y);
  } else if (frame.changesFrom != 0 && view.drawnFrame == frame.changesFrom) {
    // The window shows the frame before: only what changed since.
    view.image->SendScaled(frame.changes.data(), static_cast<int>(frame.changes.size()), scale,
                           at.x, at.y);
  } else {
    view.image->SendScaled(&all, 1, scale, at.x, at.y);
  }
  view.marginsDrawnOn = surface;
  view.surfaceWidth = width;
  view.surfaceHeight = height;
  view.drawnFrame = frame.number;
  return true;
}

// Into the window's own surface: the frame's rectangle written at a whole scale and sent alone,
// the margins only when the surface is new or `whole` asks for them. Where the surface holds the
// frame before this one, only the rectangles that changed are written and sent.
void DrawOnSurface(View& view, Frame& frame, bool whole) {
  const bool aFrame = !frame.pixels.empty() || frame.inSurfaceOf == &view;
  if (aFrame && ServerScales(view, frame.width, frame.height) &&
      DrawScaledByServer(view, frame, whole)) {
    return;
  }
  SDL_Surface* surface = WritableSurface(view);
  if (!surface) return;
  if (surface != view.marginsDrawnOn || surface->w != view.surfaceWidth ||
      surface->h != view.surfaceHeight) {
    whole = true;
  }
  WRect at = WFrameScaleRect(frame.width, frame.height, surface->w, surface->h);
  const int scale = frame.width > 0 ? at.w / frame.width : 0;
  // The surface's pixels in the frame's own layout (X11's 24-bit visuals), or a conversion (a
  // surface with alpha, which the frame's zero top byte would make transparent, among others).
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  const bool held = frame.inSurfaceOf == &view;  // handed over into this very surface
  if (!held && (frame.pixels.empty() || scale < 1 || !direct)) {
    // No frame, an output smaller than the frame, or a surface of another layout: SDL's own
    // scaled and converting copy, on black.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (!frame.pixels.empty() && at.w > 0) {
      SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<std::uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32,
          frame.width * 4, SDL_PIXELFORMAT_RGB888);
      if (source) {
        SDL_Rect target{at.x, at.y, at.w, at.h};
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(source, nullptr, surface, &target);
        SDL_FreeSurface(source);
      }
    }
    view.marginsDrawnOn = nullptr;  // drawn whole every time on this path
    view.drawnFrame = 0;
    SendWholeSurface(view, surface);
    return;
  }
  const bool changesOnly = !whole && frame.changesFrom != 0 && view.drawnFrame == frame.changesFrom;
  const WRect all{0, 0, frame.width, frame.height};
  const std::span<const WRect> rects = changesOnly ? std::span<const WRect>(frame.changes)
                                                   : std::span<const WRect>(&all, 1);
  if (!held) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const std::ptrdiff_t pitch = surface->pitch / 4;
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (const WRect& rect : rects) {
      WFrameScaleCopy(frame.pixels.data() + static_cast<std::ptrdiff_t>(rect.y) * frame.width + rect.x,
                      frame.width, rect.w, rect.h, scale,
                      pixels + (at.y + rect.y * scale) * pitch + at.x + rect.x * scale, pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  if (whole) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    for (const SDL_Rect& margin : Margins(at, surface->w, surface->h)) {
      if (margin.w > 0 && margin.h > 0) SDL_FillRect(surface, &margin, black);
    }
    SendWholeSurface(view, surface);
  } else {
    std::vector<SDL_Rect> sent;
    sent.reserve(rects.size());
    for (const WRect& rect : rects) {
      sent.push_back(SDL_Rect{at.x + rect.x * scale, at.y + rect.y * scale, rect.w * scale,
                              rect.h * scale});
    }
    // Nothing changed: the window system already shows this frame.
    if (!sent.empty()) {
      SendSurface(view, sent.data(), static_cast<int>(sent.size()));
    }
  }
  view.marginsDrawnOn = surface;
  view.surfaceWidth = surface->w;
  view.surfaceHeight = surface->h;
  view.drawnFrame = frame.number;
}

}  // namespace

bool OpenRenderer(View& view) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool named = asked && *asked;
  if (named || (HasGraphicsChip() && !softwareOpenGl)) {
    view.renderer = SDL_CreateRenderer(view.window, -1, 0);
    if (view.renderer && !named && IsSoftwareOpenGl(view.renderer)) {
      SDL_DestroyRenderer(view.renderer);
      view.renderer = nullptr;
      softwareOpenGl = true;
    }
    if (view.renderer) return true;
    if (named) {
      view.renderer = SDL_CreateRenderer(view.window, -1, SDL_RENDERER_SOFTWARE);
      return view.renderer != nullptr;
    }
  }
  view.image = X11Image::Open(view.window);
  view.ownSurface = view.image || SDL_GetWindowSurface(view.window) != nullptr;
  if (view.ownSurface) return true;
  view.renderer = SDL_CreateRenderer(view.window, -1, SDL_RENDERER_SOFTWARE);
  return view.renderer != nullptr;
}

void CloseRenderer(View& view) {
  if (view.texture) SDL_DestroyTexture(view.texture);
  if (view.renderer) SDL_DestroyRenderer(view.renderer);
  view.texture = nullptr;
  view.renderer = nullptr;
  view.textureWidth = view.textureHeight = 0;
  view.textureFrame = 0;
  view.ownSurface = false;
  view.image.reset();
  view.marginsDrawnOn = nullptr;
  view.drawnFrame = 0;
}

void CloseView(View& view) {
  CloseRenderer(view);
  if (view.window) SDL_DestroyWindow(view.window);
  view.window = nullptr;
}

namespace {

// Brings `frame`'s pixels up to date from the surface that holds the frame.
void TakeBackFromSurface(Frame& frame) {
  if (!frame.inSurfaceOf) return;
  SDL_Surface* surface = ReadableSurface(*frame.inSurfaceOf);
  frame.inSurfaceOf = nullptr;
  const std::size_t count = static_cast<std::size_t>(frame.width) * frame.height;
  frame.pixels.assign(count, 0);
  frame.pixelsHeld = surface && surface == frame.heldSurface && surface->w == frame.width &&
                     surface->h == frame.height;
  frame.heldSurface = nullptr;
  if (!frame.pixelsHeld) return;
  for (int y = 0; y < frame.height; ++y) {
    std::memcpy(frame.pixels.data() + static_cast<std::size_t>(y) * frame.width,
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                frame.width * sizeof(std::uint32_t));
  }
}

}  // namespace

void HandOver(View& view, Frame& frame, const std::uint32_t* pixels, int width, int height,
              const std::vector<WRect>* changed, std::shared_ptr<const void> hold) {
  Settle(&view, frame);  // a frame before, not shown (backend::Present shows it first)
  // The changes count from the frame before, as long as it was shown (it always is: a frame
  // still waiting is shown before the next one is handed over).
  const bool known = changed && frame.number != 0 && !frame.waiting && frame.width == width &&
                     frame.height == height;
  if (known) {
    frame.changes = WFrameChangedTiles(*changed, width, height);
  } else {
    frame.changes.clear();
  }
  frame.changesFrom = known ? frame.number : 0;
  frame.pending = pixels;
  frame.pendingHold = std::move(hold);
  frame.width = width;
  frame.height = height;
  ++frame.number;
  frame.waiting = true;
  if (std::FILE* log = PresentLog()) {
    std::fprintf(log, "frame %llu %lld\n", static_cast<unsigned long long>(frame.number),
                 static_cast<long long>(backend::NowMicros()));
  }
  // Pixels without a hold may change as soon as this returns.
  if (!frame.pendingHold) Settle(&view, frame);
}

void Settle(View* view, Frame& frame) {
  if (!frame.pending) return;
  const std::uint32_t* pixels = frame.pending;
  const int width = frame.width, height = frame.height;
  const bool known = frame.changesFrom != 0;
  const WRect all{0, 0, width, height};
  const std::span<const WRect> changes(frame.changes), whole(&all, 1);
  if (SDL_Surface* surface = view ? UnscaledSurface(*view, width, height) : nullptr) {
    // The window's surface holds the frame shown before (sent and done with: the window system
    // has copied it), so it can take the next one: where it holds the frame before this one, only
    // its changes.
    const bool onLast = known && frame.inSurfaceOf == view && frame.heldSurface == surface;
    CopyRects(pixels, width, onLast ? changes : whole, static_cast<std::uint32_t*>(surface->pixels),
              surface->pitch / 4, true);
    frame.inSurfaceOf = view;
    frame.heldSurface = surface;
    frame.pixelsHeld = false;
  } else {
    if (known) TakeBackFromSurface(frame);  // the frame before, the same size, to change
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const bool onLast = known && frame.pixelsHeld && !frame.inSurfaceOf && frame.pixels.size() == count;
    frame.pixels.resize(count);
    CopyRects(pixels, width, onLast ? changes : whole, frame.pixels.data(), width, false);
    frame.inSurfaceOf = nullptr;
    frame.heldSurface = nullptr;
    frame.pixelsHeld = true;
  }
  frame.pending = nullptr;
  frame.pendingHold.reset();
}

void TakeBack(Frame& frame) {
  if (frame.pending) {
    Settle(nullptr, frame);
    return;
  }
  TakeBackFromSurface(frame);
}

void Draw(View& view, Frame& frame, bool whole) {
  if (!view.window) return;
  std::FILE* log = frame.waiting ? PresentLog() : nullptr;
  const std::int64_t start = log ? backend::NowMicros() : 0;
  Settle(&view, frame);
  if (frame.inSurfaceOf != &view || !ImageReady(view, frame.width, frame.height)) TakeBack(frame);
  if (view.renderer) {
    DrawWithRenderer(view, frame);
  } else if (view.ownSurface) {
    DrawOnSurface(view, frame, whole);
  }
  if (log) {
    std::fprintf(log, "show %llu %lld %lld\n", static_cast<unsigned long long>(frame.number),
                 static_cast<long long>(start), static_cast<long long>(backend::NowMicros()));
    std::fflush(log);
  }
  frame.waiting = false;
}

}  // namespace sdl
