#pragma once
// How a finished frame reaches an SDL window. Internal to platform/sdl/.
//
// A frame is handed over (copied) when the portable code repaints a window, and shown when the
// message loop next finds no event waiting, before it waits: so the game step pays for the copy
// alone, and the window system paints while the loop waits for the next expiry.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/WResource.h"
#include "platform/sdl/sdl_x11_image.h"

namespace sdl {

struct View;

// The last frame handed over to a window. It is kept after it is shown, to show it again when the
// window is exposed, or in a view made later (a new renderer, the full-screen view).
struct Frame {
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row-major
  int width = 0, height = 0;
  std::uint64_t number = 0;  // counts the frames handed over to the window, from 1
  bool waiting = false;      // handed over and not shown yet
  // Where the frame went straight into a view's own surface at scale 1 (its one copy), that
  // view and that surface; `pixels` is then behind until TakeBack.
  const View* inSurfaceOf = nullptr;
  SDL_Surface* heldSurface = nullptr;
  bool pixelsHeld = false;  // `pixels` hold the frame whole (an unchanged rectangle included)
  // Where this frame differs from the one numbered `changesFrom`, in 16 x 16 tiles of frame
  // pixels (WFrameChangedTiles); `changesFrom` 0 when not known.
  std::vector<WRect> changes;
  std::uint64_t changesFrom = 0;
  // A frame handed over with a hold on its pixels, not copied yet: it is copied when it is shown,
  // or before anything else needs it (Settle).
  const std::uint32_t* pending = nullptr;
  std::shared_ptr<const void> pendingHold;
};

// An SDL window and what shows frames in it: either a renderer with a streaming texture (where
// the system has a graphics chip, or SDL_RENDER_DRIVER names one), or the window's own surface,
// written to by our own whole-number scaling (no OpenGL). On X11 that surface is our own image
// shared with the server (X11Image), sent without waiting; elsewhere it is SDL's window surface.
struct View {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  std::uint64_t textureFrame = 0;  // the number of the frame the texture holds, 0 for none
  bool ownSurface = false;      // frames go into the window's surface, not through a renderer
  std::unique_ptr<X11Image> image;  // that surface on X11, null for SDL's own
  // The surface whose margins are drawn (they are drawn again when it changes), and its size.
  SDL_Surface* marginsDrawnOn = nullptr;
  int surfaceWidth = 0, surfaceHeight = 0;
  // The number of the frame that surface (and the window system's copy of it) holds whole, 0 for
  // none: the next frame's changes alone are then drawn and sent.
  std::uint64_t drawnFrame = 0;
};

// Chooses how the view's window shows frames; false when nothing could be had. A renderer may
// remake the native window for a graphics context: call it before the window is placed or
// described to the window manager.
bool OpenRenderer(View& view);
// Drops the renderer and its texture (or forgets the surface); the window stays.
void CloseRenderer(View& view);
// Drops the renderer, its texture and the window.
void CloseView(View& view);
// The step's part: takes a finished frame, waiting to be shown in `view`. With a `hold` on the
// pixels (backend::Present's), it keeps them to copy when the frame is shown; without one, it
// copies them now. `changed` (backend::Present's): only those rectangles are copied where the
// destination holds the frame before.
void HandOver(View& view, Frame& frame, const std::uint32_t* pixels, int width, int height,
              const std::vector<WRect>* changed, std::shared_ptr<const void> hold = nullptr);
// Copies a frame handed over with a hold: straight into the view's own surface where it goes
// there unscaled (`view` may be null: never), otherwise into `frame`'s pixels.
void Settle(View* view, Frame& frame);
// Brings `frame`'s pixels up to date from the surface that holds it, before that surface changes
// or goes (a resize, a view closed) or another view needs them.
void TakeBack(Frame& frame);
// Shows `frame` in the view at the scale of WFrameScaleRect, on black; black without a frame.
// `whole`: the margins too (a new or exposed view); otherwise only the frame's rectangle goes to
// the window system where the view allows it.
void Draw(View& view, Frame& frame, bool whole);
}  // namespace sdl
