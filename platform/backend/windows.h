#pragma once
// The contract between the portable platform code and a backend. Two backends implement it, chosen
// at link time: sdl/ (real windows, keys, audio, time) and headless/ (a virtual clock, injected
// events, captured windows). Nothing outside platform/ includes this header.

#include <cstdint>
#include <string>

#include "platform/windows/WInput.h"
#include "platform/windows/WMessageBox.h"
#include "platform/graphics/WResource.h"

namespace backend {

using WindowHandle = int;  // 0: none

enum class EventKind { KeyDown, KeyUp, CloseRequest };

struct Event {
  EventKind kind;
  WindowHandle window = 0;
  std::uint32_t virtualKey = 0;
};

enum class WaitResult { GotEvent, Timeout, Idle };  // Idle (headless): nothing can happen any more

// Microseconds since the program started.
std::int64_t NowMicros();

// Waits for the next event until NowMicros() reaches `deadline` (negative: no limit). Never returns
// Timeout before the deadline.
WaitResult WaitEvent(std::int64_t deadline, Event& out);

struct WindowDesc {
  std::string captionUtf8;
  int outerX = 0, outerY = 0;
  int clientWidth = 0, clientHeight = 0;
  bool toolWindow = false;
  bool sizingBorder = false;
  const WIconImage* icon = nullptr;
  WindowHandle owner = 0;
};

// Returns 0 and fills `error` when no window could be made (no display, for one).
WindowHandle CreateWindow(const WindowDesc& desc, std::string& error);
void DestroyWindow(WindowHandle window);
void ShowWindow(WindowHandle window);
void SetCaption(WindowHandle window, const std::string& utf8);
void SetClientSize(WindowHandle window, int width, int height);
// Outer position: the client's position less the window manager's borders.
void SetOuterPosition(WindowHandle window, int x, int y);
void GetOuterPosition(WindowHandle window, int& x, int& y);
// Shows a finished client area: 0x00RRGGBB pixels, `width` x `height`, row-major.
void Present(WindowHandle window, const std::uint32_t* pixels, int width, int height);

WModifierState QueryModifiers();

int MessageBox(WindowHandle owner, const std::string& textUtf8, const std::string& captionUtf8,
               WMessageButtons buttons, WMessageIcon icon, int defaultButton);

bool PlaySoundFile(const std::string& fileName);

}  // namespace backend
