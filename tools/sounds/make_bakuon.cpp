// Writes BAKUON.wav, the explosion: a low thump under a burst of noise whose brightness falls as it
// decays. 16-bit PCM at 44100 Hz in stereo, the mixer's own format, so playing it converts nothing.
// The noise comes from a fixed generator, so every build writes the same bytes.
// Usage: make_bakuon OUTPUT.wav

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kSeconds = 0.42;
constexpr double kPi = 3.14159265358979323846;

// xorshift32: white noise in [-1, 1).
struct Noise {
  std::uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bakuon OUTPUT.wav\n");
    return 2;
  }
  const int frames = static_cast<int>(kSeconds * kRate);
  std::vector<double> left(frames), right(frames);

  Noise common{0x5EED1234u}, ownLeft{0x0BADF00Du}, ownRight{0x00C0FFEEu};
  double lowLeft = 0, lowRight = 0, lowerLeft = 0, lowerRight = 0;
  double thumpPhase = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A 2 ms attack, then an exponential fall; the last 30 ms fade to exact silence.
    const double attack = std::min(1.0, t / 0.002);
    const double fade = std::clamp((kSeconds - t) / 0.03, 0.0, 1.0);
    const double body = attack * fade * std::exp(-t / 0.085);
    const double rumble = attack * fade * std::exp(-t / 0.16);

    // Two one-pole low-passes in a row; the cut-off slides from about 5 kHz down to 300 Hz.
    const double cutoff = 300.0 + 4700.0 * std::exp(-t / 0.05);
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    const double shared = common.Next();
    lowLeft += a * (0.8 * shared + 0.2 * ownLeft.Next() - lowLeft);
    lowRight += a * (0.8 * shared + 0.2 * ownRight.Next() - lowRight);
    lowerLeft += a * (lowLeft - lowerLeft);
    lowerRight += a * (lowRight - lowerRight);

    // The thump: a sine falling from 120 Hz to 40 Hz.
    thumpPhase += 2.0 * kPi * (40.0 + 80.0 * std::exp(-t / 0.04)) / kRate;
    const double thump = std::sin(thumpPhase) * rumble;

    left[i] = 2.2 * lowerLeft * body + 0.55 * thump;
    right[i] = 2.2 * lowerRight * body + 0.55 * thump;
  }

  // Peak at 70% of full scale: many explosions at once still leave the mixer some room.
  double peak = 0;
  for (int i = 0; i < frames; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  const double gain = peak > 0 ? 0.7 * 32767.0 / peak : 0;

  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * kChannels * 2;
  std::vector<unsigned char> file;
  file.insert(file.end(), {'R', 'I', 'F', 'F'});
  PutLittleEndian(file, 36 + dataBytes, 4);
  file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLittleEndian(file, 16, 4);
  PutLittleEndian(file, 1, 2);  // PCM
  PutLittleEndian(file, kChannels, 2);
  PutLittleEndian(file, kRate, 4);
  PutLittleEndian(file, kRate * kChannels * 2, 4);
  PutLittleEndian(file, kChannels * 2, 2);
  PutLittleEndian(file, 16, 2);
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  PutLittleEndian(file, dataBytes, 4);
  for (int i = 0; i < frames; ++i) {
    for (const double sample : {left[i], right[i]}) {
      const long value = std::lround(std::clamp(sample * gain, -32768.0, 32767.0));
      PutLittleEndian(file, static_cast<std::uint32_t>(value) & 0xFFFF, 2);
    }
  }

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  if (std::fclose(out) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
