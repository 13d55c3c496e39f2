#pragma once
// The backend's sound output.

#include <string>

namespace backend {

// WPlaySound: starts the sound file playing and returns at once; false when nothing was started
// (no audio device, a file that cannot be read).
bool PlaySoundFile(const std::string& fileName);

}  // namespace backend
