#pragma once
// WMediaDevice: one multimedia device at a time, driven by commands in the manner of the Windows
// media control interface. The CD drive opens under the device type "cdaudio"; a MIDI file opens
// under its own file name given as the device type ("BGM.mid").
//
// The object holds the identifier of its last successful open, 0 before the first. Each open
// replaces the identifier it holds without closing the device opened before: that device stays
// open, and the commands go to the new one. A failed open keeps the identifier held. Opening a
// device that is still open (the music switched off and on again) gives back its identifier, with
// the device reset to its start as after a first open (the disc's table of contents and the MIDI
// file read again), so repeated opens never pile up devices. Devices left open are closed when
// the process ends.
//
// Every command returns at once unless it waits: play always returns at once and the device plays
// on by itself to the end of its medium, then falls silent; nothing is reported when it ends.
// `wait` asks a command to finish its work before returning (a stop that waits returns when the
// device is silent and at rest). Each command returns whether it succeeded, and a command to an
// identifier that is not open fails.
//
// CD positions are given in the time format set last (MSF after an open):
// - TMSF: track in bits 0-7, minutes 8-15, seconds 16-23, frames 24-31, counted from the start of
//   that track (WMakeTmsf);
// - MSF: minutes, seconds and frames (75 a second) from the start of the disc, whose first
//   sector is at 00:02:00;
// - milliseconds from the same origin.
// The CD plays as digital audio through the program's audio output, from the position on through
// the audio tracks that follow, up to the end of the disc or the first data track; it plays
// nothing from inside a data track. A MIDI file keeps its positions in milliseconds, and can seek
// to its start only.
//
// The CD drive is the system's default drive, or what the environment variable SORAKAGE_CDROM
// names: a drive, a disc image's CUE sheet, or a folder holding exactly one. An image that cannot
// be played does not open, and standard error says why, once. MIDI files play through the General MIDI
// soundfont of the system (the Debian alternative default-GM.sf2) unless SDL_SOUNDFONTS names
// others. Without an audio output device nothing opens.

#include <cstdint>

#include "platform/text/WString.h"

enum class WMediaTimeFormat : std::uint32_t { Milliseconds = 0, Msf = 2, Tmsf = 10 };

constexpr std::uint32_t WMakeTmsf(std::uint32_t track, std::uint32_t minutes, std::uint32_t seconds,
                                  std::uint32_t frames) {
  return (track & 0xFF) | (minutes & 0xFF) << 8 | (seconds & 0xFF) << 16 | (frames & 0xFF) << 24;
}

class WMediaDevice {
 public:
  WMediaDevice() = default;
  WMediaDevice(const WMediaDevice&) = delete;
  WMediaDevice& operator=(const WMediaDevice&) = delete;

  // Opens the device of this type ("cdaudio", or a MIDI file's name); on success its identifier
  // replaces the one held.
  bool Open(const WString& deviceType, bool wait);
  bool SetTimeFormat(WMediaTimeFormat format, bool wait = false);
  // The number of tracks on the medium, 0 when the command fails (no disc, for one).
  std::uint32_t NumberOfTracks(bool wait = false);
  // Moves to a position in the current time format; a playing device stops there.
  bool Seek(std::uint32_t position, bool wait);
  // Plays from the current position to the end and returns at once.
  bool Play();
  bool Stop(bool wait);
  // Closes the device held; the identifier held becomes 0.
  bool Close(bool wait);

  // The current position in the current time format, and whether the device is playing; status
  // queries beside the seven commands above, answered at once.
  bool Position(std::uint32_t& position);
  bool IsPlaying();

  std::uint32_t DeviceID() const { return id_; }

 private:
  std::uint32_t id_ = 0;
};
