// A window's picture in memory shared with the X server (see sdl_x11_image.h).

#include "platform/sdl/sdl_x11_image.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/render.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#endif

namespace sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The images' own connection to the X server, opened with the first image and kept.
struct Server {
  xcb_connection_t* connection = nullptr;
  bool unflushed = false;  // requests wait in the connection's buffer
  // RENDER's formats, and the one of a 24-bit 0x00RRGGBB pixmap; null and 0 without frame
  // images (no RENDER, or no shared-memory pixmaps).
  xcb_render_query_pict_formats_reply_t* formats = nullptr;
  xcb_render_pictformat_t frameFormat = 0;
};

Server* current = nullptr;  // the server of the images made so far

// The format of 24-bit 0x00RRGGBB pixels among RENDER's, 0 for none.
xcb_render_pictformat_t FrameFormat(const xcb_render_query_pict_formats_reply_t* formats) {
  for (auto it = xcb_render_query_pict_formats_formats_iterator(formats); it.rem;
       xcb_render_pictforminfo_next(&it)) {
    const xcb_render_pictforminfo_t& info = *it.data;
    const xcb_render_directformat_t& direct = info.direct;
    if (info.type == XCB_RENDER_PICT_TYPE_DIRECT && info.depth == 24 && direct.red_shift == 16 &&
        direct.red_mask == 0xFF && direct.green_shift == 8 && direct.green_mask == 0xFF &&
        direct.blue_shift == 0 && direct.blue_mask == 0xFF && direct.alpha_mask == 0) {
      return info.id;
    }
  }
  return 0;
}

// The connection to the server SDL's `display` is connected to; null when it cannot be had.
Server* TheServer(Display* display) {
  static Server server;
  static bool tried = false;
  if (tried) return server.connection ? &server : nullptr;
  tried = true;
  xcb_connection_t* connection = xcb_connect(DisplayString(display), nullptr);
  const xcb_query_extension_reply_t* shm =
      xcb_connection_has_error(connection) ? nullptr : xcb_get_extension_data(connection, &xcb_shm_id);
  if (!shm || !shm->present) {
    xcb_disconnect(connection);
    return nullptr;
  }
  server.connection = connection;
  xcb_shm_query_version_reply_t* version =
      xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
  const bool sharedPixmaps =
      version && version->shared_pixmaps && version->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
  std::free(version);
  const xcb_query_extension_reply_t* render = xcb_get_extension_data(connection, &xcb_render_id);
  if (sharedPixmaps && render && render->present) {
    // The transforms and filters a scaled picture needs came with RENDER 0.6.
    xcb_render_query_version_reply_t* renderVersion = xcb_render_query_version_reply(
        connection, xcb_render_query_version(connection, 0, 11), nullptr);
    const bool filters = renderVersion && (renderVersion->major_version > 0 ||
                                           renderVersion->minor_version >= 6);
    std::free(renderVersion);
    if (filters) {
      server.formats = xcb_render_query_pict_formats_reply(
          connection, xcb_render_query_pict_formats(connection), nullptr);
      server.frameFormat = server.formats ? FrameFormat(server.formats) : 0;
    }
  }
  return &server;
}

// RENDER's format of `visual`, 0 for none.
xcb_render_pictformat_t VisualFormat(const Server& server, xcb_visualid_t visual) {
  if (!server.formats) return 0;
  for (auto screens = xcb_render_query_pict_formats_screens_iterator(server.formats); screens.rem;
       xcb_render_pictscreen_next(&screens)) {
    for (auto depths = xcb_render_pictscreen_depths_iterator(screens.data); depths.rem;
         xcb_render_pictdepth_next(&depths)) {
      for (auto visuals = xcb_render_pictdepth_visuals_iterator(depths.data); visuals.rem;
           xcb_render_pictvisual_next(&visuals)) {
        if (visuals.data->visual == visual) return visuals.data->format;
      }
    }
  }
  return 0;
}

// Frees what the server has sent: errors of requests nobody waits on, as events.
void DropEvents(Server& server) {
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(server.connection)) {
    std::free(event);
  }
}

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
        return depths.data->depth == 24 && colour && type.red_mask == 0xFF0000 &&
               type.green_mask == 0x00FF00 && type.blue_mask == 0x0000FF;
      }
    }
  }
  return false;
}

bool Failed(xcb_connection_t* connection, xcb_void_cookie_t cookie) {
  xcb_generic_error_t* error = xcb_request_check(connection, cookie);
  std::free(error);
  return error != nullptr;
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
  const xcb_visualid_t visual = attributes ? attributes->visual : 0;
  std::free(attributes);
  if (!visual || !FramesFit(xcb_get_setup(connection), visual)) return nullptr;

  std::unique_ptr<X11Image> image(new X11Image);
  image->window_ = window;
  image->xwindow_ = xwindow;
  const std::uint32_t noExposures = 0;
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  if (Failed(connection, xcb_create_gc_checked(connection, gc, xwindow, XCB_GC_GRAPHICS_EXPOSURES,
                                               &noExposures))) {
    return nullptr;
  }
  image->gc_ = gc;
  current = server;
  const xcb_render_pictformat_t windowFormat = VisualFormat(*server, visual);
  if (windowFormat && server->frameFormat) {
    const xcb_render_picture_t picture = xcb_generate_id(connection);
    if (!Failed(connection, xcb_render_create_picture_checked(connection, picture, xwindow,
                                                              windowFormat, 0, nullptr))) {
      image->windowPicture_ = picture;
    }
  }
  // The first image tells whether the server can share memory with this program at all.
  return image->Surface() ? std::move(image) : nullptr;
}

X11Image::~X11Image() {
  Drop();
  if (!current) return;
  xcb_connection_t* connection = current->connection;
  if (windowPicture_) xcb_render_free_picture(connection, windowPicture_);
  if (gc_) xcb_free_gc(connection, gc_);
  xcb_flush(connection);
}

bool X11Image::Make(Kind kind, int width, int height) {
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
  // The server only reads a window image; a pixmap, being drawable, must be writable to it.
  const std::uint8_t readOnly = kind == Kind::kWindow ? 1 : 0;
  const bool attached =
      !Failed(connection, xcb_shm_attach_checked(connection, segment, id, readOnly));
  // Attached by the server, or not at all: either way the memory goes once both let go of it.
  shmctl(id, IPC_RMID, nullptr);
  xcb_pixmap_t pixmap = 0;
  xcb_render_picture_t picture = 0;
  if (attached && kind == Kind::kFrame) {
    pixmap = xcb_generate_id(connection);
    picture = xcb_generate_id(connection);
    if (Failed(connection, xcb_shm_create_pixmap_checked(connection, pixmap, xwindow_,
                                                         static_cast<std::uint16_t>(width),
                                                         static_cast<std::uint16_t>(height), 24,
                                                         segment, 0))) {
      pixmap = picture = 0;
    } else if (Failed(connection, xcb_render_create_picture_checked(
                                      connection, picture, pixmap, current->frameFormat, 0,
                                      nullptr))) {
      xcb_free_pixmap(connection, pixmap);
      pixmap = picture = 0;
    } else {
      static constexpr char kNearest[] = "nearest";
      xcb_render_set_picture_filter(connection, picture, sizeof kNearest - 1, kNearest, 0, nullptr);
    }
  }
  SDL_Surface* surface = attached && (kind == Kind::kWindow || picture)
                             ? SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32,
                                                                  width * 4, SDL_PIXELFORMAT_RGB888)
                             : nullptr;
  if (!surface) {
    if (picture) xcb_render_free_picture(connection, picture);
    if (pixmap) xcb_free_pixmap(connection, pixmap);
    if (attached) xcb_shm_detach(connection, segment);
    shmdt(memory);
    return false;
  }
  // The new image is made before the old one goes, so that it never has the old one's address.
  Drop();
  kind_ = kind;
  segment_ = segment;
  pixmap_ = pixmap;
  framePicture_ = picture;
  pictureScale_ = 0;
  memory_ = memory;
  surface_ = surface;
  return true;
}

void X11Image::Drop() {
  if (!surface_) return;
  xcb_connection_t* connection = current->connection;
  SDL_FreeSurface(surface_);
  // The server reads the requests in order: anything sent of the image before is drawn first.
  if (framePicture_) xcb_render_free_picture(connection, framePicture_);
  if (pixmap_) xcb_free_pixmap(connection, pixmap_);
  xcb_shm_detach(connection, segment_);
  if (fence_) xcb_discard_reply(connection, fence_);
  xcb_flush(connection);
  shmdt(memory_);
  surface_ = nullptr;
  memory_ = nullptr;
  segment_ = pixmap_ = framePicture_ = fence_ = 0;
}

SDL_Surface* X11Image::Writable(Kind kind, int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  if (!Is(kind, width, height) && !Make(kind, width, height)) return nullptr;
  if (fence_) {
    xcb_connection_t* connection = current->connection;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Answered already (the usual case), or waited for: the server has handled every send.
    if (!xcb_poll_for_reply(connection, fence_, &reply, &error)) {
      reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus_cookie_t{fence_}, &error);
    }
    std::free(reply);
    std::free(error);
    fence_ = 0;
    DropEvents(*current);
  }
  return surface_;
}

SDL_Surface* X11Image::Surface() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return Writable(Kind::kWindow, width, height);
}

SDL_Surface* X11Image::FrameSurface(int width, int height) {
  if (!ScalesFrames()) return nullptr;
  SDL_Surface* surface = Writable(Kind::kFrame, width, height);
  if (!surface) {
    // Refused (the server's limits, or the system's): this window's frames are scaled here.
    xcb_render_free_picture(current->connection, windowPicture_);
    windowPicture_ = 0;
  }
  return surface;
}

void X11Image::Fence() {
  xcb_connection_t* connection = current->connection;
  if (fence_) xcb_discard_reply(connection, fence_);
  fence_ = xcb_get_input_focus(connection).sequence;
  current->unflushed = true;
}

void X11Image::Send(const SDL_Rect* rects, int count) {
  if (!surface_ || kind_ != Kind::kWindow || count <= 0) return;
  xcb_connection_t* connection = current->connection;
  const SDL_Rect all{0, 0, surface_->w, surface_->h};
  for (int i = 0; i < count; ++i) {
    SDL_Rect rect;
    if (!SDL_IntersectRect(&rects[i], &all, &rect)) continue;
    xcb_shm_put_image(connection, xwindow_, gc_, static_cast<std::uint16_t>(all.w),
                      static_cast<std::uint16_t>(all.h), static_cast<std::uint16_t>(rect.x),
                      static_cast<std::uint16_t>(rect.y), static_cast<std::uint16_t>(rect.w),
                      static_cast<std::uint16_t>(rect.h), static_cast<std::int16_t>(rect.x),
                      static_cast<std::int16_t>(rect.y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                      segment_, 0);
  }
  Fence();
}

void X11Image::SendScaled(const WRect* rects, int count, int scale, int atX, int atY) {
  if (!surface_ || kind_ != Kind::kFrame || scale < 1 || count <= 0) return;
  xcb_connection_t* connection = current->connection;
  if (pictureScale_ != scale) {
    // The transform takes a point of the window's picture to the frame's.
    const xcb_render_fixed_t one = 1 << 16, step = one / scale;
    xcb_render_set_picture_transform(connection, framePicture_,
                                     xcb_render_transform_t{step, 0, 0, 0, step, 0, 0, 0, one});
    pictureScale_ = scale;
  }
  const WRect all{0, 0, surface_->w, surface_->h};
  for (int i = 0; i < count; ++i) {
    const WRect rect = rects[i].Intersect(all);
    if (rect.IsEmpty()) continue;
    const int x = rect.x * scale, y = rect.y * scale;
    xcb_render_composite(connection, XCB_RENDER_PICT_OP_SRC, framePicture_, XCB_RENDER_PICTURE_NONE,
                         windowPicture_, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         0, 0, static_cast<std::int16_t>(atX + x), static_cast<std::int16_t>(atY + y),
                         static_cast<std::uint16_t>(rect.w * scale),
                         static_cast<std::uint16_t>(rect.h * scale));
  }
  Fence();
}

void X11Image::FillBlack(const SDL_Rect* rects, int count) {
  if (count <= 0) return;
  xcb_connection_t* connection = current->connection;
  const std::uint32_t black = 0;
  xcb_change_gc(connection, gc_, XCB_GC_FOREGROUND, &black);
  for (int i = 0; i < count; ++i) {
    if (rects[i].w <= 0 || rects[i].h <= 0) continue;
    const xcb_rectangle_t rect{static_cast<std::int16_t>(rects[i].x),
                               static_cast<std::int16_t>(rects[i].y),
                               static_cast<std::uint16_t>(rects[i].w),
                               static_cast<std::uint16_t>(rects[i].h)};
    xcb_poly_fill_rectangle(connection, xwindow_, gc_, 1, &rect);
  }
  current->unflushed = true;
}

void FlushX11Sends() {
  if (!current || !current->unflushed) return;
  current->unflushed = false;
  xcb_flush(current->connection);
}

void FinishX11Sends() {
  if (!current || xcb_connection_has_error(current->connection)) return;
  std::free(xcb_get_input_focus_reply(current->connection,
                                      xcb_get_input_focus(current->connection), nullptr));
  current->unflushed = false;
  DropEvents(*current);
}

#else  // no X11 in this SDL

std::unique_ptr<X11Image> X11Image::Open(SDL_Window*) { return nullptr; }
X11Image::~X11Image() = default;
SDL_Surface* X11Image::Surface() { return nullptr; }
void X11Image::Send(const SDL_Rect*, int) {}
SDL_Surface* X11Image::FrameSurface(int, int) { return nullptr; }
void X11Image::SendScaled(const WRect*, int, int, int, int) {}
void X11Image::FillBlack(const SDL_Rect*, int) {}
void FlushX11Sends() {}
void FinishX11Sends() {}

#endif

}  // namespace sdl
