#pragma once
// Alt+Enter, the key the platform answers itself: it switches a window between its own size and
// the borderless full-screen view. The game never sees it: the press of Enter with Alt held, its
// automatic repeats (Alt still held or not) and the release of that Enter are all taken, so a game
// that binds Return sees neither half. Only the press switches; its repeats do nothing.
//
// Alt is either Alt key without Ctrl or the logo key (Ctrl+Alt is AltGr on some systems, and the
// logo key combinations belong to the desktop). Return and keypad Enter both count, as both are
// Return (0x0D) to the game. An Enter pressed before Alt is the game's, with its repeats and its
// release.

#include <SDL_events.h>

namespace sdlkeys {

class ViewKeyFilter {
 public:
  enum class Action {
    Pass,    // an ordinary key event: the game gets it
    Take,    // part of Alt+Enter: nobody gets it
    Switch,  // the press of Alt+Enter: switch the view of the event's window
  };

  // For SDL_KEYDOWN and SDL_KEYUP events; any other event passes.
  Action Filter(const SDL_KeyboardEvent& key);

 private:
  bool returnTaken_ = false, keypadEnterTaken_ = false;  // its press was taken: its release is too
};

}  // namespace sdlkeys
