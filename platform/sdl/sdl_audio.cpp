// The SDL backend's sound effects, through SDL_mixer: each call loads the file afresh and plays it
// on a free channel (when all are busy, the oldest sound gives way). Chunks of channels that have
// finished are freed on the next call, on this thread, so the audio thread never frees memory.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/backend/audio.h"
#include "platform/sdl/sdl_internal.h"

namespace {

constexpr int kMixerChannels = 16;

struct AudioState {
  enum class Device { Untried, Open, Absent } device = Device::Untried;
  std::vector<Mix_Chunk*> channelChunks;  // the chunk each mixer channel was last given
};

AudioState& State() {
  static AudioState state;
  return state;
}

void CloseAudioAtExit() {
  auto& state = State();
  if (state.device != AudioState::Device::Open) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk*& chunk : state.channelChunks) {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.device = AudioState::Device::Absent;
}

// Tried once: without an audio device every sound fails at once, as the game expects.
bool EnsureAudio() {
  auto& state = State();
  if (state.device != AudioState::Device::Untried) return state.device == AudioState::Device::Open;
  state.device = AudioState::Device::Absent;
  sdl::SetHints();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sdl::ReportNoAudioDevice(SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    sdl::ReportNoAudioDevice(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const int channels = Mix_AllocateChannels(kMixerChannels);
  state.channelChunks.assign(static_cast<std::size_t>(std::max(channels, 0)), nullptr);
  state.device = AudioState::Device::Open;
  std::atexit(CloseAudioAtExit);
  return true;
}

void FreeFinishedChunks() {
  auto& chunks = State().channelChunks;
  for (std::size_t channel = 0; channel < chunks.size(); ++channel) {
    if (chunks[channel] && !Mix_Playing(static_cast<int>(channel))) {
      Mix_FreeChunk(chunks[channel]);
      chunks[channel] = nullptr;
    }
  }
}

}  // namespace

namespace backend {

bool PlaySoundFile(const std::string& fileName) {
  if (!EnsureAudio()) return false;
  FreeFinishedChunks();
  Mix_Chunk* chunk = Mix_LoadWAV(fileName.c_str());
  if (!chunk) return false;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) channel = Mix_PlayChannel(oldest, chunk, 0);
  }
  auto& chunks = State().channelChunks;
  if (channel < 0 || channel >= static_cast<int>(chunks.size())) {
    if (channel >= 0) Mix_HaltChannel(channel);
    Mix_FreeChunk(chunk);
    return false;
  }
  // The channel's earlier chunk, if its end came after the sweep above, is no longer playing.
  if (chunks[channel] && chunks[channel] != chunk) Mix_FreeChunk(chunks[channel]);
  chunks[channel] = chunk;
  return true;
}

}  // namespace backend
