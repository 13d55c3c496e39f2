#include "sound/sound.h"

#include <cstdio>

#include "game/world.h"
#include "platform/media/WSound.h"

void PlayExplosionWave() { WPlaySound("BAKUON.wav", kSndAsync | kSndFilename); }

std::uint8_t SoundFileProbe(std::uint8_t savedSoundEffects) {
  std::FILE* wave = std::fopen("BAKUON.wav", "r");
  if (!wave) return 0;
  std::fclose(wave);
  return savedSoundEffects != 0 ? 1 : 0;
}

void SoundEffectKey(GameOptions& options, const CaptionSetter& setCaption) {
  options.soundEffectsOn = options.soundEffectsOn ? 0 : 1;
  WString caption = WString::FromUtf8("効果音 ");
  caption += options.soundEffectsOn ? "ON" : "OFF";
  setCaption(caption);
}
