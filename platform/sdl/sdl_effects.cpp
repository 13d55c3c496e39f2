// Sound effects on the SDL backend. A sound file is decoded once and kept; each later call looks
// only at the file's size and modification time and decodes it again when they have changed, so
// a call costs a file-status query and a mixer command and never reads or converts the sound.
// A file that does not decode is remembered the same way, so it is not read again at every call.
// Each sound takes a free mixer channel, so sounds started together overlap; when all channels are
// busy the oldest sound gives way. A kept sound replaced by a newer version of its file is freed
// once no channel plays it any more, on this thread, so the audio thread never frees memory.

#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/backend/audio.h"
#include "platform/sdl/sdl_audio_device.h"

namespace {

struct KeptSound {
  std::string fileName;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  Mix_Chunk* chunk = nullptr;  // nullptr: the file did not decode
};

struct EffectsState {
  bool releaseRegistered = false;
  std::vector<KeptSound> kept;
  std::vector<Mix_Chunk*> retired;  // replaced, perhaps still playing
};

// Never destroyed: the mixer's close at exit frees what it holds.
EffectsState& State() {
  static EffectsState* state = new EffectsState;
  return *state;
}

bool ChunkPlaying(const Mix_Chunk* chunk) {
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
  }
  return false;
}

void FreeRetiredChunks() {
  auto& retired = State().retired;
  std::erase_if(retired, [](Mix_Chunk* chunk) {
    if (ChunkPlaying(chunk)) return false;
    Mix_FreeChunk(chunk);
    return true;
  });
}

void Retire(KeptSound& sound) {
  if (sound.chunk) State().retired.push_back(sound.chunk);
  sound.chunk = nullptr;
}

void ReleaseAll() {
  EffectsState& state = State();
  Mix_HaltChannel(-1);
  for (KeptSound& sound : state.kept) Retire(sound);
  state.kept.clear();
  for (Mix_Chunk* chunk : state.retired) Mix_FreeChunk(chunk);
  state.retired.clear();
}

// The decoded sound of the file as it is now on disk; nullptr when it is missing or does not
// decode.
Mix_Chunk* CurrentChunk(const std::string& fileName) {
  auto& kept = State().kept;
  auto sound = std::find_if(kept.begin(), kept.end(),
                            [&](const KeptSound& k) { return k.fileName == fileName; });
  std::error_code error;
  const std::filesystem::path path(fileName);
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const auto modified = error ? std::filesystem::file_time_type{}
                              : std::filesystem::last_write_time(path, error);
  if (error) {
    if (sound != kept.end()) {
      Retire(*sound);
      kept.erase(sound);
    }
    return nullptr;
  }
  if (sound != kept.end() && sound->size == size && sound->modified == modified) {
    return sound->chunk;
  }
  if (sound == kept.end()) {
    sound = kept.insert(kept.end(), KeptSound{fileName});
  } else {
    Retire(*sound);
  }
  sound->size = size;
  sound->modified = modified;
  sound->chunk = Mix_LoadWAV(fileName.c_str());
  return sound->chunk;
}

}  // namespace

namespace backend {

bool PlaySoundFile(const std::string& fileName) {
  EffectsState& state = State();
  if (!sdlaudio::EnsureAudio()) return false;
  if (!state.releaseRegistered) {
    state.releaseRegistered = true;
    sdlaudio::AtClose(ReleaseAll);
  }
  if (!state.retired.empty()) FreeRetiredChunks();
  Mix_Chunk* chunk = CurrentChunk(fileName);
  if (!chunk) return false;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) channel = Mix_PlayChannel(oldest, chunk, 0);
  }
  return channel >= 0;
}

}  // namespace backend
