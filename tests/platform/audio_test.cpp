// The SDL backend's real audio, heard through SDL's disk driver: sound effects (kept decoded,
// overlapping, reloaded when the file changes), the CD through a BIN/CUE image named by
// SORAKAGE_CDROM (table of contents, TMSF seeks, play from a track to the end of the disc), MIDI
// files (played once, the soundfont message) and the absence of an audio device.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/media/WMediaDevice.h"
#include "platform/media/WSound.h"
#include "tests/platform/disk_audio.h"

#ifndef SORAKAGE_RUN_DIR
#error "SORAKAGE_RUN_DIR names the run folder with the generated sound files"
#endif

namespace {

// Returns as soon as the sound is started. The bare name is looked up in the working directory,
// which is the test's folder.
bool PlayWave(const char* name) { return WPlaySound(name, kSndAsync | kSndFilename); }

// Counts busy effect channels. The music stream that carries the CD and MIDI files is not a
// channel, so this says nothing about those.
bool Silent() { return Mix_Playing(-1) == 0; }

// --- Sound effects

using EffectTest = DiskAudioTest;

// One state of the file on disk. A null `make` writes nothing, which gives the missing file.
struct EffectFileCase {
  const char* name;
  void (*make)(const std::filesystem::path&);
  bool plays;
};

class EffectFileTest : public DiskAudioTest, public ::testing::WithParamInterface<EffectFileCase> {};

TEST_P(EffectFileTest, PlaysAPresentWaveAndAnswersFalseForAnythingElse) {
  const EffectFileCase& c = GetParam();
  if (c.make) c.make(Folder() / "BAKUON.wav");
  EXPECT_EQ(PlayWave("BAKUON.wav"), c.plays);
  // Repeated because a decoded sound is kept: the second call must agree with the first whether it
  // meets a kept sound or a failure.
  EXPECT_EQ(PlayWave("BAKUON.wav"), c.plays) << "a second call answers the same";
  // The sound must finish before the output is closed and read, or its tail would be cut off.
  ASSERT_TRUE(WaitUntil(Silent));
  // Ties the answer to what was heard: a false answer must also leave the output without a single
  // nonzero sample.
  EXPECT_EQ(Peak(CloseAndReadOutput()) > 0, c.plays);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EffectFileTest,
    ::testing::Values(
        EffectFileCase{"Present", [](const auto& p) { WriteConstantWave(p, 1000, 2000); }, true},
        EffectFileCase{"Missing", nullptr, false},
        EffectFileCase{"Empty", [](const auto& p) { std::ofstream{p}; }, false},
        EffectFileCase{"NotAWave", [](const auto& p) { std::ofstream{p} << "not a wave file"; },
                       false},
        EffectFileCase{"Generated",
                       [](const auto& p) {
                         std::filesystem::copy_file(SORAKAGE_RUN_DIR "/BAKUON.wav", p);
                       },
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTest, SoundsStartedTogetherOverlapInsteadOfCuttingEachOtherOff) {
  // Three times 1000 peaks at 3000, far below the 16-bit limit, so the mixer does not clip and the
  // sum below stays exact.
  WriteConstantWave("BAKUON.wav", 1000, 3000);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PlayWave("BAKUON.wav"));
  EXPECT_EQ(Mix_Playing(-1), 3);
  ASSERT_TRUE(WaitUntil(Silent));
  // The mixer adds the three in full, whenever each began.
  long long sum = 0;
  for (const std::int16_t sample : CloseAndReadOutput()) sum += sample;
  // Amplitude times frames times two stereo channels, for three sounds: 18,000,000. A sound cut
  // off by the next one would lower the sum, while a shift in its start would not.
  EXPECT_EQ(sum, 3LL * 1000 * 3000 * 2);
}

TEST_F(EffectTest, AHundredSoundsInOneStepAllStartOnTheSixteenChannels) {
  // 20000 frames last about 0.45 seconds at 44100 Hz, so the sounds are meant to outlast the loop
  // that starts them and leave the channels full when counted.
  WriteConstantWave("BAKUON.wav", 100, 20000);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(PlayWave("BAKUON.wav")) << "call " << i;
  EXPECT_EQ(Mix_Playing(-1), 16) << "the oldest sounds gave way to the newest";
}

TEST_F(EffectTest, AFileChangedOnDiskIsDecodedAgain) {
  WriteConstantWave("BAKUON.wav", 1000, 2000);
  ASSERT_TRUE(PlayWave("BAKUON.wav"));
  ASSERT_TRUE(WaitUntil(Silent));
  // Both loudness and length differ from the first file, so the sum tells the versions apart:
  // 4,000,000 + 9,000,000 when decoded again, but 8,000,000 if the first were played twice.
  WriteConstantWave("BAKUON.wav", 3000, 1500);
  ASSERT_TRUE(PlayWave("BAKUON.wav"));
  ASSERT_TRUE(WaitUntil(Silent));
  std::filesystem::remove("BAKUON.wav");
  EXPECT_FALSE(PlayWave("BAKUON.wav")) << "a file that is gone is not played from memory";
  long long sum = 0;
  for (const std::int16_t sample : CloseAndReadOutput()) sum += sample;
  EXPECT_EQ(sum, 1000LL * 2000 * 2 + 3000LL * 1500 * 2);
}

TEST_F(EffectTest, WithoutAnAudioDeviceSoundsAndMediaFailAtOnce) {
  // Must come before the first sound or media call, since SDL picks its audio driver when audio is
  // opened. The wave, disc image and MIDI file below all exist, leaving the missing device as the
  // reason for the failures.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  WriteConstantWave("BAKUON.wav", 1000, 100);
  const CdImage image = WriteCdImage(Folder(), {{}, {}});
  setenv("SORAKAGE_CDROM", image.cue.c_str(), 1);
  std::filesystem::copy_file(SORAKAGE_RUN_DIR "/BGM.mid", "BGM.mid");
  EXPECT_FALSE(PlayWave("BAKUON.wav"));
  WMediaDevice device;
  EXPECT_FALSE(device.Open("cdaudio", true));
  EXPECT_FALSE(device.Open("BGM.mid", true));
  EXPECT_EQ(device.DeviceID(), 0u);
  EXPECT_FALSE(device.Play());
}

// --- The CD, through a disc image

class CdTest : public DiskAudioTest {
 protected:
  // Writes a disc of the given tracks, each an audio flag and a length in sectors, and names it in
  // the environment. A test that wants another disc calls this before Open, which is when the
  // variable is read.
  void UseImage(const std::vector<ImageTrack>& tracks) {
    image_ = WriteCdImage(Folder(), tracks);
    setenv("SORAKAGE_CDROM", image_.cue.c_str(), 1);
  }
  void SetUp() override {
    DiskAudioTest::SetUp();
    // The tracks start at sectors 0, 20, 45 and 60, and the disc ends at sector 80. The lengths
    // are unequal so that a mistaken start shows up.
    UseImage({{true, 20}, {true, 25}, {true, 15}, {true, 20}});
  }
  // MSF of a sector: the disc's first sector is at 00:02:00.
  static std::uint32_t Msf(int sector) {
    // The 150 frames are the two seconds ahead of the first sector, at 75 frames a second.
    const int frames = sector + 150;
    // Minute in the low byte, then second, then frame. Sector 45 is frame 195, which is 00:02:45
    // and packs to 0x2D0200.
    return static_cast<std::uint32_t>(frames / 4500 | (frames / 75 % 60) << 8 | (frames % 75) << 16);
  }
  // Plays from where the device rests to where it stops by itself; what came out, silence taken
  // out.
  std::vector<std::int16_t> PlayToTheEnd() {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. Reading the output closes the audio, so a test calls this last.
    EXPECT_TRUE(device_.Play());
    EXPECT_TRUE(WaitUntil([&] { return !device_.IsPlaying(); })) << "the disc never ended";
    return WithoutSilence(CloseAndReadOutput());
  }

  // The disc last written by UseImage; its track starts and samples are what the tests expect
  // back.
  CdImage image_;
  WMediaDevice device_;
};

TEST_F(CdTest, TheImageNamedBySorakageCdromOpensWithTheTracksOfItsTableOfContents) {
  ASSERT_TRUE(device_.Open("cdaudio", true));
  EXPECT_NE(device_.DeviceID(), 0u);
  EXPECT_EQ(device_.NumberOfTracks(), 4u);
  std::uint32_t position = 0;
  ASSERT_TRUE(device_.Position(position));
  EXPECT_EQ(position, Msf(0)) << "an open device rests at the first track, in MSF";
}

class CdSeekTest : public CdTest, public ::testing::WithParamInterface<int> {};

TEST_P(CdSeekTest, ASeekToTrackMinuteZeroSecondZeroRestsOnTheTracksFirstSector) {
  const int track = GetParam();
  ASSERT_TRUE(device_.Open("cdaudio", true));
  ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
  // The same place is then read in two formats: in TMSF relative to its track, in MSF from the
  // start of the disc. Track 3 reads as 3, 0:00:00 and as 00:02:45.
  ASSERT_TRUE(device_.Seek(WMakeTmsf(track, 0, 0, 0), true));
  std::uint32_t position = 0;
  ASSERT_TRUE(device_.Position(position));
  EXPECT_EQ(position, WMakeTmsf(track, 0, 0, 0));
  ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Msf));
  ASSERT_TRUE(device_.Position(position));
  // Track numbers start at 1, the indexes of trackStart at 0.
  EXPECT_EQ(position, Msf(image_.trackStart[track - 1]));
}

INSTANTIATE_TEST_SUITE_P(Tracks, CdSeekTest, ::testing::Values(1, 2, 3, 4));

TEST_F(CdTest, SeeksOutsideTheDiscFailAndLeaveThePosition) {
  ASSERT_TRUE(device_.Open("cdaudio", true));
  ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
  // A place other than the start of the disc or of a track, so a failed seek that rewound the
  // device would be noticed below.
  ASSERT_TRUE(device_.Seek(WMakeTmsf(2, 0, 0, 10), true));
  // In order: a track below the first, one past the last, second 60, frame 75, and a second into
  // track 4, which is only 20 sectors long.
  for (const std::uint32_t outside : {WMakeTmsf(0, 0, 0, 0), WMakeTmsf(5, 0, 0, 0),
                                      WMakeTmsf(1, 0, 60, 0), WMakeTmsf(1, 0, 0, 75),
                                      WMakeTmsf(4, 0, 1, 0)}) {
    EXPECT_FALSE(device_.Seek(outside, true)) << std::hex << outside;
  }
  std::uint32_t position = 0;
  ASSERT_TRUE(device_.Position(position));
  EXPECT_EQ(position, WMakeTmsf(2, 0, 0, 10));
}

class CdPlayTest : public CdTest, public ::testing::WithParamInterface<int> {};

TEST_P(CdPlayTest, PlaysFromTheStartOfTrackTToTheEndOfTheDiscThenRests) {
  const int track = GetParam();
  ASSERT_TRUE(device_.Open("cdaudio", true));
  ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
  ASSERT_TRUE(device_.Stop(true));
  ASSERT_TRUE(device_.Seek(WMakeTmsf(track, 0, 0, 0), true));
  ASSERT_TRUE(device_.Play());
  EXPECT_TRUE(device_.IsPlaying());
  ASSERT_TRUE(WaitUntil([&] { return !device_.IsPlaying(); }));
  std::uint32_t position = 0;
  ASSERT_TRUE(device_.Position(position));
  // Track 4 holds frames 0 to 19, so frame 20 is one past its last. The place is the same
  // whichever track the play began at.
  EXPECT_EQ(position, WMakeTmsf(4, 0, 0, 20)) << "at the end of the last track";
  // Play answers true here although nothing starts, so a caller has to ask IsPlaying to learn
  // whether sound is running.
  ASSERT_TRUE(device_.Play()) << "playing at the end plays nothing";
  EXPECT_FALSE(device_.IsPlaying());
  // Every frame that came out, in order, is the image's from the track's start to the disc's end.
  EXPECT_EQ(WithoutSilence(CloseAndReadOutput()), image_.Samples(image_.trackStart[track - 1], 80));
}

// The whole disc, a start in its middle, and the last track alone.
INSTANTIATE_TEST_SUITE_P(Tracks, CdPlayTest, ::testing::Values(1, 3, 4));

TEST_F(CdTest, PlayEndsAtADataTrackAndNothingPlaysFromOne) {
  UseImage({{true, 20}, {false, 10}, {true, 15}});
  ASSERT_TRUE(device_.Open("cdaudio", true));
  EXPECT_EQ(device_.NumberOfTracks(), 3u);
  ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
  ASSERT_TRUE(device_.Seek(WMakeTmsf(2, 0, 0, 0), true));
  // The seek onto the data track succeeds; it is the play from there that is refused.
  EXPECT_FALSE(device_.Play());
  ASSERT_TRUE(device_.Seek(WMakeTmsf(1, 0, 0, 0), true));
  // Sound stops at sector 20, where the data track begins. The audio track behind it is not
  // reached.
  EXPECT_EQ(PlayToTheEnd(), image_.Samples(0, 20));
}

TEST_F(CdTest, AStopSilencesAtOnceAndPlayGoesOnFromThere) {
  // 300 sectors are four seconds, so the disc spans 2000 to 6000 milliseconds and leaves ample
  // room to stop midway.
  UseImage({{true, 150}, {true, 150}});
  ASSERT_TRUE(device_.Open("cdaudio", true));
  ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Milliseconds));
  auto position = [&] {
    std::uint32_t ms = 0;
    EXPECT_TRUE(device_.Position(ms));
    return ms;
  };
  EXPECT_EQ(position(), 2000u) << "the first sector is at two seconds";
  ASSERT_TRUE(device_.Play());
  // Lets about 0.2 seconds play first, so the stop falls inside the first track and not at its
  // start.
  ASSERT_TRUE(WaitUntil([&] { return position() > 2200; }));
  ASSERT_TRUE(device_.Stop(false));
  EXPECT_FALSE(device_.IsPlaying());
  const std::uint32_t stopped = position();
  // 8192 bytes are about 46 milliseconds of 16-bit stereo: time enough for a device that was still
  // running to move on.
  ASSERT_TRUE(WaitForMoreOutput(8192));
  EXPECT_EQ(position(), stopped) << "a stopped device rests";
  // Below the end of the disc, which shows that the stop ended the play and not the disc running
  // out.
  EXPECT_LT(stopped, 6000u);
  const std::vector<std::int16_t> heard = PlayToTheEnd();
  // The two parts join where the stop was, to within the sector being heard then.
  ASSERT_GE(heard.size(), image_.samples.size());
  // A sector is 2352 bytes, or 1176 samples of two bytes. Up to that many may be heard twice at
  // the join, but none may be lost.
  EXPECT_LE(heard.size(), image_.samples.size() + 2352 / 2);
  // Just the two ends are compared, because a repeat at the join shifts the samples in between.
  EXPECT_TRUE(std::equal(heard.end() - 1000, heard.end(), image_.samples.end() - 1000));
  EXPECT_TRUE(std::equal(heard.begin(), heard.begin() + 1000, image_.samples.begin()));
}

TEST_F(CdTest, OpeningAgainGivesTheSameDeviceBackAtItsStartHoweverOften) {
  ASSERT_TRUE(device_.Open("cdaudio", true));
  const std::uint32_t id = device_.DeviceID();
  // Format, place and playing state are all changed first, so that the reopen has something to put
  // back.
  ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
  ASSERT_TRUE(device_.Seek(WMakeTmsf(3, 0, 0, 0), true));
  ASSERT_TRUE(device_.Play());
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(device_.Open("cdaudio", true));
    ASSERT_EQ(device_.DeviceID(), id);
  }
  EXPECT_FALSE(device_.IsPlaying());
  std::uint32_t position = 0;
  ASSERT_TRUE(device_.Position(position));
  EXPECT_EQ(position, Msf(0)) << "back at the first track, in MSF";
  // Whatever of track 3 sounded before the first reopen, then the whole disc from the start.
  const std::vector<std::int16_t> heard = PlayToTheEnd();
  ASSERT_GE(heard.size(), image_.samples.size());
  // What was heard beyond one full disc came ahead of it, so the surplus is the length of the
  // track 3 part.
  const std::size_t early = heard.size() - image_.samples.size();
  const std::vector<std::int16_t> track3 = image_.Samples(image_.trackStart[2], 80);
  ASSERT_LE(early, track3.size());
  EXPECT_TRUE(std::equal(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(early),
                         track3.begin()));
  EXPECT_TRUE(std::equal(heard.begin() + static_cast<std::ptrdiff_t>(early), heard.end(),
                         image_.samples.begin()));
}

TEST_F(CdTest, ADriveThatDoesNotOpenKeepsTheDeviceHeldAndCloseLetsGo) {
  WMediaDevice other;
  // setenv copies the value, so the temporary path may go away after the statement.
  setenv("SORAKAGE_CDROM", (Folder() / "missing.cue").c_str(), 1);
  EXPECT_FALSE(other.Open("cdaudio", true));
  EXPECT_EQ(other.DeviceID(), 0u);
  EXPECT_FALSE(other.Stop(false)) << "a command to no device fails";

  setenv("SORAKAGE_CDROM", image_.cue.c_str(), 1);
  ASSERT_TRUE(device_.Open("cdaudio", true));
  const std::uint32_t id = device_.DeviceID();
  setenv("SORAKAGE_CDROM", (Folder() / "missing.cue").c_str(), 1);
  EXPECT_FALSE(device_.Open("cdaudio", true));
  EXPECT_EQ(device_.DeviceID(), id) << "a failed open keeps the device held";
  // Still plays from the image opened earlier, although the variable now names a missing one.
  ASSERT_TRUE(device_.Play());
  EXPECT_TRUE(device_.Close(false));
  EXPECT_EQ(device_.DeviceID(), 0u);
  EXPECT_FALSE(device_.IsPlaying());
  EXPECT_FALSE(device_.Play());
}

// --- MIDI files

// A format-0 MIDI file: one note of `quarters` quarter notes at 120 beats a minute on a square lead.
void WriteShortMidi(const std::filesystem::path& path, int quarters) {
  // 480 ticks make a quarter note, matching the 0x01E0 in the header. Without a tempo event MIDI
  // runs at 120 beats a minute, so a quarter lasts half a second.
  const int ticks = 480 * quarters;
  std::vector<unsigned char> track = {0x00, 0xC0, 80, 0x00, 0x90, 69, 110};
  // The note's length as a two-byte variable-length number, seven bits a byte, with the top bit
  // marking that another follows. 480 becomes 0x83 0x60. Two bytes reach 16383 ticks, so
  // `quarters` may be at most 34.
  track.push_back(static_cast<unsigned char>(0x80 | (ticks >> 7)));
  track.push_back(static_cast<unsigned char>(ticks & 0x7F));
  // Note off, then the end-of-track event that a track has to close with.
  track.insert(track.end(), {0x80, 69, 0, 0x00, 0xFF, 0x2F, 0x00});
  std::ofstream out(path, std::ios::binary);
  // Big-endian fields: format 0, one track, then the track's length. The length is written in its
  // lowest byte alone, which suffices for the 16 bytes built above.
  const unsigned char header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                  'M', 'T', 'r', 'k', 0, 0, 0, static_cast<unsigned char>(track.size())};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(track.data()), static_cast<std::streamsize>(track.size()));
}

using MidiTest = DiskAudioTest;

TEST_F(MidiTest, BgmMidPlaysThroughTheSystemSoundfont) {
  std::filesystem::copy_file(SORAKAGE_RUN_DIR "/BGM.mid", "BGM.mid");
  WMediaDevice device;
  ASSERT_TRUE(device.Open("BGM.mid", true));
  EXPECT_EQ(device.NumberOfTracks(), 1u);
  ASSERT_TRUE(device.Play());
  // Counted in bytes: 44100 frames a second of four bytes each.
  ASSERT_TRUE(WaitForMoreOutput(3 * 44100 * 4)) << "three seconds of sound";
  EXPECT_TRUE(device.IsPlaying());
  EXPECT_GT(Peak(CloseAndReadOutput()), 2000);
}

TEST_F(MidiTest, AFilePlaysOnceToItsEndAndThenRests) {
  WriteShortMidi("tune.mid", 1);
  WMediaDevice device;
  ASSERT_TRUE(device.Open("tune.mid", true));
  ASSERT_TRUE(device.Play());
  ASSERT_TRUE(WaitUntil([&] { return !device.IsPlaying(); })) << "the file never ended";
  EXPECT_TRUE(device.Play()) << "playing at the end plays nothing";
  EXPECT_FALSE(device.IsPlaying());
  // Another second of output after the end, so that a file that started over would be heard in it.
  ASSERT_TRUE(WaitForMoreOutput(44100 * 4));
  ASSERT_FALSE(device.IsPlaying());
  const std::vector<std::int16_t> heard = CloseAndReadOutput();
  EXPECT_GT(Peak(heard), 1000);
  // Half a second of a single note, then silence: not repeated.
  const std::size_t sound = WithoutSilence(heard).size();
  // Three seconds of stereo samples, a loose bound that leaves room for the note to fade out.
  EXPECT_LT(sound, 3u * 44100 * 2);
  // The last 44100 samples are half a second of stereo, taken from the extra second waited for
  // above.
  EXPECT_EQ(Peak(std::vector<std::int16_t>(heard.end() - 44100, heard.end())), 0);
}

TEST_F(MidiTest, OpeningAgainGivesTheSameDeviceAndAStoppedFileResumes) {
  // Eight quarters last four seconds, so the file is still running when the stop and resume are
  // checked.
  WriteShortMidi("tune.mid", 8);
  WMediaDevice device;
  ASSERT_TRUE(device.Open("tune.mid", true));
  const std::uint32_t id = device.DeviceID();
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(device.Open("tune.mid", true));
    ASSERT_EQ(device.DeviceID(), id);
  }
  ASSERT_TRUE(device.Play());
  ASSERT_TRUE(device.Stop(false));
  EXPECT_FALSE(device.IsPlaying());
  ASSERT_TRUE(device.Play());
  EXPECT_TRUE(device.IsPlaying());
  // A seek to the start also stops the play.
  EXPECT_TRUE(device.Seek(0, true));
  EXPECT_FALSE(device.IsPlaying());
  EXPECT_FALSE(device.Seek(1000, true)) << "a MIDI file seeks to its start only";
  EXPECT_FALSE(device.SetTimeFormat(WMediaTimeFormat::Tmsf));

  // Opening again rewinds a file that has played to its end; one changed on disk is read again.
  WriteShortMidi("short.mid", 1);
  WMediaDevice other;
  ASSERT_TRUE(other.Open("short.mid", true));
  ASSERT_TRUE(other.Play());
  ASSERT_TRUE(WaitUntil([&] { return !other.IsPlaying(); }));
  ASSERT_TRUE(other.Open("short.mid", true));
  // Without the rewind this would start nothing, as playing at the end does.
  ASSERT_TRUE(other.Play());
  EXPECT_TRUE(other.IsPlaying());
  // The temporary stream closes at the end of the statement, so the new content is on disk before
  // the next open.
  std::ofstream("short.mid") << "no longer a MIDI file";
  EXPECT_FALSE(other.Open("short.mid", true));
}

TEST_F(MidiTest, OnlyAReadableMidiFileOpens) {
  // Right signature, wrong extension; tune.txt goes further and is a whole MIDI file under that
  // extension. With broken.mid, the reverse, this shows that both name and content must fit.
  std::ofstream("notes.txt") << "MThd";
  std::ofstream("broken.mid") << "this is no MIDI file";
  WriteShortMidi("tune.txt", 1);
  WMediaDevice device;
  for (const char* name : {"missing.mid", "broken.mid", "notes.txt", "tune.txt", ""}) {
    EXPECT_FALSE(device.Open(name, true)) << name;
  }
  EXPECT_EQ(device.DeviceID(), 0u);
}

TEST_F(MidiTest, AMissingSoundfontIsNamedOnceOnStandardError) {
  setenv("SDL_SOUNDFONTS", (Folder() / "none.sf2").c_str(), 1);
  WriteShortMidi("tune.mid", 1);
  WMediaDevice device;
  EXPECT_FALSE(PlayWave("missing.wav"));  // the audio output opens (and SDL's driver speaks) first
  ::testing::internal::CaptureStderr();
  // Opened twice on purpose: the message may appear just once. The answers are ignored, since this
  // test is about the message.
  device.Open("tune.mid", true);
  device.Open("tune.mid", true);
  const std::string said = ::testing::internal::GetCapturedStderr();
  unsetenv("SDL_SOUNDFONTS");
  // One newline means one line, so a repeated message fails here.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "[" << said << "]";
  EXPECT_NE(said.find("none.sf2"), std::string::npos) << said;
  EXPECT_NE(said.find("timgm6mb-soundfont"), std::string::npos) << said;
  EXPECT_NE(said.find("SDL_SOUNDFONTS"), std::string::npos) << said;
}

TEST_F(MidiTest, TheCdAndAMidiFileTakeTheMusicStreamInTurn) {
  const CdImage image = WriteCdImage(Folder(), {{true, 40}});
  setenv("SORAKAGE_CDROM", image.cue.c_str(), 1);
  WriteShortMidi("tune.mid", 8);
  // Both devices stay open together; it is playing, not opening, that takes the single music
  // stream from the other.
  WMediaDevice cd, midi;
  ASSERT_TRUE(cd.Open("cdaudio", true));
  ASSERT_TRUE(midi.Open("tune.mid", true));
  ASSERT_TRUE(midi.Play());
  ASSERT_TRUE(cd.Play());
  EXPECT_TRUE(cd.IsPlaying());
  EXPECT_FALSE(midi.IsPlaying()) << "the CD took the music stream";
  ASSERT_TRUE(midi.Play());
  EXPECT_TRUE(midi.IsPlaying());
  EXPECT_FALSE(cd.IsPlaying()) << "and the MIDI file took it back";
}

}  // namespace
