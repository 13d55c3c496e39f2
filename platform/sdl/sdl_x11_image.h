#pragma once
// A window's picture in memory shared with the X server, sent without waiting for the server.
// Internal to platform/sdl/.
//
// SDL's own window surface on X11 is such an image too, but after each send SDL waits until the
// server has drawn it: a round trip on SDL's connection, inside the present. Here the images have
// a connection of their own to the same server. A send queues the drawing requests and a request
// whose answer tells that the server has handled them (a fence), and returns; the requests leave
// when the message loop next waits (FlushX11Sends), as a window system client's output does. The
// server, woken then, runs while this program sleeps, not in the middle of its work: the system
// hands a process woken through a local socket the waker's processor. An image is written again
// only once the server is done with everything sent of it: a tick later it long has, and the
// fence's answer is already in; if not, the image waits for it. So the window never shows a
// picture half written, and the loop never waits for the server's drawing.
//
// An image is of one of two kinds. A window image has the window's size and is drawn at the same
// places. A frame image has the frame's size and is drawn scaled by a whole number by the server
// itself (the RENDER extension's nearest-pixel transform, from a pixmap over the same shared
// memory): in a full-screen view the program then writes and the server reads the frame's pixels
// once, not the scaled picture's four times as many. Frame images need a server that offers both.
//
// Errors on this connection (a window destroyed before its drawing arrived) come as events like
// any other and are dropped: they never reach Xlib's error handler, which would end the program.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/graphics/WResource.h"

namespace sdl {

class X11Image {
 public:
  // The image for `window`, or null where none can be had: not X11, no MIT-SHM (a server on
  // another machine), a window whose pixels are not 0x00RRGGBB in 32 bits, or any failure. The
  // caller then uses SDL's window surface.
  static std::unique_ptr<X11Image> Open(SDL_Window* window);
  ~X11Image();
  X11Image(const X11Image&) = delete;
  X11Image& operator=(const X11Image&) = delete;

  // A window image at the window's size, to write: the server is done with what was sent of it.
  // Made anew, at a new address, when the size or the kind changes; null if it cannot be had.
  SDL_Surface* Surface();
  // Draws these rectangles of the window image (its coordinates) at the same places in the
  // window, without waiting for the server: queued until FlushX11Sends.
  void Send(const SDL_Rect* rects, int count);

  // Whether the server can draw a frame image scaled (see above).
  bool ScalesFrames() const { return windowPicture_ != 0; }
  // A frame image of this size, to write, as Surface() is; null if it cannot be had.
  SDL_Surface* FrameSurface(int width, int height);
  // Draws these rectangles of the frame image (frame coordinates) at `scale` times their size,
  // the frame's corner at `at` in the window, without waiting for the server.
  void SendScaled(const WRect* rects, int count, int scale, int atX, int atY);
  // Fills these rectangles of the window black, without waiting for the server.
  void FillBlack(const SDL_Rect* rects, int count);

  // The image of either kind as it stands, to read: no wait, no new image. Null when there is none.
  SDL_Surface* Current() const { return surface_; }
  // Whether the image as it stands is a window image, or a frame image, of this size: whether
  // Surface() or FrameSurface() would give it rather than a new one.
  bool IsWindowImage(int width, int height) const { return Is(Kind::kWindow, width, height); }
  bool IsFrameImage(int width, int height) const { return Is(Kind::kFrame, width, height); }

 private:
  enum class Kind { kWindow, kFrame };

  X11Image() = default;
  bool Is(Kind kind, int width, int height) const {
    return surface_ && kind_ == kind && surface_->w == width && surface_->h == height;
  }
  SDL_Surface* Writable(Kind kind, int width, int height);
  bool Make(Kind kind, int width, int height);
  void Drop();
  void Fence();

  SDL_Window* window_ = nullptr;
  std::uint32_t xwindow_ = 0, gc_ = 0;
  std::uint32_t windowPicture_ = 0;  // RENDER's picture of the window, 0 without frame images
  std::uint32_t framePicture_ = 0;   // and of the frame image's pixmap
  int pictureScale_ = 0;             // the scale the frame picture's transform is set for
  Kind kind_ = Kind::kWindow;
  std::uint32_t segment_ = 0;        // the server's name for the shared memory, 0 for none
  std::uint32_t pixmap_ = 0;         // the frame image's pixmap
  void* memory_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::uint32_t fence_ = 0;  // the sequence number of the fence after the last send, 0 for none
};

// Sends the requests of the sends so far to the server: before the message loop waits.
void FlushX11Sends();

// Waits until the X server has drawn everything the images sent (a round trip): for tests that
// read the window back through another connection.
void FinishX11Sends();

}  // namespace sdl
