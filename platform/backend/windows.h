#pragma once
// The backend's windows: top-level windows made, moved, captioned and shown, and the finished
// client area handed over. Controls have no native window; they paint into their form's pixels.
// Part of the contract between the portable platform code and a backend, one header per service
// (time, events, windows, input, message_box, audio, media). Two backends implement it, chosen at
// link time: sdl/ (real windows, keys, audio, time) and headless/ (a virtual clock, injected
// events, captured windows). Nothing outside platform/ includes these headers, but the tests of the
// platform itself.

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
  const WIconImage* icon = nullptr;
  WindowHandle owner = 0;
};

// WForm::Create: a hidden window, or 0 with `error` filled when none could be made (no display).
WindowHandle CreateWindow(const WindowDesc& desc, std::string& error);
// WWindow::Destroy: the window goes; later calls with its handle do nothing.
void DestroyWindow(WindowHandle window);
// WWindow::Show: maps the window and shows the last frame presented to it.
void ShowWindow(WindowHandle window);
// WWindow::SetText of a form: the title bar's text.
void SetCaption(WindowHandle window, const std::string& utf8);
// WWindow::SetWidth and SetHeight of a form: the client area's size in pixels.
void SetClientSize(WindowHandle window, int width, int height);
// WWindow::SetLeft and SetTop of a form: the outer corner (the client's corner less the borders).
void SetOuterPosition(WindowHandle window, int x, int y);
// WWindow::GetLeft and GetTop of a form: the outer corner as the window system has it now.
void GetOuterPosition(WindowHandle window, int& x, int& y);
// WWindow::Repaint of a form: shows a finished client area, `width` x `height` pixels 0x00RRGGBB,
// row-major; the backend keeps a copy to show again when the window is exposed.
void Present(WindowHandle window, const std::uint32_t* pixels, int width, int height);
// WDisplayBounds: every display's bounds in screen pixels, the primary first; empty while the
// window system is not reached.
std::vector<WRect> DisplayBounds();

}  // namespace backend
