#pragma once
// The main window's key handlers. Every key goes down through one dispatcher: to the key
// configuration while it waits for a key, else to the five bound game keys, else to the fixed
// keys (Return/F1 pause and resume, F2-F7 options, Esc quit). There is no pause flag of its own:
// the game runs exactly while the main window's timer is armed.
// Not built yet: the high-score window (F4 asks the host, which opens nothing yet). The key
// configuration is input/key_config.h.

#include <cstdint>
#include <vector>

#include "platform/text/WString.h"

struct Game;

void KeyDownDispatch(Game& game, std::uint32_t key);
void KeyUpDispatch(Game& game, std::uint32_t key);

// Return and F1: pauses a running game over the help panel, or starts the stopped timer (which is
// also how the first game leaves the title screen).
void PauseOrResume(Game& game);
// Draws the help panel over the last frame and shows it.
void DrawHelpPanel(Game& game);
// The panel's fifteen lines (code page 932), drawn at (20, 20), (20, 40), ... (20, 300).
const std::vector<WString>& HelpPanelLines();
// F5: the tick interval steps through 10, 20, 30, 40, 50 and back to 10.
void GameSpeedKey(Game& game);
// F6: the screen flash on or off.
void ScreenFlashKey(Game& game);
