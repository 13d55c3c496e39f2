#include "sound/sound.h"

#include "game/game.h"
#include "platform/WSound.h"

void PlayExplosionSound() { WPlaySound("BAKUON.wav", kSndAsync | kSndFilename); }

void SoundEffectKey(Game& game) {
  game.options.soundEffectsOn = game.options.soundEffectsOn ? 0 : 1;
  static const WString kFormat = WString::FromUtf8("効果音 %s");
  game.host->SetCaption(WString::Format(kFormat.c_str(), game.options.soundEffectsOn ? "ON" : "OFF"));
}
