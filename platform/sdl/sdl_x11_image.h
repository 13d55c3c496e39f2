#pragma once
// A window's picture in memory shared with the X server, sent without waiting for the server.
// Internal to platform/sdl/.
//
// SDL's own window surface on X11 is such an image too, but after each send SDL waits until the
// server has drawn it: a round trip on SDL's connection, inside the present. Here the images have
// a connection of their own to the same server. A send queues the drawing requests, asking to be
// told when the server has read the image (MIT-SHM's completion event), and returns; the requests
// leave when the message loop next waits (FlushX11Sends), as a window system client's output
// does. The server, woken then, runs while this program sleeps, not in the middle of its work:
// the system hands a process woken through a local socket the waker's processor. An image is
// written again only once the server is done with everything sent of it: a tick later it long has,
// and the news is already in; if not, a round trip on this connection waits for it. So the window
// never shows a picture half written, and the loop never waits for the server's drawing.
//
// Errors on this connection (a window destroyed before its drawing arrived) come as events like
// any other and are dropped: they never reach Xlib's error handler, which would end the program.

#include <SDL.h>

#include <cstdint>
#include <memory>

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

  // An SDL surface over the image at the window's size, to write: the server is done with what
  // was sent of it. Made anew, at a new address, when the window's size changes; null if the
  // image cannot be had at that size.
  SDL_Surface* Surface();
  // The surface as it stands, to read: no wait, no new image. Null when there is none.
  SDL_Surface* Current() const { return surface_; }
  // Draws these rectangles of the surface (surface coordinates) at the same places in the window,
  // without waiting for the server: queued until FlushX11Sends.
  void Send(const SDL_Rect* rects, int count);

 private:
  X11Image() = default;
  bool Make(int width, int height);
  void Drop();

  SDL_Window* window_ = nullptr;
  std::uint32_t xwindow_ = 0, gc_ = 0;
  std::uint32_t segment_ = 0;  // the server's name for the shared memory, 0 for none
  void* memory_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::uint32_t lastSend_ = 0;  // the sequence number of the last drawing request
  bool sending_ = false;        // the server may still be reading the image
};

// Sends the requests of the sends so far to the server: before the message loop waits.
void FlushX11Sends();

// Waits until the X server has drawn everything the images sent (a round trip): for tests that
// read the window back through another connection.
void FinishX11Sends();

}  // namespace sdl
