// The headless backend's sound output: a record of the files started, when a device is said to
// exist.

#include <deque>
#include <string>

#include "platform/backend/audio.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {

struct AudioState {
  std::deque<std::string> sounds;
  bool device = true;
};

AudioState& State() {
  static AudioState state;
  return state;
}

}  // namespace

namespace backend {

bool PlaySoundFile(const std::string& fileName) {
  auto& state = State();
  if (!state.device) return false;
  state.sounds.push_back(fileName);
  return true;
}

}  // namespace backend

namespace headless {

const std::deque<std::string>& SoundsPlayed() { return State().sounds; }
void SetAudioDevice(bool present) { State().device = present; }

bool internal::AudioDevicePresent() { return State().device; }

void internal::ResetAudio() { State() = AudioState{}; }
void internal::ForgetAudioRecords() { State().sounds.clear(); }

}  // namespace headless
