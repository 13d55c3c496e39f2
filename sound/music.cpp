#include "sound/music.h"

#include "game/random.h"
#include "game/world.h"

void MusicStartSequence(BackgroundMusic& music, GameOptions& options, GameRandom& random) {
  WMediaDevice& device = music.mediaDevice;
  if (device.Open("cdaudio", true)) {
    device.SetTimeFormat(WMediaTimeFormat::Tmsf);
    music.cdTrackCount = static_cast<std::uint8_t>(device.NumberOfTracks());
    music.MusicState = 2;
  } else {
    music.cdTrackCount = 0;
    music.MusicState = 0;
  }

  if (music.cdTrackCount != 0) {
    const int track = random.Next(music.cdTrackCount) + 1;
    GoToTrack(music, track, 0, 0);
  } else if (device.Open("BGM.mid", true)) {
    music.MusicState = 1;
  } else {
    options.musicOn = 0;
  }

  // After a CD without tracks and a MIDI file that did not open, this still sends play (to the
  // CD, which the device then still holds); it fails and nothing sounds.
  if (music.MusicState != 0) device.Play();
}

void GoToTrack(BackgroundMusic& music, int track, int minute, int second) {
  if (music.MusicState != 2) return;
  music.mediaDevice.Stop(true);
  music.mediaDevice.Seek(WMakeTmsf(static_cast<std::uint32_t>(track),
                                   static_cast<std::uint32_t>(minute),
                                   static_cast<std::uint32_t>(second), 0),
                         true);
}

void StopMusic(BackgroundMusic& music) { music.mediaDevice.Stop(false); }

void StopAndCloseMusic(BackgroundMusic& music) {
  StopMusic(music);
  music.mediaDevice.Close(false);
}
