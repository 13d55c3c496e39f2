#pragma once
// The audio files of a disc image (platform/sdl/cd_image.cpp), decoded as a stream with
// sample-exact seeks: WAV (16-bit PCM), FLAC, Ogg Vorbis, Opus and MP3, told apart by what the file
// holds, not by its name or the type the sheet gives it. The decoders are the libraries SDL_mixer
// itself plays these formats with (libFLAC, vorbisfile, opusfile, mpg123), used directly: SDL_mixer
// either decodes a whole file into memory (a disc in one FLAC file is some 800 MB of samples) or
// streams it into its one music stream, which can neither join two files without a gap nor tell or
// seek to an exact sample.
//
// Everything comes out as the disc has it: 44100 Hz, 16-bit, stereo. A file of another rate or
// channel count is converted by SDL; its positions are then counted at 44100 Hz.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sdlmedia {

class CdAudioFile {
 public:
  virtual ~CdAudioFile() = default;
  // The length in stereo frames at 44100 Hz.
  virtual std::int64_t Frames() const = 0;
  virtual bool Seek(std::int64_t frame) = 0;
  // Up to `frames` frames into `out` (left, right, in the machine's byte order); fewer only at the
  // end of the file or where it cannot be decoded.
  virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
};

// nullptr, with `why` saying what is wrong with the file ("is not ...", "is cut off ..."), when it
// cannot be played.
std::unique_ptr<CdAudioFile> OpenCdAudioFile(const std::string& path, std::string& why);

}  // namespace sdlmedia
