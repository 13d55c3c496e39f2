// The SDL backend's windows.
//
// Each window keeps a copy of the last frame presented to it; when the window system exposes the
// window the copy is shown again without troubling the portable code.
//
// Outer positions. SDL places a window by its client area; the portable code speaks of the outer
// corner. The two differ by the borders the window manager draws, which are known only once the
// window is mapped and decorated. A position set before that is applied with the borders then known
// (none before mapping) and remembered; as soon as real borders appear, it is applied again, so the
// outer corner lands where it was asked. Until the window is moved by someone else, the position
// read back is the one that was set.
//
// Owners and the frame's boxes (X11). SDL has no call that makes one window the owner of another
// without also marking it modal (SDL_SetWindowModalFor asks the window manager to block the
// owner, and the game plays on in its main window under the high-score window). So an owned
// window gets the transient-for hint itself, through SDL's X11 handles: a window manager keeps a
// transient window above its owner and gives it no task-bar button. That is how "topmost" is
// read here too: above the owner, not above every other program, which the window system the game
// was made for would do but which would only cover the player's other windows. A window without
// a minimise or maximise box says so in its Motif window-manager hints. On Wayland neither is
// available through SDL 2; the window then simply stands on its own.
//
// Text input is SDL's, which is one switch for the whole program: it is on while the window that
// asked for it has the keyboard, and typed text is delivered only to that window.

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/backend/windows.h"
#include "platform/graphics/WColor.h"
#include "platform/sdl/sdl_internal.h"

namespace {

struct NativeWindow {
  SDL_Window* window = nullptr;
  backend::WindowHandle owner = 0;
  bool wantsText = false;
  SDL_Rect textCaret{};
  std::vector<std::uint32_t> frame;
  int frameWidth = 0, frameHeight = 0;
  // The outer corner last asked for and the client corner it was applied as.
  int outerX = 0, outerY = 0;
  int appliedX = 0, appliedY = 0;
  bool bordersApplied = false;  // the position was applied with the window manager's real borders
};

struct WindowsState {
  bool videoReady = false;
  backend::WindowHandle textInputFor = 0;  // the window SDL's text input runs for, or 0
  backend::WindowHandle focusAsked = 0;    // the window last asked to take the keyboard
  std::map<backend::WindowHandle, NativeWindow> windows;
  backend::WindowHandle nextHandle = 1;
};

WindowsState& State() {
  static WindowsState state;
  return state;
}

// Not cached on failure: a display may appear later (a second attempt costs little).
bool EnsureVideo(std::string& error) {
  auto& state = State();
  if (state.videoReady) return true;
  sdl::SetHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    if (error.empty()) error = "SDL could not start its video subsystem";
    return false;
  }
  // Without a display SDL falls back to drawing into memory; a window nobody can see is no window,
  // unless the user asked for that driver by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (!asked || !*asked) &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display: SDL reached neither an X11 nor a Wayland display (is DISPLAY or "
            "WAYLAND_DISPLAY set?)";
    return false;
  }
  state.videoReady = true;
  // On X11 the window surface is a shared-memory image; SDL would otherwise put an OpenGL renderer
  // behind it, which can tie the frame to the display's refresh and costs a GL context. Elsewhere
  // (Wayland) SDL's own choice is the only one.
  if (driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Keys reach the game raw; an input method would otherwise swallow them into a composition.
  SDL_StopTextInput();
  return true;
}

NativeWindow* Find(backend::WindowHandle handle) {
  auto& windows = State().windows;
  auto it = windows.find(handle);
  return it == windows.end() ? nullptr : &it->second;
}

// The window manager's left and top borders; zero while unknown (unmapped, or no manager).
void Borders(SDL_Window* window, int& left, int& top) {
  int bottom = 0, right = 0;
  left = top = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) left = top = 0;
}

void ApplyPosition(NativeWindow& native) {
  int left = 0, top = 0;
  Borders(native.window, left, top);
  native.bordersApplied = left != 0 || top != 0;
  const int x = native.outerX + left, y = native.outerY + top;
  int currentX = 0, currentY = 0;
  SDL_GetWindowPosition(native.window, &currentX, &currentY);
  // SDL on X11 waits for the move to take effect; a move to where the window is would only wait.
  if (currentX != x || currentY != y) SDL_SetWindowPosition(native.window, x, y);
  native.appliedX = x;
  native.appliedY = y;
}

// Called on every event of the window: the borders may just have become known.
void ReapplyPositionIfBordersAppeared(NativeWindow& native) {
  if (native.bordersApplied) return;
  int left = 0, top = 0;
  Borders(native.window, left, top);
  if (left == 0 && top == 0) return;
  int x = 0, y = 0;
  SDL_GetWindowPosition(native.window, &x, &y);
  if (x != native.appliedX || y != native.appliedY) {
    native.bordersApplied = true;  // moved by the user or the manager: its place is now its own
    return;
  }
  ApplyPosition(native);
}

void ShowFrame(NativeWindow& native) {
  SDL_Surface* target = SDL_GetWindowSurface(native.window);
  if (!target) return;
  // Whatever the frame does not cover is black.
  if (native.frameWidth < target->w || native.frameHeight < target->h) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  }
  if (!native.frame.empty()) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        native.frame.data(), native.frameWidth, native.frameHeight, 32, native.frameWidth * 4,
        SDL_PIXELFORMAT_RGB888);
    if (source) {
      SDL_Rect at{0, 0, native.frameWidth, native.frameHeight};
      SDL_BlitSurface(source, nullptr, target, &at);
      SDL_FreeSurface(source);
    }
  }
  SDL_UpdateWindowSurface(native.window);
}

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

// Text input runs exactly while the focused window wants it.
void UpdateTextInput() {
  auto& state = State();
  backend::WindowHandle wanted = 0;
  SDL_Window* focused = SDL_GetKeyboardFocus();
  for (auto& [handle, native] : state.windows) {
    if (native.window == focused && native.wantsText) wanted = handle;
  }
  if (wanted == state.textInputFor) return;
  state.textInputFor = wanted;
  if (wanted) {
    SDL_SetTextInputRect(&state.windows[wanted].textCaret);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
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

bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

void DescribeToWindowManager(SDL_Window* window, SDL_Window* owner, const backend::WindowDesc& desc) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Handles(window, display, xwindow)) return;
  if (owner) {
    Display* ownerDisplay = nullptr;
    Window xowner = 0;
    if (X11Handles(owner, ownerDisplay, xowner)) XSetTransientForHint(display, xwindow, xowner);
  }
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
#else
void DescribeToWindowManager(SDL_Window*, SDL_Window*, const backend::WindowDesc&) {}
#endif

}  // namespace

namespace sdl {

bool TakesText(backend::WindowHandle handle) { return State().textInputFor == handle && handle; }

bool VideoReady() { return State().videoReady; }

SDL_Window* WindowOf(backend::WindowHandle handle) {
  NativeWindow* native = Find(handle);
  return native ? native->window : nullptr;
}

backend::WindowHandle HandleOfWindowId(Uint32 windowId) {
  for (auto& [handle, native] : State().windows) {
    if (SDL_GetWindowID(native.window) == windowId) return handle;
  }
  return 0;
}

bool TranslateWindowEvent(const SDL_Event& event, backend::Event& out) {
  const backend::WindowHandle handle = HandleOfWindowId(event.window.windowID);
  NativeWindow* native = Find(handle);
  if (!native) return false;
  ReapplyPositionIfBordersAppeared(*native);
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out = backend::Event{backend::EventKind::CloseRequest, handle, 0};
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      UpdateTextInput();
      out = backend::Event{event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED
                               ? backend::EventKind::FocusGained
                               : backend::EventKind::FocusLost,
                           handle};
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      ShowFrame(*native);
      return false;
    default:
      return false;
  }
}

}  // namespace sdl

namespace backend {

WindowHandle CreateWindow(const WindowDesc& desc, std::string& error) {
  if (!EnsureVideo(error)) return 0;
  sdl::EnsureEvents();
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (desc.toolWindow) flags |= SDL_WINDOW_UTILITY;
  if (desc.sizingBorder) flags |= SDL_WINDOW_RESIZABLE;
  // The borders are unknown until the window is mapped: it starts with its client at the outer
  // corner and moves once they are known.
  SDL_Window* window = SDL_CreateWindow(desc.captionUtf8.c_str(), desc.outerX, desc.outerY,
                                        std::max(desc.clientWidth, 1),
                                        std::max(desc.clientHeight, 1), flags);
  if (!window) {
    error = SDL_GetError();
    if (error.empty()) error = "SDL could not create a window";
    return 0;
  }
  // Making the surface may recreate the native window (for a GL-backed surface), which would
  // forget a position set later: make it now.
  SDL_GetWindowSurface(window);
  DescribeToWindowManager(window, sdl::WindowOf(desc.owner), desc);
  if (desc.icon) {
    if (SDL_Surface* icon = MakeIcon(*desc.icon)) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
  }
  auto& state = State();
  const WindowHandle handle = state.nextHandle++;
  NativeWindow& native = state.windows[handle];
  native.window = window;
  native.owner = desc.owner;
  native.outerX = desc.outerX;
  native.outerY = desc.outerY;
  SDL_GetWindowPosition(window, &native.appliedX, &native.appliedY);
  return handle;
}

void DestroyWindow(WindowHandle handle) {
  auto& state = State();
  auto it = state.windows.find(handle);
  if (it == state.windows.end()) return;
  // The window that has the keyboard, or was the last one asked to take it (its focus may not have
  // arrived yet), hands it to its owner, as the game's own window system does; X would give it to
  // no window at all without a window manager.
  const bool focused = SDL_GetKeyboardFocus() == it->second.window;
  const bool hadKeyboard =
      state.focusAsked == handle || (focused && !state.windows.count(state.focusAsked));
  const WindowHandle owner = it->second.owner;
  SDL_DestroyWindow(it->second.window);
  state.windows.erase(it);
  if (state.textInputFor == handle) {
    state.textInputFor = 0;
    SDL_StopTextInput();
  }
  if (state.focusAsked == handle) state.focusAsked = 0;
  NativeWindow* ownerWindow = Find(owner);
  if (hadKeyboard && ownerWindow && (SDL_GetWindowFlags(ownerWindow->window) & SDL_WINDOW_SHOWN)) {
    backend::FocusWindow(owner);
  }
}

void ShowWindow(WindowHandle handle, bool activate) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  SDL_ShowWindow(native->window);
  ReapplyPositionIfBordersAppeared(*native);
  ShowFrame(*native);
  if (activate) {
    State().focusAsked = handle;
    SDL_RaiseWindow(native->window);
  }
}

void FocusWindow(WindowHandle handle) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  State().focusAsked = handle;
  SDL_RaiseWindow(native->window);
  // Without a window manager nobody hands the keyboard on; SDL's own call asks the X server.
  SDL_SetWindowInputFocus(native->window);
}

void SetTextInput(WindowHandle handle, bool on, const WRect& caret) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  native->wantsText = on;
  native->textCaret = SDL_Rect{caret.x, caret.y, std::max(caret.w, 1), std::max(caret.h, 1)};
  UpdateTextInput();
}

void SetCaption(WindowHandle handle, const std::string& utf8) {
  if (NativeWindow* native = Find(handle)) SDL_SetWindowTitle(native->window, utf8.c_str());
}

void SetClientSize(WindowHandle handle, int width, int height) {
  if (NativeWindow* native = Find(handle)) {
    SDL_SetWindowSize(native->window, std::max(width, 1), std::max(height, 1));
  }
}

void SetOuterPosition(WindowHandle handle, int x, int y) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  native->outerX = x;
  native->outerY = y;
  ApplyPosition(*native);
}

void GetOuterPosition(WindowHandle handle, int& x, int& y) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  int clientX = 0, clientY = 0;
  SDL_GetWindowPosition(native->window, &clientX, &clientY);
  if (clientX == native->appliedX && clientY == native->appliedY) {
    x = native->outerX;
    y = native->outerY;
    return;
  }
  int left = 0, top = 0;
  Borders(native->window, left, top);
  x = clientX - left;
  y = clientY - top;
}

void Present(WindowHandle handle, const std::uint32_t* pixels, int width, int height) {
  NativeWindow* native = Find(handle);
  if (!native || !pixels || width <= 0 || height <= 0) return;
  native->frame.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
  native->frameWidth = width;
  native->frameHeight = height;
  ShowFrame(*native);
}

}  // namespace backend
