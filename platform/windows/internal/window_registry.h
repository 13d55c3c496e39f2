#pragma once
// Native window handles to their WWindow objects, for the message loop. Internal to platform/.

#include "platform/windows/WWindow.h"
#include "platform/backend/windows.h"

struct WWindowRegistry {
  static void Add(backend::WindowHandle handle, WWindow& window);
  static void Remove(backend::WindowHandle handle);
  static WWindow* Find(backend::WindowHandle handle);
  // A close request: CloseEvent; when no handler handled it, the window is destroyed.
  static void Close(WWindow& window);
  // The native window of `window` when it can own a message box (it exists and is shown), else 0.
  static backend::WindowHandle OwnerHandle(const WWindow* window);
  // The native window of `window` when it exists, else 0.
  static backend::WindowHandle HandleOf(const WWindow* window);
  static void AddChild(WWindow& parent, WWindow& child);
};

struct WWindow::Native {
  backend::WindowHandle handle = 0;  // 0 for a control, which has no window of its own
  bool alive = true;
  bool shown = false;
  bool destroying = false;
  WBitmap client;                    // the composed client area of a top-level window
};
