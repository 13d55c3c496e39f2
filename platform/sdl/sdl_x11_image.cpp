// A window's picture in memory shared with the X server (see sdl_x11_image.h).

#include "platform/sdl/sdl_x11_image.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The images' own connection to the X server, opened with the first image and kept.
struct Server {
  xcb_connection_t* connection = nullptr;
  // Every request up to this sequence number has been handled by the server.
  std::uint32_t handledThrough = 0;
  bool unflushed = false;  // requests wait in the connection's buffer
};

// Whether sequence number `a` comes after `b`, across the numbers' wrap.
bool After(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; }

// The connection to the server SDL's `display` is connected to; null when it cannot be had.
Server* TheServer(Display* display) {
  static Server server;
  static bool tried = false;
  if (!tried) {
    tried = true;
    xcb_connection_t* connection = xcb_connect(DisplayString(display), nullptr);
    const xcb_query_extension_reply_t* shm =
        xcb_connection_has_error(connection) ? nullptr : xcb_get_extension_data(connection, &xcb_shm_id);
    if (shm && shm->present) {
      server.connection = connection;
    } else {
      xcb_disconnect(connection);
    }
  }
  return server.connection ? &server : nullptr;
}

// Takes in what the server has sent. Every event, a completion or an error, tells that the
// server has handled the request it answers and every request before it.
void Drain(Server& server) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(server.connection)) {
    if (After(event->full_sequence, server.handledThrough)) server.handledThrough = event->full_sequence;
    std::free(event);
  }
}

// Waits until the server has handled every request sent so far.
void RoundTrip(Server& server) {
  const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(server.connection);
  std::free(xcb_get_input_focus_reply(server.connection, cookie, nullptr));
  server.handledThrough = cookie.sequence;
  Drain(server);
}

Server* current = nullptr;  // the server of the images made so far

// Whether `visual` of the screens of `setup` is 24-bit colour with 0x00RRGGBB pixels in 32 bits,
// in this machine's byte order: the layout of our frames and of SDL_PIXELFORMAT_RGB888. SDL makes
// its windows in a DirectColor visual where the server has one, with a colour map that passes
// every value through, so such a window shows the pixels as a TrueColor one does.
bool FramesFit(const xcb_setup_t* setup, xcb_visualid_t visual) {
  const std::uint8_t order =
      SDL_BYTEORDER == SDL_LIL_ENDIAN ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
  if (setup->image_byte_order != order) return false;
  bool pixels32 = false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
       xcb_format_next(&formats)) {
    if (formats.data->depth == 24) pixels32 = formats.data->bits_per_pixel == 32;
  }
  if (!pixels32) return false;
  for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
         xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
           xcb_visualtype_next(&visuals)) {
        const xcb_visualtype_t& type = *visuals.data;
        if (type.visual_id != visual) continue;
        const bool colour = type._class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                            type._class == XCB_VISUAL_CLASS_DIRECT_COLOR;
        return depths.data->depth == 24 && colour &&
               type.red_mask == 0xFF0000 && type.green_mask == 0x00FF00 &&
               type.blue_mask == 0x0000FF;
      }
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<X11Image> X11Image::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  Server* server = TheServer(info.info.x11.display);
  if (!server) return nullptr;
  xcb_connection_t* connection = server->connection;
  const auto xwindow = static_cast<xcb_window_t>(info.info.x11.window);
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, xwindow), nullptr);
  const bool fits = attributes && FramesFit(xcb_get_setup(connection), attributes->visual);
  std::free(attributes);
  if (!fits) return nullptr;

  std::unique_ptr<X11Image> image(new X11Image);
  image->window_ = window;
  image->xwindow_ = xwindow;
  const std::uint32_t noExposures = 0;
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  if (xcb_generic_error_t* error = xcb_request_check(
          connection, xcb_create_gc_checked(connection, gc, xwindow, XCB_GC_GRAPHICS_EXPOSURES,
                                            &noExposures))) {
    std::free(error);
    return nullptr;
  }
  image->gc_ = gc;
  current = server;
  // The first image tells whether the server can share memory with this program at all.
  return image->Surface() ? std::move(image) : nullptr;
}

X11Image::~X11Image() {
  Drop();
  if (gc_ && current) {
    xcb_free_gc(current->connection, gc_);
    xcb_flush(current->connection);
  }
}

bool X11Image::Make(int width, int height) {
  xcb_connection_t* connection = current->connection;
  const std::size_t size = static_cast<std::size_t>(width) * height * 4;
  const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* memory = shmat(id, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  xcb_generic_error_t* error =
      xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, id, 1));
  // Attached by the server, or not at all: either way the memory goes once both let go of it.
  shmctl(id, IPC_RMID, nullptr);
  SDL_Surface* surface =
      error ? nullptr
            : SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32, width * 4,
                                                 SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    if (!error) xcb_shm_detach(connection, segment);
    std::free(error);
    shmdt(memory);
    return false;
  }
  // The new image is made before the old one goes, so that it never has the old one's address.
  Drop();
  segment_ = segment;
  memory_ = memory;
  surface_ = surface;
  return true;
}

void X11Image::Drop() {
  if (!surface_) return;
  SDL_FreeSurface(surface_);
  // The server reads the requests in order: anything sent of the image before is drawn first.
  xcb_shm_detach(current->connection, segment_);
  xcb_flush(current->connection);
  shmdt(memory_);
  surface_ = nullptr;
  memory_ = nullptr;
  segment_ = 0;
  sending_ = false;
}

SDL_Surface* X11Image::Surface() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width < 1 || height < 1) return nullptr;
  if (!surface_ || surface_->w != width || surface_->h != height) {
    if (!Make(width, height)) return nullptr;
  }
  if (sending_ && !xcb_connection_has_error(current->connection)) {
    Drain(*current);
    if (After(lastSend_, current->handledThrough)) RoundTrip(*current);
  }
  sending_ = false;
  return surface_;
}

void X11Image::Send(const SDL_Rect* rects, int count) {
  if (!surface_) return;
  xcb_connection_t* connection = current->connection;
  const SDL_Rect all{0, 0, surface_->w, surface_->h};
  int last = -1;
  for (int i = 0; i < count; ++i) {
    if (SDL_HasIntersection(&rects[i], &all)) last = i;
  }
  for (int i = 0; i <= last; ++i) {
    SDL_Rect rect;
    if (!SDL_IntersectRect(&rects[i], &all, &rect)) continue;
    // The last one asks for the completion event, which tells that all of them were read.
    const xcb_void_cookie_t cookie = xcb_shm_put_image(
        connection, xwindow_, gc_, static_cast<std::uint16_t>(all.w),
        static_cast<std::uint16_t>(all.h), static_cast<std::uint16_t>(rect.x),
        static_cast<std::uint16_t>(rect.y), static_cast<std::uint16_t>(rect.w),
        static_cast<std::uint16_t>(rect.h), static_cast<std::int16_t>(rect.x),
        static_cast<std::int16_t>(rect.y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, i == last ? 1 : 0,
        segment_, 0);
    lastSend_ = cookie.sequence;
    sending_ = true;
  }
  current->unflushed = last >= 0;
}

void FlushX11Sends() {
  if (!current || !current->unflushed) return;
  current->unflushed = false;
  xcb_flush(current->connection);
}

void FinishX11Sends() {
  if (current && !xcb_connection_has_error(current->connection)) RoundTrip(*current);
}

#else  // no X11 in this SDL

std::unique_ptr<X11Image> X11Image::Open(SDL_Window*) { return nullptr; }
X11Image::~X11Image() = default;
bool X11Image::Make(int, int) { return false; }
void X11Image::Drop() {}
SDL_Surface* X11Image::Surface() { return nullptr; }
void X11Image::Send(const SDL_Rect*, int) {}
void FlushX11Sends() {
  if (!current || !current->unflushed) return;
  current->unflushed = false;
  xcb_flush(current->connection);
}

void FlushX11Sends() {}
void FinishX11Sends() {}

#endif

}  // namespace sdl
