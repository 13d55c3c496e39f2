// The SDL backend's message boxes: SDL's own. They block the program, as the portable code
// expects, and their buttons carry English labels.

#include <SDL.h>

#include <vector>

#include "platform/backend/message_box.h"
#include "platform/sdl/sdl_internal.h"

namespace backend {

int MessageBox(WindowHandle owner, const std::string& textUtf8, const std::string& captionUtf8,
               WMessageButtons buttons, WMessageIcon icon, int defaultButton) {
  struct Button {
    int id;
    const char* label;
  };
  static const std::vector<Button> kSets[] = {
      {{1, "OK"}},
      {{1, "OK"}, {2, "Cancel"}},
      {{3, "Abort"}, {4, "Retry"}, {5, "Ignore"}},
      {{6, "Yes"}, {7, "No"}, {2, "Cancel"}},
      {{6, "Yes"}, {7, "No"}},
      {{4, "Retry"}, {2, "Cancel"}},
  };
  const int setIndex = static_cast<int>(buttons);
  const std::vector<Button>& set =
      setIndex >= 0 && setIndex < static_cast<int>(std::size(kSets)) ? kSets[setIndex] : kSets[0];

  // Esc answers Cancel, or No, or the lone OK; Abort, Retry and Ignore have no Esc answer.
  int escapeId = 0;
  for (int candidate : {2, 7}) {
    for (const Button& button : set) {
      if (!escapeId && button.id == candidate) escapeId = candidate;
    }
  }
  if (!escapeId && set.size() == 1) escapeId = set[0].id;
  const int defaultIndex =
      defaultButton >= 0 && defaultButton < static_cast<int>(set.size()) ? defaultButton : 0;

  std::vector<SDL_MessageBoxButtonData> data;
  for (std::size_t i = 0; i < set.size(); ++i) {
    Uint32 flags = 0;
    if (static_cast<int>(i) == defaultIndex) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (set[i].id == escapeId) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back(SDL_MessageBoxButtonData{flags, set[i].id, set[i].label});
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
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return 10;
  // A box closed by its window's close button counts as Esc.
  if (pressed < 0) return escapeId ? escapeId : 10;
  return pressed;
}

}  // namespace backend
