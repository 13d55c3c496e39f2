#include "sound/sound.h"

#include <cstdio>

#include "platform/media/WSound.h"

void PlayExplosionWave() { WPlaySound("BAKUON.wav", kSndAsync | kSndFilename); }

std::uint8_t SoundFileProbe(std::uint8_t savedSoundEffects) {
  std::FILE* wave = std::fopen("BAKUON.wav", "r");
  if (!wave) return 0;
  std::fclose(wave);
  return savedSoundEffects != 0 ? 1 : 0;
}
