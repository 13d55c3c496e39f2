// The SDL backend's window-manager hints.
//
// Owners and the frame's boxes (X11). SDL has no call that makes one window the owner of another
// without also marking it modal (SDL_SetWindowModalFor asks the window manager to block the
// owner, and the game plays on in its main window under the high-score window). So an owned
// window gets the transient-for hint itself, through SDL's X11 handles: a window manager keeps a
// transient window above its owner and gives it no task-bar button. That is how "topmost" is
// read here too: above the owner, not above every other program, which the window system the game
// was made for would do but which would only cover the player's other windows. A window without
// a minimise or maximise box says so in its Motif window-manager hints. An owned window is a
// dialog to the window manager (_NET_WM_WINDOW_TYPE_DIALOG), which offers a dialog no full-screen
// state; a message box is also modal to it (_NET_WM_STATE_MODAL), kept above the owner it
// blocks. Every window has the program's WM_CLASS, which SDL gives each window it makes. On
// Wayland none of this is available through SDL 2; the window then simply stands on its own.

#include "platform/sdl/sdl_wm_hints.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#endif

#include <cstring>

#include "platform/graphics/WColor.h"

namespace sdl {
namespace {

SDL_Surface* MakeIcon(const WIconImage& image) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return nullptr;
  for (int y = 0; y < 32; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < 32; ++x) {
      const int i = y * 32 + x;
      const Uint32 alpha = image.mask[i] ? 0u : 0xFF000000u;
      row[x] = alpha | (kIconPalette[image.color[i] & 15] & 0x00FFFFFFu);
    }
  }
  return icon;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// The Motif hints' fields: which of the frame's functions and decorations the window has.
struct MotifHints {
  unsigned long flags, functions, decorations;
  long inputMode;
  unsigned long status;
};
constexpr unsigned long kMotifFunctions = 1, kMotifDecorations = 2;
constexpr unsigned long kFunctionResize = 2, kFunctionMove = 4, kFunctionMinimize = 8,
                        kFunctionMaximize = 16, kFunctionClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorResizeH = 4, kDecorTitle = 8, kDecorMenu = 16,
                        kDecorMinimize = 32, kDecorMaximize = 64;

// Sets an atom-list property of the window to the one atom named `value`.
void SetAtomProperty(Display* display, Window xwindow, const char* property, const char* value) {
  Atom atom = XInternAtom(display, value, False);
  XChangeProperty(display, xwindow, XInternAtom(display, property, False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&atom), 1);
}

bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}
#endif

}  // namespace

void SetIcon(SDL_Window* window, const WIconImage* image) {
  if (!image) return;
  if (SDL_Surface* icon = MakeIcon(*image)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

#if defined(SDL_VIDEO_DRIVER_X11)
void DescribeToWindowManager(SDL_Window* window, SDL_Window* owner,
                             const backend::WindowDesc& desc) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Handles(window, display, xwindow)) return;
  if (owner) {
    Display* ownerDisplay = nullptr;
    Window xowner = 0;
    if (X11Handles(owner, ownerDisplay, xowner)) XSetTransientForHint(display, xwindow, xowner);
    // Before the window is mapped, so the window manager takes it as a dialog from the first.
    SetAtomProperty(display, xwindow, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
  }
  if (desc.modal) SetAtomProperty(display, xwindow, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
  if (!desc.minimizeBox || !desc.maximizeBox || !desc.closeBox) {
    MotifHints hints{kMotifFunctions | kMotifDecorations, kFunctionMove,
                     kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
    if (desc.sizingBorder) {
      hints.functions |= kFunctionResize;
      hints.decorations |= kDecorResizeH;
    }
    if (desc.minimizeBox) {
      hints.functions |= kFunctionMinimize;
      hints.decorations |= kDecorMinimize;
    }
    if (desc.maximizeBox) {
      hints.functions |= kFunctionMaximize;
      hints.decorations |= kDecorMaximize;
    }
    if (desc.closeBox) hints.functions |= kFunctionClose;
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xwindow, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
  }
  XFlush(display);
}

namespace {
XErrorHandler sdlErrorHandler = nullptr;

int IgnoringWakeupsOfGoneWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return sdlErrorHandler ? sdlErrorHandler(display, error) : 0;
}
}  // namespace

void TolerateWakeupsOfGoneWindows() {
  if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") != 0)
    return;
  if (sdlErrorHandler) return;
  sdlErrorHandler = XSetErrorHandler(IgnoringWakeupsOfGoneWindows);
}
#else
void DescribeToWindowManager(SDL_Window*, SDL_Window*, const backend::WindowDesc&) {}
void TolerateWakeupsOfGoneWindows() {}
#endif

}  // namespace sdl
