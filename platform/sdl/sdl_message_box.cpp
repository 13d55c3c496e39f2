// The SDL backend's message boxes: SDL's own, with the buttons, the Return button and the Esc
// button the portable code gives. They block the program, as the portable code expects, and their
// buttons carry English labels.

#include <SDL.h>

#include <vector>

#include "platform/backend/message_box.h"
#include "platform/sdl/sdl_internal.h"

namespace backend {

int MessageBox(WindowHandle owner, const std::string& textUtf8, const std::string& captionUtf8,
               const std::vector<MessageBoxButton>& buttons, WMessageIcon icon, std::string& error) {
  std::vector<SDL_MessageBoxButtonData> data;
  for (const MessageBoxButton& button : buttons) {
    Uint32 flags = 0;
    if (button.returnKey) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (button.escapeKey) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back(SDL_MessageBoxButtonData{flags, button.id, button.label.c_str()});
  }

  Uint32 flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  switch (icon) {
    case WMessageIcon::Stop: flags |= SDL_MESSAGEBOX_ERROR; break;
    case WMessageIcon::Exclamation: flags |= SDL_MESSAGEBOX_WARNING; break;
    case WMessageIcon::Information:
    case WMessageIcon::Question: flags |= SDL_MESSAGEBOX_INFORMATION; break;
    case WMessageIcon::None: break;
  }

  sdl::SetHints();
  const SDL_MessageBoxData box{flags,
                               sdl::WindowOf(owner),
                               captionUtf8.c_str(),
                               textUtf8.c_str(),
                               static_cast<int>(data.size()),
                               data.data(),
                               nullptr};
  int pressed = kMessageBoxClosed;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    error = SDL_GetError();
    if (error.empty()) error = "SDL could not show a message box";
    return kMessageBoxFailed;
  }
  // Closed by its window's close button, SDL reports no button.
  return pressed >= 1 ? pressed : kMessageBoxClosed;
}

}  // namespace backend
