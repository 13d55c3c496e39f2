#pragma once
// Real audio on the SDL backend, heard through SDL's disk driver: each case runs in a fresh
// temporary working folder, and what the mixer played ends up in a raw file (16-bit stereo at
// 44100 Hz) that the case reads once the audio output has been closed. The driver runs several
// times faster than real time, so seconds of sound take a fraction of a second.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class DiskAudioTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& Folder() const { return folder_; }
  // Bytes written so far; the driver's file grows in steps of its stream buffer.
  std::uintmax_t OutputBytes() const;
  // Waits until `bytes` more have been written since the call began.
  bool WaitForMoreOutput(std::uintmax_t bytes);
  // Closes the audio output and returns every sample it played, left and right interleaved.
  std::vector<std::int16_t> CloseAndReadOutput();

 private:
  std::filesystem::path folder_, previous_;
};

// Polls `done` every few milliseconds for up to `seconds`.
bool WaitUntil(const std::function<bool()>& done, double seconds = 20);

// A 16-bit stereo PCM wave at 44100 Hz whose every sample is `value`.
void WriteConstantWave(const std::filesystem::path& path, std::int16_t value, int frames);

// A CD image written as disc.bin and disc.cue into `folder`. An audio track's samples are a tone
// of its own pitch on an offset of its own, never 0, so that every frame of the image can be
// recognised in what the mixer played; a data track is a pattern of bytes.
struct ImageTrack {
  bool audio = true;
  int sectors = 20;
};
struct CdImage {
  std::vector<std::int16_t> samples;  // the whole image as 16-bit samples
  std::vector<int> trackStart;        // in sectors, one a track, then the end
  std::filesystem::path cue;
  // The samples of sectors [from, to).
  std::vector<std::int16_t> Samples(int fromSector, int toSector) const;
};
CdImage WriteCdImage(const std::filesystem::path& folder, const std::vector<ImageTrack>& tracks);

// The samples left once the frames in which both channels are 0 (silence) are taken out.
std::vector<std::int16_t> WithoutSilence(const std::vector<std::int16_t>& samples);
// The largest sample magnitude.
int Peak(const std::vector<std::int16_t>& samples);
