#pragma once
// The main window's key handlers. Every key goes down through one dispatcher: to the key
// configuration while it waits for a key, else to the five bound game keys, else to the fixed
// keys (Return/F1 pause and resume, F2-F7 options, Esc quit). There is no pause flag of its own:
// the game runs exactly while the main window's timer is armed.
// Not built yet: the high-score window (F4 asks the host, which opens nothing yet). The key
// configuration is input/key_config.h.

#include <cstdint>

struct Game;

// What the key handlers need of the program beyond what the rules need (GameHost): the main window
// supplies it.
class ProgramHost {
 public:
  virtual ~ProgramHost() = default;
  virtual void PostCloseRequest() = 0;  // the main window closes once the handler returns
};

void KeyDownDispatch(Game& game, ProgramHost& program, std::uint32_t key);
void KeyUpDispatch(Game& game, std::uint32_t key);

// Return and F1: pauses a running game over the help panel (render/help_panel.h), or starts the
// stopped timer (which is also how the first game leaves the title screen).
void PauseOrResume(Game& game);
// F2: stops the music device whatever it holds (also when nothing was ever opened), inverts the
// music switch, shows "BGM ON" / "BGM OFF" for the switch as inverted, and runs the music's start
// sequence (sound/music.h) when it is now on. Nothing without a music (game.music empty).
void MusicKey(Game& game);
// F3: the sound effects on or off, said in the caption. The sound file is not probed again: with
// it missing the effects can still be switched on, and each explosion then asks for the file.
void SoundEffectKey(Game& game);
// F5: the tick interval steps through 10, 20, 30, 40, 50 and back to 10.
void GameSpeedKey(Game& game);
// F6: the screen flash on or off.
void ScreenFlashKey(Game& game);
