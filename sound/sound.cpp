#include "sound/sound.h"

#include "platform/media/WSound.h"

void PlayExplosionWave() { WPlaySound("BAKUON.wav", kSndAsync | kSndFilename); }
