#pragma once
// The key configuration. F7 stops the game and shows the panel (render/key_config_panel.h); the
// next five key presses become the bindings of up, down, left, right and shot, in that order, and
// after the fifth the timer starts, so the game runs whatever it was doing before F7 (paused, or
// still on the title screen).
//
// InputMode carries the sequence: 0 while playing, 1 to 5 the action whose key is awaited. While
// it is not 0 the key-down dispatcher hands every key here, so nothing is refused or treated
// specially: Return, Esc, the function keys, Shift and a key already bound to another action are
// stored as they come, and a key bound this way loses its fixed meaning. Key-downs in the sequence
// never set held flags; key-ups still go to the key-up handler against the bindings as they stand;
// HeldKeys is not cleared. There is no way out of the sequence but the fifth key: a close request
// declined during it starts the timer again with InputMode unchanged, so the game runs while the
// following keys still go to the capture.
//
// The panel's frame and title are drawn once, at the start; each step redraws only the two items
// that change, and the last draws nothing (the next game step redraws the whole frame). The
// caption is not touched. New bindings take effect at once and are saved at exit with the other
// settings.

#include <cstdint>

struct Game;

// F7, while InputMode is 0 and F7 is not a bound key.
void StartKeyConfig(Game& game);
// Every key-down while InputMode is not 0.
void KeyConfigCapture(Game& game, std::uint32_t key);
