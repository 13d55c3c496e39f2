// ALSA's library messages. SDL opens the audio device through ALSA's library, which prints its own
// lines on standard error whenever a step of the opening fails: eight of them on a machine with
// no sound card, before SDL even reports that it found no device. While the device is being
// opened those lines are held back: if the opening fails, the backend's one line says so and
// carries the last of them; if it succeeds they are printed then, as ALSA would have printed them,
// so that a machine with sound still shows what went wrong on the way. Outside the opening every
// message goes to standard error at once, in ALSA's own form.

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/sdl_internal.h"

namespace {

struct AlsaState {
  std::mutex mutex;  // the audio thread may call into ALSA while the main thread opens the device
  bool installed = false;
  bool holding = false;
  std::vector<std::string> held;  // whole lines, as ALSA prints them
  std::string last;               // the last message alone
};

AlsaState& State() {
  static AlsaState* state = new AlsaState;  // ALSA may still speak while the process exits
  return *state;
}

// ALSA's default handler's form: "ALSA lib FILE:LINE:(FUNCTION) MESSAGE[: ERROR]".
void Handler(const char* file, int line, const char* function, int error, const char* format,
             ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  std::string message = text;
  if (error != 0) message += std::string(": ") + snd_strerror(error);
  const std::string whole = std::string("ALSA lib ") + (file ? file : "?") + ":" +
                            std::to_string(line) + ":(" + (function ? function : "?") + ") " +
                            message + "\n";
  AlsaState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.holding) {
    std::fputs(whole.c_str(), stderr);
    return;
  }
  state.held.push_back(whole);
  state.last = message;
}

}  // namespace

namespace sdl {

void HoldAlsaMessages() {
  AlsaState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.installed) {
    state.installed = true;
    snd_lib_error_set_handler(Handler);
  }
  state.holding = true;
  state.held.clear();
  state.last.clear();
}

std::string ReleaseAlsaMessages(bool opened) {
  AlsaState& state = State();
  std::lock_guard lock(state.mutex);
  state.holding = false;
  if (opened) {
    for (const std::string& line : state.held) std::fputs(line.c_str(), stderr);
  }
  state.held.clear();
  return std::move(state.last);
}

}  // namespace sdl
