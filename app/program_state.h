#pragma once
// What lives for the whole run of the program: the game, the frame, the sprites, the high scores,
// the music.
// The application object owns it; the main window's handlers reach it; a test simply makes one.

#include "app/program_input.h"
#include "app/window_placement.h"
#include "game/game.h"
#include "records/high_scores.h"
#include "render/frame.h"
#include "render/sprites.h"
#include "sound/music.h"

struct ProgramState {
  Game game;
  FrameSurface frame;
  SpriteSet sprites;
  HighScoreTable highScores;
  BackgroundMusic music;                // the media device and what it holds
  WindowPlacement placement;            // where WINDOW.DAT puts the main window
  std::uint8_t storedSoundEffects = 1;  // the saved switch, decided with the sound-file probe
  // Where the clock, the modifier keys and the quit answer come from; set before the program
  // starts, kept alive by whoever set it.
  ProgramInput* input = &LiveProgramInput();
};
