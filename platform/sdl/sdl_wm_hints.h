#pragma once
// What the window manager is told of a window beyond its title: the icon, the owner, the boxes of
// its frame. Internal to platform/sdl/.

#include <SDL.h>

#include "platform/backend/windows.h"

namespace sdl {

// The window's icon, from a 32 x 32 icon image; nothing without one.
void SetIcon(SDL_Window* window, const WIconImage* image);
// The owner and the frame's boxes of `desc`, as hints to the window manager (X11; nothing
// elsewhere). After the renderer is made: an accelerated one may remake the native window, which
// would drop the hints set before.
void DescribeToWindowManager(SDL_Window* window, SDL_Window* owner,
                             const backend::WindowDesc& desc);

// Once video has started (X11): a BadWindow error of a SendEvent is ignored, every other error
// goes to the handler SDL installed. SDL wakes a wait by sending an event to its newest window,
// from another connection, and a window destroyed just after (a message box answered) meets that
// event at the server: Xlib's default handling of the error would end the program.
void TolerateWakeupsOfGoneWindows();

}  // namespace sdl
