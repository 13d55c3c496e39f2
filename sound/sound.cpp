/*
 * Plays the explosion wave and probes for its file.
 */
#include "sound/sound.h"

#include <vector>

#include "platform/files/WFiles.h"
#include "platform/media/WSound.h"

void PlayExplosionWave() { WPlaySound("BAKUON.wav", kSndAsync | kSndFilename); }

std::uint8_t SoundFileProbe(std::uint8_t savedSoundEffects) {
  std::vector<std::uint8_t> none;
  if (!WReadFile("BAKUON.wav", 0, none)) return 0;
  // Any nonzero saved byte becomes 1: 2 gives 1.
  return savedSoundEffects != 0 ? 1 : 0;
}
