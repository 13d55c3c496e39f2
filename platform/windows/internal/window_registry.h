#pragma once
// Native window handles to their WWindow objects, for the message loop. Internal to platform/.

#include "platform/backend/events.h"
#include "platform/backend/windows.h"
#include "platform/windows/WWindow.h"

struct WWindowRegistry {
  // Registers a native window; the first also installs Deliver as the message loop's event sink.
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
  // Every native window forgotten, its object marked destroyed without raising DestroyEvent (the
  // platform's reset: the backend's handles are about to be reused).
  static void ForgetAll();
  // A backend event to its window's handlers; events for windows gone are dropped.
  static void Deliver(const backend::Event& event);
};

struct WWindow::Native {
  backend::WindowHandle handle = 0;  // 0 for a control, which has no window of its own
  bool alive = true;
  bool shown = false;
  bool destroying = false;
  WBitmap client;                    // the composed client area of a top-level window
};
