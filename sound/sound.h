#pragma once
// The explosion sound. This folder knows nothing of the game around it; the sound-effect switch
// and its key (F3) are the game's and the key handlers' (input/keyboard.h).

// Starts BAKUON.wav without waiting; the file is named at every call and nothing is cached.
// Callers play it only while sound effects are on.
void PlayExplosionWave();
