// The generated sound files in the run folder: BAKUON.wav in the mixer's own format (no
// conversion when played), short, with a fast attack and a decay to silence; BGM.mid a valid
// General MIDI file of about a minute with melody, bass and drums, every note ended.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes from the last byte to the first, so the lowest address ends up in the low bits: 44 AC 00 00
// gives 0xAC44, 44100. at() throws past the end, so a cut-off file fails the test.
std::uint32_t Little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b.at(at + i);
  return value;
}

// High byte first, as MIDI stores its numbers; the three tempo bytes 07 A1 20 give 500000.
std::uint32_t Big(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | b.at(at + i);
  return value;
}

TEST(Bakuon, IsShortStereo16BitPcmAt44100HzWithAFastAttackAndADecayToSilence) {
  const auto wav = ReadFile(SORAKAGE_RUN_DIR "/BAKUON.wav");
  // Stops here on a short file, or an unopened one that ReadFile returns empty, because the
  // iterator ranges below are not bounds-checked.
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(Little(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Little(wav, 16, 4), 16u);
  EXPECT_EQ(Little(wav, 20, 2), 1u) << "PCM";
  EXPECT_EQ(Little(wav, 22, 2), 2u) << "stereo";
  EXPECT_EQ(Little(wav, 24, 4), 44100u);
  EXPECT_EQ(Little(wav, 28, 4), 44100u * 4);
  EXPECT_EQ(Little(wav, 32, 2), 4u);
  EXPECT_EQ(Little(wav, 34, 2), 16u);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  const std::uint32_t data = Little(wav, 40, 4);
  // The samples must fill the file to its end, so the loop below can run from byte 44 without
  // meeting another chunk.
  ASSERT_EQ(data, wav.size() - 44);
  // A frame is two channels of two bytes, so the limits below are 8820 and 22050 frames, 0.2 to
  // 0.5 seconds.
  const std::size_t frames = data / 4;
  EXPECT_LT(frames, 44100u / 2) << "under half a second";
  EXPECT_GT(frames, 44100u / 5);

  std::vector<int> samples;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
    // The cast brings back the sign: bytes FF FF read as 65535 and become -1.
    samples.push_back(static_cast<std::int16_t>(Little(wav, i, 2)));
  }
  std::size_t peakAt = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > std::abs(samples[peakAt])) peakAt = i;
  }
  EXPECT_GT(std::abs(samples[peakAt]), 32767 / 2) << "loud";
  EXPECT_LT(std::abs(samples[peakAt]), 32767 * 8 / 10) << "with room for several at once";
  // Samples are interleaved, so half the index is the frame; 44100 / 50 is 882 frames.
  EXPECT_LT(peakAt / 2, 44100u / 50u) << "the peak comes within 20 ms";
  // Sum of squares over both channels between two times in seconds. The frame is truncated before
  // it is doubled, so a range starts on a left sample: 0.25 s is frame 11025, index 22050.
  auto energy = [&](double from, double to) {
    double sum = 0;
    for (std::size_t i = static_cast<std::size_t>(from * 44100) * 2;
         i < static_cast<std::size_t>(to * 44100) * 2 && i < samples.size(); ++i) {
      sum += static_cast<double>(samples[i]) * samples[i];
    }
    return sum;
  };
  EXPECT_GT(energy(0, 0.1), 30 * energy(0.25, 0.35)) << "it decays";
  EXPECT_EQ(samples[samples.size() - 1], 0);
  EXPECT_EQ(samples[samples.size() - 2], 0) << "and ends in silence, without a click";
  EXPECT_LT(std::abs(samples[0]), 2000) << "and starts without a click";
}

struct MidiFacts {
  int format = -1, tracks = 0, division = 0;
  double seconds = 0;
  std::map<int, int> notesOnChannel;  // channel 0-15 -> note-ons
  std::set<int> programmedChannels;
  int unendedNotes = 0;
  bool everyTrackEnds = true;
  int tempos = 0;
};

// Goes through the tracks once, counting time in ticks, and converts to seconds at the end with
// one tempo for the whole tune. That is right only while the tempo never changes, hence the test's
// demand for exactly one tempo event.
MidiFacts ReadMidi(const std::vector<unsigned char>& file) {
  MidiFacts facts;
  // The defaults go back unchanged, and format -1 then fails the test.
  if (file.size() < 14 || std::string(file.begin(), file.begin() + 4) != "MThd") return facts;
  facts.format = static_cast<int>(Big(file, 8, 2));
  facts.tracks = static_cast<int>(Big(file, 10, 2));
  facts.division = static_cast<int>(Big(file, 12, 2));
  // MIDI's default of 120 quarters a minute, in force until a tempo event replaces it.
  std::uint32_t microsPerQuarter = 500000;
  std::uint32_t lastTick = 0;
  std::size_t at = 14;
  for (int t = 0; t < facts.tracks; ++t) {
    if (std::string(file.begin() + at, file.begin() + at + 4) != "MTrk") {
      facts.everyTrackEnds = false;
      return facts;
    }
    // The chunk's length leaves out its own 8-byte header.
    const std::size_t end = at + 8 + Big(file, at + 4, 4);
    at += 8;
    std::uint32_t tick = 0;
    unsigned char status = 0;
    bool ended = false;
    // Note-ons minus note-offs for each channel and key of this track; what is left at its end
    // goes into unendedNotes.
    std::map<std::pair<int, int>, int> sounding;
    while (at < end) {
      std::uint32_t delta = 0;
      unsigned char byte;
      // Seven bits per byte, a set top bit meaning more follow: 83 60 is 3 * 128 + 96 = 480 ticks.
      do {
        byte = file.at(at++);
        delta = delta << 7 | (byte & 0x7F);
      } while (byte & 0x80);
      tick += delta;
      // Running status: a byte below 0x80 is already data, so the previous status holds and the
      // position stays put.
      if (file.at(at) & 0x80) status = file.at(at++);
      if (status == 0xFF) {
        const unsigned char type = file.at(at++);
        const unsigned char length = file.at(at++);
        if (type == 0x51) {
          microsPerQuarter = Big(file, at, 3);
          ++facts.tempos;
        }
        if (type == 0x2F) ended = true;
        at += length;
        continue;
      }
      const int kind = status & 0xF0, channel = status & 0x0F;
      // Program change and channel pressure carry one data byte, the other channel messages two; a
      // wrong step here would misread every event after it.
      if (kind == 0xC0 || kind == 0xD0) {
        if (kind == 0xC0) facts.programmedChannels.insert(channel);
        at += 1;
        continue;
      }
      const int key = file.at(at), velocity = file.at(at + 1);
      at += 2;
      // A note-on with velocity 0 is MIDI's other way to end a note, so it falls to the branch
      // below.
      if (kind == 0x90 && velocity > 0) {
        ++facts.notesOnChannel[channel];
        ++sounding[{channel, key}];
      } else if (kind == 0x80 || kind == 0x90) {
        --sounding[{channel, key}];
      }
    }
    for (const auto& [note, count] : sounding) facts.unendedNotes += count;
    facts.everyTrackEnds = facts.everyTrackEnds && ended;
    // Tracks play together from tick 0, so the longest one sets the length, not their sum.
    lastTick = std::max(lastTick, tick);
  }
  // Ticks over division gives quarters: 57600 ticks at 480 and 500000 microseconds are 120
  // quarters, 60 seconds.
  facts.seconds = static_cast<double>(lastTick) / facts.division * microsPerQuarter / 1e6;
  return facts;
}

TEST(Bgm, IsAGeneralMidiTuneOfAboutAMinuteWithMelodyBassAndDrums) {
  const MidiFacts midi = ReadMidi(ReadFile(SORAKAGE_RUN_DIR "/BGM.mid"));
  EXPECT_EQ(midi.format, 1);
  EXPECT_GE(midi.tracks, 4);
  EXPECT_GT(midi.division, 0);
  EXPECT_TRUE(midi.everyTrackEnds);
  EXPECT_EQ(midi.tempos, 1);
  EXPECT_GT(midi.seconds, 50);
  EXPECT_LT(midi.seconds, 70);
  // Stops the test when there are no drums, as at(9) below would throw. Channels count from 0
  // here, so 9 is General MIDI's drum channel 10.
  ASSERT_TRUE(midi.notesOnChannel.count(9));
  EXPECT_GT(midi.notesOnChannel.at(9), 100) << "drums on channel 10";
  int melodic = 0;
  for (const auto& [channel, notes] : midi.notesOnChannel) {
    if (channel == 9 || notes == 0) continue;
    ++melodic;
    EXPECT_TRUE(midi.programmedChannels.count(channel)) << "channel " << channel + 1
                                                        << " chooses its instrument";
  }
  EXPECT_GE(melodic, 2) << "melody and bass at least";
  EXPECT_EQ(midi.unendedNotes, 0);
}

}  // namespace
