#pragma once
// The explosion sound and the sound-effect switch. Like the music (music.h), this folder knows
// nothing of the game around it: its routines are handed the options and a way to set the caption.

#include <cstdint>
#include <functional>

#include "platform/text/WString.h"

struct GameOptions;

using CaptionSetter = std::function<void(const WString&)>;

// Starts BAKUON.wav without waiting, through the platform's play-sound call with the file named
// at every call (the platform keeps the decoded sound). Callers play it only while the effects
// are on; without an audio device, or without the file, nothing sounds and the game goes on.
void PlayExplosionWave();

// The sound-file probe of start-up: the sound-effect switch, on (1) when BAKUON.wav opens for
// reading (through the file system in use, WFiles) and the saved switch is not 0, else off (0). Without a settings file the saved switch
// counts as on, so the effects are then on exactly when the file is there.
std::uint8_t SoundFileProbe(std::uint8_t savedSoundEffects);

// F3: inverts the switch and says so in the caption ("効果音 ON" / "効果音 OFF"). The file is not
// probed again: with the file missing the effects can still be switched on, and then each
// explosion asks for the missing file.
void SoundEffectKey(GameOptions& options, const CaptionSetter& setCaption);
