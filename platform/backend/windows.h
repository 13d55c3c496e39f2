#pragma once
// The backend's windows: top-level windows made, moved, captioned and shown, and the finished
// client area handed over. Controls have no native window; they paint into their form's pixels.
// Part of the contract between the portable platform code and a backend, one header per service
// (time, events, windows, input, audio, media). Two backends implement it, chosen at
// link time: sdl/ (real windows, keys, audio, time) and headless/ (a virtual clock, injected
// events, captured windows). Nothing outside platform/ includes these headers, but the tests of the
// platform itself.

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/WResource.h"

namespace backend {

using WindowHandle = int;  // 0: none

struct WindowDesc {
  std::string captionUtf8;
  int outerX = 0, outerY = 0;
  int clientWidth = 0, clientHeight = 0;
  bool toolWindow = false;
  bool sizingBorder = false;
  bool closeBox = true;
  bool minimizeBox = true, maximizeBox = true;
  // Topmost: kept above its owner (see sdl_wm_hints.cpp for how far "above" reaches on X11).
  bool topmost = false;
  const WIconImage* icon = nullptr;
  // The owner, 0 for none: an owned window stays above its owner and goes with it, and is a
  // dialog to the window manager (moved and closed, never minimised, maximised or full screen).
  WindowHandle owner = 0;
  // A message box, which blocks its owner while it shows.
  bool modal = false;
};

// WForm::Create: a hidden window, or 0 with `error` filled when none could be made (no display).
WindowHandle CreateWindow(const WindowDesc& desc, std::string& error);
// WWindow::Destroy: the window goes; later calls with its handle do nothing. When it had the
// keyboard (or was the last window asked to take it), the keyboard goes back to its owner, if the
// owner is still shown: a FocusGained for the owner follows.
void DestroyWindow(WindowHandle window);
// WWindow::Show: maps the window and shows the last frame presented to it; with `activate` it also
// asks for the keyboard focus, which arrives as a FocusGained event.
void ShowWindow(WindowHandle window, bool activate);
// WForm::Activate: raises a shown window and asks for the keyboard focus (a FocusGained follows).
void FocusWindow(WindowHandle window);
// WForm, as its focused control changes: typed text and input-method compositions for `window`
// on or off. On, the composition's candidates are placed by `caret` (client pixels). Off by
// default; switched on only while a text box has the focus, so that an input method never takes
// the keys of a window that reads them raw.
void SetTextInput(WindowHandle window, bool on, const WRect& caret);
// WWindow::SetText of a form: the title bar's text.
void SetCaption(WindowHandle window, const std::string& utf8);
// WWindow::SetWidth and SetHeight of a form: the client area's size in pixels.
void SetClientSize(WindowHandle window, int width, int height);
// WWindow::SetLeft and SetTop of a form: the outer corner (the client's corner less the borders).
void SetOuterPosition(WindowHandle window, int x, int y);
// WWindow::GetLeft and GetTop of a form: the outer corner as the window system has it now.
void GetOuterPosition(WindowHandle window, int& x, int& y);
// WWindow::Repaint of a form: hands over a finished client area, `width` x `height` pixels
// 0x00RRGGBB, row-major, and returns: the backend copies it, and shows it when the message loop
// next finds no event waiting (events.h, WaitEvent). A frame handed over while the one before it
// still waits shows that one first, so every frame is shown whole, once and in order. The copy
// stays, to show again when the window is exposed. `changed`, when given, holds rectangles
// (which may overlap) outside which these pixels are those of the frame presented to the window
// before, of the same size: the backend may copy and send only those. Without it, any pixel may
// have changed. `hold`, when given, keeps `pixels` alive and unchanged while the backend holds it
// (WBitmap::PixelsHold): the backend may then copy them when it shows them rather than now.
void Present(WindowHandle window, const std::uint32_t* pixels, int width, int height,
             const std::vector<WRect>* changed = nullptr, std::shared_ptr<const void> hold = nullptr);
// WForm::SetFullScreenView: shows the window's frame full screen on its display, or the window
// again; the window keeps its size and place meanwhile. The SDL backend also switches on Alt+Enter.
void SetFullScreenView(WindowHandle window, bool on);
// WForm::IsFullScreenView.
bool IsFullScreenView(WindowHandle window);
// WAllowScreenSaver: the backend passes a change on to the window system, and nothing else.
void AllowScreenSaver(bool allow);
// WDisplayBounds: every display's bounds in screen pixels, the primary first; empty while the
// window system is not reached.
std::vector<WRect> DisplayBounds();

}  // namespace backend
