#pragma once
// The explosion sound and the sound-effect switch.

struct Game;

// Starts BAKUON.wav without waiting; the file is named at every call and nothing is cached.
// Callers play it only while sound effects are on.
void PlayExplosionWave();

// Sound-effect key (F3): inverts the switch and says so in the caption.
void SoundEffectKey(Game& game);
