#pragma once
// The background music: from an audio CD when the CD device opens and holds tracks, otherwise
// from the MIDI file BGM.mid, through the one media device of the run.
//
// The music switch (GameOptions::musicOn) is what the player chose and what is saved; MusicState
// records what the last start sequence opened. They are independent: switching the music off
// stops playback and leaves the device open and MusicState as it was; switching it on runs the
// whole start sequence again, a new random track on a CD, the devices opened again without the
// earlier ones having been closed. Nothing watches the music end: it plays once, to the end of the
// disc or of the file, and then there is silence until the next start.
//
// Only the start sequence waits for its commands (open, the stop before the seek, the seek);
// play, the music key's stop and the shutdown's stop and close return at once.

#include <cstdint>

#include "platform/media/WMediaDevice.h"

struct GameOptions;
class GameRandom;

struct BackgroundMusic {
  WMediaDevice mediaDevice;        // empty until the first open; lives for the whole run
  std::uint8_t MusicState = 0;     // 0 nothing, 1 the MIDI file, 2 the CD
  std::uint8_t cdTrackCount = 0;   // low 8 bits of the tracks the CD reported at the last start
};

// 1. Opens "cdaudio": on success the time format becomes TMSF, the track count is asked and
//    MusicState becomes 2; on failure the track count and MusicState become 0.
// 2. With tracks: track t = r mod count + 1 from the next value r of `random`, and GoToTrack(t).
// 3. Without: opens "BGM.mid"; MusicState 1 on success, else the music switch goes off (MusicState
//    keeps what step 1 gave it, and no caption says so).
// 4. Plays unless MusicState is 0: the CD from track t on to the end of the disc, the file once.
void MusicStartSequence(BackgroundMusic& music, GameOptions& options, GameRandom& random);

// Stops (waiting), then seeks to TMSF track, minute, second, frame 0. Only while MusicState is 2.
void GoToTrack(BackgroundMusic& music, int track, int minute, int second);

// The music key's stop (F2, input/keyboard.h): stops the device whatever it holds (also when
// nothing was ever opened), without waiting.
void StopMusic(BackgroundMusic& music);

// At shutdown, before the settings are saved: stop, then close, neither waiting.
void StopAndCloseMusic(BackgroundMusic& music);
