// The SDL backend's message boxes: SDL's own. They block the program, as the portable code
// expects, and their buttons carry English labels.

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
  const Utf8LocaleForTheBox locale;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return 10;
  // A box closed by its window's close button counts as Esc.
  if (pressed < 0) return escapeId ? escapeId : 10;
  return pressed;
}

}  // namespace backend
