#pragma once
// Native window handles to their forms, for the message loop. Internal to platform/.

#include "platform/backend/events.h"
#include "platform/backend/windows.h"
#include "platform/windows/WWindow.h"

struct WWindowRegistry {
  // Registers a native window; the first also installs Deliver as the message loop's event sink.
  static void Add(backend::WindowHandle handle, WForm& form);
  static void Remove(backend::WindowHandle handle);
  static WForm* Find(backend::WindowHandle handle);
  // The live forms owned by the window `owner`, oldest first.
  static std::vector<WForm*> OwnedBy(backend::WindowHandle owner);
  // Every live form, oldest first; the one that has the keyboard, or nullptr.
  static std::vector<WForm*> All();
  static WForm* ActiveForm();
  // The modal box showing now (WMessageBox.h), which takes the keyboard back whenever one of the
  // forms it disabled is activated; nullptr for none.
  static void SetModal(WForm* form);
  static WForm* Modal();
  // A close request: CloseEvent; when no handler handled it, the window is destroyed.
  static void Close(WWindow& window);
  // The native window of `window` when it can own a message box (it exists, is shown and is
  // enabled), else 0.
  static backend::WindowHandle OwnerHandle(const WWindow* window);
  // The native window of `window` when it exists, else 0.
  static backend::WindowHandle HandleOf(const WWindow* window);
  static void AddChild(WWindow& parent, WWindow& child);
  // Every native window forgotten, its object marked destroyed without raising DestroyEvent (the
  // platform's reset: the backend's handles are about to be reused).
  static void ForgetAll();
  // A backend event to its form; events for windows gone are dropped. Controller events, which
  // name no window, go to the controllers' hub (internal/controllers.h).
  static void Deliver(const backend::Event& event);
  // The form that has the keyboard; with none, the oldest form shown without an owner; or nullptr.
  static WForm* KeyboardForm();
  // A controller's button to a form (WControllers.h).
  static void ControllerEvent(WForm& form, const WEventData& event);
};

struct WWindow::Native {
  backend::WindowHandle handle = 0;  // 0 for a control, which has no window of its own
  backend::WindowHandle owner = 0;   // a form's owner
  bool alive = true;
  bool shown = false;
  bool destroying = false;
  bool active = false;     // a form between GotFocus and LostFocus
  bool textInput = false;  // a form's text input, as last switched in the backend
  bool enabled = true;     // a form that takes input (not the owner of a modal box)
  const WIconImage* icon = nullptr;  // a form's icon in the window manager
  WBitmap client;          // the composed client area of a top-level window
  // The bitmap last handed to the backend as the whole client area, and where its writes stood
  // then: the next present of the same bitmap sends only what was written since.
  WBitmapMark presented;
  std::vector<WRect> changes;  // kept between presents for its memory
};
