/*
 * Opens SDL's audio subsystem and then the mixer, and closes them in reverse order. The outcome is
 * kept in one shared state: EnsureAudio moves it from Untried to Open or Absent, and CloseAudio
 * takes Open back to Untried.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_internal.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kMixingChannels = 16;
constexpr int kChunkFrames = 1024;

struct AudioState {
  enum class Status { Untried, Open, Absent } status = Status::Untried;
  bool closesAtExit = false;
  sdlaudio::Format format;
  // Kept across a close, so services stay registered when the output opens again.
  std::vector<void (*)()> releases;
};

// Never destroyed: CloseAudio runs at exit, after static objects may have gone.
AudioState& State() {
  static AudioState* state = new AudioState;
  return *state;
}

}  // namespace

namespace sdlaudio {

bool EnsureAudio() {
  AudioState& state = State();
  if (state.status != AudioState::Status::Untried) return state.status == AudioState::Status::Open;
  // Set before trying, so each early return below leaves the failure recorded.
  state.status = AudioState::Status::Absent;
  sdl::SetHints();
  // ALSA's library speaks for itself while SDL tries its drivers: see sdl_alsa.cpp.
  sdl::HoldAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // Copied at once, because SDL's error text may be overwritten by later SDL calls.
    const std::string why = SDL_GetError();
    sdl::ReportNoAudioDevice(why.c_str(), sdl::ReleaseAlsaMessages(false));
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
    const std::string why = Mix_GetError();
    sdl::ReportNoAudioDevice(why.c_str(), sdl::ReleaseAlsaMessages(false));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sdl::ReleaseAlsaMessages(true);
  Mix_AllocateChannels(kMixingChannels);
  Mix_QuerySpec(&state.format.frequency, &state.format.format, &state.format.channels);
  state.status = AudioState::Status::Open;
  // The output can open several times in a run, but the exit handler is registered once.
  if (!state.closesAtExit) {
    state.closesAtExit = true;
    std::atexit(CloseAudio);
  }
  return true;
}

const Format& OutputFormat() { return State().format; }

void AtClose(void (*release)()) { State().releases.push_back(release); }

void CloseAudio() {
  AudioState& state = State();
  // After a failed opening there is nothing to undo: EnsureAudio has already shut down what it
  // started.
  if (state.status != AudioState::Status::Open) return;
  for (auto release : state.releases) release();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.status = AudioState::Status::Untried;
}

}  // namespace sdlaudio
