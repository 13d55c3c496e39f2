#pragma once
// Playing a sound file without waiting.

#include "platform/text/WString.h"

constexpr unsigned kSndAsync = 0x0001;
constexpr unsigned kSndFilename = 0x00020000;

// Starts the sound file and returns at once; false (and nothing played) when there is no audio
// output or the file cannot be played.
bool WPlaySound(const WString& fileName, unsigned flags);
