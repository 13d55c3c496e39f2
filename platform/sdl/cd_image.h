#pragma once
// What the CD device of the SDL backend (sdl_cd.cpp) plays from: a drive through libcdio, or a disc
// image kept as a CUE sheet and its files (BINARY or MOTOROLA sectors, WAV, FLAC, Ogg Vorbis, Opus,
// MP3; one file for the disc or one a track), laid out as a drive would show the disc.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sdlmedia {

// Sectors from 0 (MSF 00:02:00), one entry a track.
struct DiscToc {
  int firstTrack = 1;
  std::vector<std::int64_t> start;  // INDEX 01
  // Where the track's gaps begin: play that reaches a data track ends here.
  std::vector<std::int64_t> begin;
  std::vector<bool> audio;
  std::int64_t leadOut = 0;
};

class DiscSource {
 public:
  virtual ~DiscSource() = default;
  virtual const DiscToc& Toc() const = 0;
  // `count` sectors of 2352 bytes from `sector`: 16-bit little-endian stereo at 44.1 kHz; silence
  // where they cannot be read. Called by one thread at a time.
  virtual void ReadAudio(std::int64_t sector, int count, std::uint8_t* out) = 0;
};

// A CUE sheet, or a folder holding exactly one. nullptr, with `error` saying why, when it cannot be
// played: no such file, not a CUE sheet, a line of the sheet, a file of it missing or undecodable.
std::unique_ptr<DiscSource> OpenDiscImage(const std::string& path, std::string& error);

}  // namespace sdlmedia
