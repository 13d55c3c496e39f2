/*
 * Sends SDL's sound into a raw file in a temporary folder, and makes the wave and CD image inputs
 * whose samples a case can look for in it. A case plays something, waits for the file to grow,
 * then closes the audio to read the result. WriteCdImage keeps in memory the same samples it
 * writes to disc.bin, so what was played can be compared with them once WithoutSilence has dropped
 * the gaps.
 */
#include "tests/platform/disk_audio.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/sdl/sdl_audio_device.h"

namespace {

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

// Minutes, seconds and frames, with 75 sectors to a second: 4580 gives 01:01:05.
std::string Msf(int sectors) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", sectors / 4500, sectors / 75 % 60, sectors % 75);
  return text;
}

// Both channels counted: 1176 samples are 588 stereo frames.
constexpr int kSamplesPerSector = 2352 / 2;

}  // namespace

void DiskAudioTest::SetUp() {
  char pattern[] = "/tmp/sorakage-audio-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  // These must be set before the audio device is opened, as SDL reads them then. The final 1
  // replaces a value already in the environment.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (folder_ / "out.raw").c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "4", 1);  // ms a 1024-frame buffer: about six times real time
  unsetenv("SORAKAGE_CDROM");
}

void DiskAudioTest::TearDown() {
  sdlaudio::CloseAudio();
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::uintmax_t DiskAudioTest::OutputBytes() const {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(folder_ / "out.raw", error);
  // On failure file_size gives the largest value there is, which would pass for endless output; a
  // file not yet made counts as 0 instead.
  return error ? 0 : size;
}

bool DiskAudioTest::WaitForMoreOutput(std::uintmax_t bytes) {
  const std::uintmax_t target = OutputBytes() + bytes;
  return WaitUntil([&] { return OutputBytes() >= target; });
}

std::vector<std::int16_t> DiskAudioTest::CloseAndReadOutput() {
  // Closing comes first because the last buffered bytes reach the file only then.
  sdlaudio::CloseAudio();
  std::ifstream in(folder_ / "out.raw", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Without the unsigned casts a low byte of 0x80 or more would sign-extend over the high one:
    // 0x90 0x01 must give 400, not -112.
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return samples;
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  return true;
}

void WriteConstantWave(const std::filesystem::path& path, std::int16_t value, int frames) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t data = static_cast<std::uint32_t>(frames) * 4;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
  // data header make 36.
  PutLittleEndian(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, 44100, 4);
  PutLittleEndian(out, 44100 * 4, 4);
  PutLittleEndian(out, 4, 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, data, 4);
  for (int i = 0; i < 2 * frames; ++i) PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
}

CdImage WriteCdImage(const std::filesystem::path& folder, const std::vector<ImageTrack>& tracks) {
  CdImage image;
  image.cue = folder / "disc.cue";
  std::ofstream cue(image.cue);
  cue << "FILE \"disc.bin\" BINARY\n";
  int sector = 0;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const int number = static_cast<int>(t) + 1;
    char header[64];
    std::snprintf(header, sizeof header, "  TRACK %02d %s\n    INDEX 01 %s\n", number,
                  tracks[t].audio ? "AUDIO" : "MODE1/2352", Msf(sector).c_str());
    cue << header;
    image.trackStart.push_back(sector);
    for (int i = 0; i < tracks[t].sectors * kSamplesPerSector / 2; ++i) {
      std::int16_t left = 0x5555;
      if (tracks[t].audio) {
        const double tone = std::sin(2 * 3.14159265358979 * 220.0 * number * i / 44100.0);
        // Track 1 stays within 4000 to 8000 and track 2 within 10000 to 14000, so a sample's size
        // tells its track. Track 5 peaks at 32000, the last to fit 16 bits.
        left = static_cast<std::int16_t>(6000 * number + std::lround(2000 * tone));
      }
      image.samples.push_back(left);
      // The right channel mirrors the left in audio, so swapped channels show.
      image.samples.push_back(tracks[t].audio ? static_cast<std::int16_t>(-left) : left);
    }
    sector += tracks[t].sectors;
  }
  // With the end added, track t covers sectors trackStart[t] up to trackStart[t + 1].
  image.trackStart.push_back(sector);
  std::ofstream bin(folder / "disc.bin", std::ios::binary);
  for (const std::int16_t sample : image.samples) {
    bin.put(static_cast<char>(sample & 0xFF));
    bin.put(static_cast<char>((sample >> 8) & 0xFF));
  }
  return image;
}

// The range is not checked: it must lie within the image, with fromSector no greater than
// toSector.
std::vector<std::int16_t> CdImage::Samples(int fromSector, int toSector) const {
  return std::vector<std::int16_t>(samples.begin() + fromSector * kSamplesPerSector,
                                   samples.begin() + toSector * kSamplesPerSector);
}

std::vector<std::int16_t> WithoutSilence(const std::vector<std::int16_t>& samples) {
  std::vector<std::int16_t> sound;
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    // Whole frames are dropped, so left and right stay paired; a 0 in one channel alone is kept.
    if (samples[i] == 0 && samples[i + 1] == 0) continue;
    sound.push_back(samples[i]);
    sound.push_back(samples[i + 1]);
  }
  return sound;
}

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit 16 bits.
  for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}
