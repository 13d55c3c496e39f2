#pragma once
// The explosion sound and the sound-file probe. Like the music (music.h), this folder knows
// nothing of the game around it; the sound-effect key (F3) is the key handlers' (input/keyboard.h).

#include <cstdint>

// Starts BAKUON.wav without waiting, through the platform's play-sound call with the file named
// at every call (the platform keeps the decoded sound). Callers play it only while the effects
// are on; without an audio device, or without the file, nothing sounds and the game goes on.
void PlayExplosionWave();

// The sound-file probe of start-up: the sound-effect switch, on (1) when BAKUON.wav opens for
// reading (through the file system in use, WFiles) and the saved switch is not 0, else off (0). Without a settings file the saved switch
// counts as on, so the effects are then on exactly when the file is there.
std::uint8_t SoundFileProbe(std::uint8_t savedSoundEffects);
