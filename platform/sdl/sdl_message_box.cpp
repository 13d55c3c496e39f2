// The SDL backend's message boxes: SDL's own, with the buttons, the Return button and the Esc
// button the portable code gives. They block the program, as the portable code expects, and their
// buttons carry English labels.

#include <SDL.h>

#include <vector>

#ifdef __unix__
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include <optional>
#include <string>
#endif

#include "platform/backend/message_box.h"
#include "platform/sdl/sdl_internal.h"

namespace {

#ifdef __unix__
// SDL's X11 box draws with the core fonts of the locale that the environment names, which it
// takes on for the call. In a locale without UTF-8 (the C locale of a bare environment) those
// fonts hold no Japanese, and the quit question would show its buttons and no text at all; for
// the call the environment then names a UTF-8 locale, and afterwards what it named before.
class Utf8LocaleForTheBox {
 public:
  Utf8LocaleForTheBox() {
    if (EnvironmentIsUtf8()) return;
    if (const char* all = getenv("LC_ALL")) saved_ = all;
    changed_ = setenv("LC_ALL", "C.UTF-8", 1) == 0;
  }
  ~Utf8LocaleForTheBox() {
    if (!changed_) return;
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  Utf8LocaleForTheBox(const Utf8LocaleForTheBox&) = delete;
  Utf8LocaleForTheBox& operator=(const Utf8LocaleForTheBox&) = delete;

 private:
  // The character set of the locale the environment names, without taking it on.
  static bool EnvironmentIsUtf8() {
    const locale_t named = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (!named) return false;
    const char* codeset = nl_langinfo_l(CODESET, named);
    const bool utf8 = codeset && strcmp(codeset, "UTF-8") == 0;
    freelocale(named);
    return utf8;
  }

  std::optional<std::string> saved_;
  bool changed_ = false;
};
#else
struct Utf8LocaleForTheBox {};
#endif

}  // namespace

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
  const Utf8LocaleForTheBox locale;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    error = SDL_GetError();
    if (error.empty()) error = "SDL could not show a message box";
    return kMessageBoxFailed;
  }
  // Closed by its window's close button, SDL reports no button.
  return pressed >= 1 ? pressed : kMessageBoxClosed;
}

}  // namespace backend
