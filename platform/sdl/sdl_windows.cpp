// The SDL backend's windows.
//
// Frames reach the screen through SDL's renderer: each window has a renderer (accelerated where the
// system has one, SDL's software renderer otherwise) and a streaming texture of the frame's size,
// which the renderer copies to the window at the scale of WFrameScaleRect, by nearest pixel. So a
// high-density display shows the frame at a whole-number scale for about the cost of the unscaled
// copy. Presents do not wait for the display's refresh: the game's pace is its timer.
//
// Each window keeps a copy of the last frame presented to it; when the window system exposes the
// window the texture is shown again, and the copy fills a new texture when one is needed (a new
// renderer, the full-screen view) without troubling the portable code.
//
// The full-screen view is a second, borderless window of its own covering the display
// (SDL_WINDOW_FULLSCREEN_DESKTOP), made when the view starts and destroyed when it ends. The form
// itself cannot be made full screen: window managers refuse it to tool windows. Meanwhile the form
// stays where it is with its size, which is what the program reads of it; keys, closing and message
// boxes of the view are the form's.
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
// asked for it (or its full-screen view) has the keyboard, and typed text is delivered only to
// that window.

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/windows.h"
#include "platform/graphics/WColor.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_view_key.h"
#include "platform/windows/WFrameScale.h"

namespace {

// An SDL window with the renderer and texture that show frames in it.
struct View {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  bool textureCurrent = false;  // holds the last frame presented
};

struct NativeWindow {
  View view;      // the window itself
  View fullView;  // while the full-screen view is on
  const WIconImage* icon = nullptr;
  backend::WindowHandle owner = 0;
  bool wantsText = false;
  SDL_Rect textCaret{};
  std::vector<std::uint32_t> frame;
  int frameWidth = 0, frameHeight = 0;
  // The outer corner last asked for and the client corner it was applied as.
  int outerX = 0, outerY = 0;
  int appliedX = 0, appliedY = 0;
  bool bordersApplied = false;  // the position was applied with the window manager's real borders

  View& Shown() { return fullView.window ? fullView : view; }
  bool Has(SDL_Window* window) const {
    return window && (window == view.window || window == fullView.window);
  }
};

struct WindowsState {
  bool videoReady = false;
  std::map<backend::WindowHandle, NativeWindow> windows;
  backend::WindowHandle nextHandle = 1;
  sdlkeys::ViewKeyFilter viewKey;
  backend::WindowHandle textInputFor = 0;  // the window SDL's text input runs for, or 0
  backend::WindowHandle focusAsked = 0;    // the window last asked to take the keyboard
  bool softwareOpenGl = false;  // SDL's accelerated renderer turned out to run on the processor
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
  // The screen saver is the program's to forbid (WAllowScreenSaver), not SDL's from the start.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Scaled frames keep their pixels square and sharp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // The full-screen view stays when another window (a message box) takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The remedy goes with the reason, on the one line the failed start prints.
  constexpr const char* kRemedy =
      "start the game in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or without one under "
      "xvfb-run from the package xvfb";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    if (error.empty()) error = "SDL could not start its video subsystem";
    error += " (" + sdl::DescribeDisplays() + "); " + kRemedy;
    return false;
  }
  // Without a display SDL falls back to drawing into memory; a window nobody can see is no window,
  // unless the user asked for that driver by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (!asked || !*asked) &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display: SDL reached neither an X11 nor a Wayland display (" + sdl::DescribeDisplays() +
            "); " + kRemedy;
    return false;
  }
  state.videoReady = true;
  // Where SDL falls back to its software renderer on X11, it draws into a shared-memory image
  // rather than into a texture of a second, OpenGL renderer behind the window surface.
  if (driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Keys reach the game raw; an input method would otherwise swallow them into a composition.
  SDL_StopTextInput();
  sdl::VideoStarted();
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
  Borders(native.view.window, left, top);
  native.bordersApplied = left != 0 || top != 0;
  const int x = native.outerX + left, y = native.outerY + top;
  int currentX = 0, currentY = 0;
  SDL_GetWindowPosition(native.view.window, &currentX, &currentY);
  // SDL on X11 waits for the move to take effect; a move to where the window is would only wait.
  if (currentX != x || currentY != y) SDL_SetWindowPosition(native.view.window, x, y);
  native.appliedX = x;
  native.appliedY = y;
}

// Called on every event of the window: the borders may just have become known.
void ReapplyPositionIfBordersAppeared(NativeWindow& native) {
  if (native.bordersApplied) return;
  int left = 0, top = 0;
  Borders(native.view.window, left, top);
  if (left == 0 && top == 0) return;
  int x = 0, y = 0;
  SDL_GetWindowPosition(native.view.window, &x, &y);
  if (x != native.appliedX || y != native.appliedY) {
    native.bordersApplied = true;  // moved by the user or the manager: its place is now its own
    return;
  }
  ApplyPosition(native);
}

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

// SDL's accelerated renderer where the system has one, its software renderer otherwise (SDL's
// choice stands when the player names a driver in SDL_RENDER_DRIVER). The accelerated one may
// remake the native window for its graphics context: call it before the window is placed.
bool OpenRenderer(View& view) {
  bool& softwareOpenGl = State().softwareOpenGl;
  if (!softwareOpenGl) view.renderer = SDL_CreateRenderer(view.window, -1, 0);
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (view.renderer && (!asked || !*asked) && IsSoftwareOpenGl(view.renderer)) {
    SDL_DestroyRenderer(view.renderer);
    view.renderer = nullptr;
    softwareOpenGl = true;  // later windows go straight to the software renderer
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

// The texture, made or remade for the frame's size and filled from the copy when it is behind.
SDL_Texture* FrameTexture(View& view, const NativeWindow& native) {
  if (native.frame.empty()) return nullptr;
  if (!view.texture || view.textureWidth != native.frameWidth ||
      view.textureHeight != native.frameHeight) {
    if (view.texture) SDL_DestroyTexture(view.texture);
    view.texture = SDL_CreateTexture(view.renderer, SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, native.frameWidth,
                                     native.frameHeight);
    view.textureWidth = view.texture ? native.frameWidth : 0;
    view.textureHeight = view.texture ? native.frameHeight : 0;
    view.textureCurrent = false;
    if (!view.texture) return nullptr;
    SDL_SetTextureScaleMode(view.texture, SDL_ScaleModeNearest);
  }
  if (!view.textureCurrent) {
    view.textureCurrent =
        SDL_UpdateTexture(view.texture, nullptr, native.frame.data(), native.frameWidth * 4) == 0;
  }
  return view.texture;
}

void Draw(View& view, const NativeWindow& native) {
  if (!view.renderer) return;
  // Whatever the frame does not cover is black. Only the margins are filled: on SDL's software
  // renderer a clear of a whole full-screen output would cost as much as the frame's copy again.
  SDL_SetRenderDrawColor(view.renderer, 0, 0, 0, 255);
  SDL_Texture* texture = FrameTexture(view, native);
  if (!texture) {
    SDL_RenderClear(view.renderer);
  } else {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(view.renderer, &width, &height);
    const WRect at = WFrameScaleRect(native.frameWidth, native.frameHeight, width, height);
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

void ShowFrame(NativeWindow& native) { Draw(native.Shown(), native); }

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

void SetIcon(SDL_Window* window, const WIconImage* image) {
  if (!image) return;
  if (SDL_Surface* icon = MakeIcon(*image)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

// Text input runs exactly while the focused window wants it.
void UpdateTextInput() {
  auto& state = State();
  backend::WindowHandle wanted = 0;
  SDL_Window* focused = SDL_GetKeyboardFocus();
  for (auto& [handle, native] : state.windows) {
    if (native.Has(focused) && native.wantsText) wanted = handle;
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

// After the renderer is made: an accelerated one may remake the native window, which would drop
// the hints set before.
void DescribeToWindowManager(SDL_Window* window, SDL_Window* owner,
                             const backend::WindowDesc& desc) {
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

void StartFullView(NativeWindow& native) {
  if (native.fullView.window) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(native.view.window));
  SDL_Rect bounds{0, 0, native.frameWidth, native.frameHeight};
  SDL_GetDisplayBounds(display, &bounds);
  // The full-screen state is the window manager's to grant; made borderless over the display's
  // bounds as well, the view covers the display without one too. Made hidden, so that a renderer
  // remaking it for a graphics context does so before it shows.
  View& full = native.fullView;
  full.window = SDL_CreateWindow(SDL_GetWindowTitle(native.view.window), bounds.x, bounds.y,
                                 std::max(bounds.w, 1), std::max(bounds.h, 1),
                                 SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS |
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!full.window) return;
  if (!OpenRenderer(full)) {
    CloseView(full);
    return;
  }
  SetIcon(full.window, native.icon);
  SDL_ShowWindow(full.window);
  SDL_RaiseWindow(full.window);
  SDL_SetWindowInputFocus(full.window);
  // Out of the way: window managers keep tool windows above others, a full-screen one included.
  SDL_HideWindow(native.view.window);
  ShowFrame(native);
}

void EndFullView(NativeWindow& native) {
  if (!native.fullView.window) return;
  SDL_ShowWindow(native.view.window);
  CloseView(native.fullView);
  SDL_RaiseWindow(native.view.window);
  SDL_SetWindowInputFocus(native.view.window);
  ShowFrame(native);
}

}  // namespace

namespace sdl {

bool VideoReady() { return State().videoReady; }

bool TakesText(backend::WindowHandle handle) { return handle && State().textInputFor == handle; }

SDL_Window* WindowOf(backend::WindowHandle handle) {
  NativeWindow* native = Find(handle);
  return native ? native->Shown().window : nullptr;
}

backend::WindowHandle HandleOfWindowId(Uint32 windowId) {
  for (auto& [handle, native] : State().windows) {
    if (SDL_GetWindowID(native.view.window) == windowId) return handle;
    if (native.fullView.window && SDL_GetWindowID(native.fullView.window) == windowId) {
      return handle;
    }
  }
  return 0;
}

bool TranslateWindowEvent(const SDL_Event& event, backend::Event& out) {
  const backend::WindowHandle handle = HandleOfWindowId(event.window.windowID);
  NativeWindow* native = Find(handle);
  if (!native) return false;
  const bool ofFullView =
      native->fullView.window && SDL_GetWindowID(native->fullView.window) == event.window.windowID;
  if (!ofFullView) ReapplyPositionIfBordersAppeared(*native);
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out = backend::Event{backend::EventKind::CloseRequest, handle, 0};
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      UpdateTextInput();
      // The keyboard moving between a window and its own full-screen view stays with the form.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
          native->Has(SDL_GetKeyboardFocus())) {
        return false;
      }
      out = backend::Event{event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED
                               ? backend::EventKind::FocusGained
                               : backend::EventKind::FocusLost,
                           handle};
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Draw(ofFullView ? native->fullView : native->view, *native);
      return false;
    default:
      return false;
  }
}

bool TakeWindowKey(const SDL_KeyboardEvent& key) {
  switch (State().viewKey.Filter(key)) {
    case sdlkeys::ViewKeyFilter::Action::Pass:
      return false;
    case sdlkeys::ViewKeyFilter::Action::Take:
      return true;
    case sdlkeys::ViewKeyFilter::Action::Switch:
      if (NativeWindow* native = Find(HandleOfWindowId(key.windowID))) {
        if (native->fullView.window) {
          EndFullView(*native);
        } else {
          StartFullView(*native);
        }
      }
      return true;
  }
  return false;
}

void RenderersLost() {
  for (auto& [handle, native] : State().windows) {
    for (View* view : {&native.view, &native.fullView}) {
      if (!view->window) continue;
      CloseRenderer(*view);
      OpenRenderer(*view);
    }
    ShowFrame(native);
  }
}

}  // namespace sdl

namespace backend {

WindowHandle CreateWindow(const WindowDesc& desc, std::string& error) {
  if (!EnsureVideo(error)) return 0;
  sdl::EnsureEvents();
  // High density: the window keeps its size in screen units and its renderer gets every device
  // pixel, so the frame is scaled by a whole number rather than smoothed by the window system.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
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
  View view;
  view.window = window;
  if (!OpenRenderer(view)) {
    error = SDL_GetError();
    if (error.empty()) error = "SDL could not make a renderer for the window";
    CloseView(view);
    return 0;
  }
  SetIcon(window, desc.icon);
  NativeWindow* owner = Find(desc.owner);
  DescribeToWindowManager(window, owner ? owner->view.window : nullptr, desc);
  auto& state = State();
  const WindowHandle handle = state.nextHandle++;
  NativeWindow& native = state.windows[handle];
  native.view = view;
  native.icon = desc.icon;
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
  const bool focused = it->second.Has(SDL_GetKeyboardFocus());
  const bool hadKeyboard =
      state.focusAsked == handle || (focused && !state.windows.count(state.focusAsked));
  const WindowHandle owner = it->second.owner;
  CloseView(it->second.fullView);
  CloseView(it->second.view);
  state.windows.erase(it);
  if (state.textInputFor == handle) {
    state.textInputFor = 0;
    SDL_StopTextInput();
  }
  if (state.focusAsked == handle) state.focusAsked = 0;
  NativeWindow* ownerWindow = Find(owner);
  if (hadKeyboard && ownerWindow &&
      (SDL_GetWindowFlags(ownerWindow->Shown().window) & SDL_WINDOW_SHOWN)) {
    backend::FocusWindow(owner);
  }
}

void ShowWindow(WindowHandle handle, bool activate) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  // During the full-screen view the window shows again when the view ends.
  if (!native->fullView.window) SDL_ShowWindow(native->view.window);
  ReapplyPositionIfBordersAppeared(*native);
  ShowFrame(*native);
  if (activate) {
    State().focusAsked = handle;
    SDL_RaiseWindow(native->Shown().window);
  }
}

void FocusWindow(WindowHandle handle) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  State().focusAsked = handle;
  SDL_RaiseWindow(native->Shown().window);
  // Without a window manager nobody hands the keyboard on; SDL's own call asks the X server.
  SDL_SetWindowInputFocus(native->Shown().window);
}

void SetTextInput(WindowHandle handle, bool on, const WRect& caret) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  native->wantsText = on;
  native->textCaret = SDL_Rect{caret.x, caret.y, std::max(caret.w, 1), std::max(caret.h, 1)};
  UpdateTextInput();
}

void SetCaption(WindowHandle handle, const std::string& utf8) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  SDL_SetWindowTitle(native->view.window, utf8.c_str());
  if (native->fullView.window) SDL_SetWindowTitle(native->fullView.window, utf8.c_str());
}

void SetClientSize(WindowHandle handle, int width, int height) {
  if (NativeWindow* native = Find(handle)) {
    SDL_SetWindowSize(native->view.window, std::max(width, 1), std::max(height, 1));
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
  SDL_GetWindowPosition(native->view.window, &clientX, &clientY);
  if (clientX == native->appliedX && clientY == native->appliedY) {
    x = native->outerX;
    y = native->outerY;
    return;
  }
  int left = 0, top = 0;
  Borders(native->view.window, left, top);
  x = clientX - left;
  y = clientY - top;
}

void Present(WindowHandle handle, const std::uint32_t* pixels, int width, int height) {
  NativeWindow* native = Find(handle);
  if (!native || !pixels || width <= 0 || height <= 0) return;
  native->frame.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
  native->frameWidth = width;
  native->frameHeight = height;
  native->view.textureCurrent = false;
  native->fullView.textureCurrent = false;
  ShowFrame(*native);
}

void SetFullScreenView(WindowHandle handle, bool on) {
  NativeWindow* native = Find(handle);
  if (!native) return;
  if (on) {
    StartFullView(*native);
  } else {
    EndFullView(*native);
  }
}

bool IsFullScreenView(WindowHandle handle) {
  NativeWindow* native = Find(handle);
  return native && native->fullView.window;
}

}  // namespace backend
