// The SDL backend's windows. How frames reach them is sdl_present.cpp's; what the window manager
// is told of them beyond their title, sdl_wm_hints.cpp's.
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
// Text input is SDL's, which is one switch for the whole program: it is on while the window that
// asked for it (or its full-screen view) has the keyboard, and typed text is delivered only to
// that window.

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/backend/windows.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_view_key.h"
#include "platform/sdl/sdl_wm_hints.h"

namespace {

struct NativeWindow {
  sdl::View view;      // the window itself
  sdl::View fullView;  // while the full-screen view is on
  const WIconImage* icon = nullptr;
  backend::WindowHandle owner = 0;
  bool wantsText = false;
  SDL_Rect textCaret{};
  sdl::Frame frame;
  // The outer corner last asked for and the client corner it was applied as.
  int outerX = 0, outerY = 0;
  int appliedX = 0, appliedY = 0;
  bool bordersApplied = false;  // the position was applied with the window manager's real borders

  sdl::View& Shown() { return fullView.window ? fullView : view; }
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
  sdl::TolerateWakeupsOfGoneWindows();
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

// The window's frame, whole (margins too) in the view that shows it now.
void ShowFrame(NativeWindow& native) { sdl::Draw(native.Shown(), native.frame, true); }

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

void StartFullView(NativeWindow& native) {
  if (native.fullView.window) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(native.view.window));
  SDL_Rect bounds{0, 0, native.frame.width, native.frame.height};
  SDL_GetDisplayBounds(display, &bounds);
  // The full-screen state is the window manager's to grant; made borderless over the display's
  // bounds as well, the view covers the display without one too. Made hidden, so that a renderer
  // remaking it for a graphics context does so before it shows.
  sdl::View& full = native.fullView;
  full.window = SDL_CreateWindow(SDL_GetWindowTitle(native.view.window), bounds.x, bounds.y,
                                 std::max(bounds.w, 1), std::max(bounds.h, 1),
                                 SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS |
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!full.window) return;
  if (!sdl::OpenRenderer(full)) {
    sdl::CloseView(full);
    return;
  }
  sdl::SetIcon(full.window, native.icon);
  SDL_ShowWindow(full.window);
  SDL_RaiseWindow(full.window);
  SDL_SetWindowInputFocus(full.window);
  // Out of the way: window managers keep tool windows above others, a full-screen one included.
  SDL_HideWindow(native.view.window);
  ShowFrame(native);
}

void EndFullView(NativeWindow& native) {
  if (!native.fullView.window) return;
  sdl::TakeBack(native.frame);
  SDL_ShowWindow(native.view.window);
  sdl::CloseView(native.fullView);
  SDL_RaiseWindow(native.view.window);
  SDL_SetWindowInputFocus(native.view.window);
  ShowFrame(native);
}

void SetFullView(NativeWindow& native, bool on) {
  if (on) {
    StartFullView(native);
  } else {
    EndFullView(native);
  }
}

}  // namespace

namespace sdl {

bool ShowWaitingFrames() {
  bool shown = false;
  for (auto& [handle, native] : State().windows) {
    if (!native.frame.waiting) continue;
    sdl::Draw(native.Shown(), native.frame, false);
    shown = true;
  }
  return shown;
}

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
    case SDL_WINDOWEVENT_MINIMIZED:
      // An owned window has no minimise box; a window manager that minimises dialogs all the same
      // (openbox offers it for every one) has it shown again at once.
      if (native->owner && !ofFullView) SDL_RestoreWindow(native->view.window);
      return false;
    case SDL_WINDOWEVENT_HIDDEN:
      // Nor is an owned window ever hidden by the program. The manager may announce a minimise
      // (its state property) before it unmaps the window: the restore above then finds the
      // window still mapped and only asks for it to be activated, which the manager may drop, and
      // the window would stay minimised with the game waiting for it. Unmapped, it is mapped
      // again here, which takes a window out of its minimised state.
      if (native->owner && !ofFullView) {
        SDL_ShowWindow(native->view.window);
        SDL_RestoreWindow(native->view.window);
      }
      return false;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Nor has it a full-screen state, which such a window manager offers as well.
      if (native->owner && !ofFullView &&
          (SDL_GetWindowFlags(native->view.window) & SDL_WINDOW_FULLSCREEN)) {
        SDL_SetWindowFullscreen(native->view.window, 0);
      }
      sdl::Draw(ofFullView ? native->fullView : native->view, native->frame, true);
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
        SetFullView(*native, !native->fullView.window);
      }
      return true;
  }
  return false;
}

void RenderersLost() {
  for (auto& [handle, native] : State().windows) {
    sdl::TakeBack(native.frame);
    for (sdl::View* view : {&native.view, &native.fullView}) {
      if (!view->window) continue;
      sdl::CloseRenderer(*view);
      sdl::OpenRenderer(*view);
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
  sdl::View view;
  view.window = window;
  if (!sdl::OpenRenderer(view)) {
    error = SDL_GetError();
    if (error.empty()) error = "SDL could not make a renderer for the window";
    sdl::CloseView(view);
    return 0;
  }
  sdl::SetIcon(window, desc.icon);
  NativeWindow* owner = Find(desc.owner);
  sdl::DescribeToWindowManager(window, owner ? owner->view.window : nullptr, desc);
  auto& state = State();
  const WindowHandle handle = state.nextHandle++;
  NativeWindow& native = state.windows[handle];
  native.view = std::move(view);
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
  sdl::CloseView(it->second.fullView);
  sdl::CloseView(it->second.view);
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
    sdl::TakeBack(native->frame);  // a new size is a new surface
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

void Present(WindowHandle handle, const std::uint32_t* pixels, int width, int height,
             const std::vector<WRect>* changed, std::shared_ptr<const void> hold) {
  NativeWindow* native = Find(handle);
  if (!native || !pixels || width <= 0 || height <= 0) return;
  // The frame before has not reached the screen yet: it does now, so that none is skipped.
  if (native->frame.waiting) sdl::Draw(native->Shown(), native->frame, false);
  sdl::HandOver(native->Shown(), native->frame, pixels, width, height, changed, std::move(hold));
}

void SetFullScreenView(WindowHandle handle, bool on) {
  if (NativeWindow* native = Find(handle)) SetFullView(*native, on);
}

bool IsFullScreenView(WindowHandle handle) {
  NativeWindow* native = Find(handle);
  return native && native->fullView.window;
}

}  // namespace backend
