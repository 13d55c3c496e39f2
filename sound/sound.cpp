#include "sound/sound.h"

#include "game/game.h"
#include "platform/media/WSound.h"

void PlayExplosionWave() { WPlaySound("BAKUON.wav", kSndAsync | kSndFilename); }

void SoundEffectKey(Game& game) {
  game.options.soundEffectsOn = game.options.soundEffectsOn ? 0 : 1;
  WString caption = WString::FromUtf8("効果音 ");
  caption += game.options.soundEffectsOn ? "ON" : "OFF";
  game.host->SetCaption(caption);
}
