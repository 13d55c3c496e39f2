#pragma once
// The one audio output of the SDL backend, shared by the sound effects and the media devices:
// SDL's audio subsystem with SDL_mixer on it, asked for 44100 Hz, 16-bit samples, stereo and 16
// mixing channels. SDL may grant another rate or channel count; OutputFormat says which.
//
// It opens on first use and is tried once: without an output device every later call answers
// false at once. It closes when the process exits (or a test closes it, after which the next use
// opens it again); each service first lets go of its sounds through the function it gave AtClose.

#include <SDL.h>

namespace sdlaudio {

struct Format {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  int BytesPerFrame() const { return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8); }
};

// Called by every sound service before it plays; returns whether the output is open.
bool EnsureAudio();
// Called by the services once EnsureAudio has returned true; the mixer's own format.
const Format& OutputFormat();
// Called once by each service; `release` runs on this thread while the mixer is still open.
void AtClose(void (*release)());
// Called at exit, and by tests that read what SDL's disk driver wrote (it is complete only after
// this).
void CloseAudio();

}  // namespace sdlaudio
