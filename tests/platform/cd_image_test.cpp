// Disc images as players keep them, named by SORAKAGE_CDROM and heard through SDL's disk driver:
// one BIN named otherwise than its sheet, one BIN a track behind a data track, one WAV a track, one
// FLAC for the disc, gaps in the files and in the sheet, big-endian sectors. Every image is made
// here from tones of our own, each track its own, so that every frame heard tells where on the disc
// it came from. Then damaged sheets and files: each is named once on standard error and BGM.mid
// plays instead. Lossy files are encoded by the tools of their formats (oggenc, opusenc, lame).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "game/random.h"
#include "game/world.h"
#include "platform/media/WMediaDevice.h"
#include "platform/media/cue_sheet.h"
#include "sound/music.h"
#include "tests/platform/disk_audio.h"

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;

// A sector holds 2352 bytes, so 1176 samples of 16 bits or 588 stereo frames; at 44100 frames a
// second that makes 75 sectors a second.
constexpr int kSamplesPerSector = 2352 / 2;

// `sectors` of track `number`'s tone; `part` 1 gives the gap before it a tone of its own.
Samples Tone(int number, int sectors, int part = 0) {
  // Each track's left channel swings by 1500 around a level of its own: track 1 from 3500 to 6500,
  // track 2 from 8500 to 11500, track 3 from 13500 to 16500, and the gap before track 2 around
  // 7500. No sample of these is zero, so none looks like silence. `number` may go up to 6; 7 would
  // leave the range of 16 bits.
  Samples samples;
  // `i` counts stereo frames, two samples each, so one sector takes 588 turns.
  for (int i = 0; i < sectors * kSamplesPerSector / 2; ++i) {
    const double tone = std::sin(2 * 3.14159265358979 * 220.0 * number * i / 44100.0);
    const auto left =
        static_cast<std::int16_t>(5000 * number - 2500 * part + std::lround(1500 * tone));
    samples.push_back(left);
    // The right channel is the left one negated, so swapped channels would not compare equal.
    samples.push_back(static_cast<std::int16_t>(-left));
  }
  return samples;
}

// A data track's sectors: never heard.
Samples Data(int sectors) {
  // The filler is neither silence nor a level any tone here reaches, so a data sector that was
  // played by mistake would show in the comparison.
  return Samples(static_cast<std::size_t>(sectors) * kSamplesPerSector, 0x5A5A);
}

Samples Silence(int sectors) {
  return Samples(static_cast<std::size_t>(sectors) * kSamplesPerSector, 0);
}

Samples Join(std::initializer_list<Samples> parts) {
  Samples all;
  for (const Samples& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Raw samples without a header. 0x1234 is written as 34 12, or as 12 34 when `bigEndian` is set.
void WriteBin(const fs::path& path, const Samples& samples, bool bigEndian = false) {
  std::ofstream out(path, std::ios::binary);
  for (const std::int16_t sample : samples) {
    const char low = static_cast<char>(sample & 0xFF),
               high = static_cast<char>((sample >> 8) & 0xFF);
    out.put(bigEndian ? high : low);
    out.put(bigEndian ? low : high);
  }
}

// Writes the plain 44-byte header of a PCM file and then the samples. One sector gives 2352 bytes
// of data and a RIFF size of 2388, which leaves out the first 8 bytes of the file.
void WriteWave(const fs::path& path, const Samples& samples) {
  std::ofstream out(path, std::ios::binary);
  auto put = [&](std::uint32_t value, int bytes) {
    // Puts the lowest byte first, as RIFF wants it; the cast keeps only the lowest 8 bits of each
    // shifted value.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
  };
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put(36 + data, 4);
  out.write("WAVEfmt ", 8);
  put(16, 4);
  // From here on: PCM, 2 channels, 44100 frames a second, 176400 bytes a second, 4 bytes a frame,
  // 16 bits a sample.
  put(1, 2);
  put(2, 2);
  put(44100, 4);
  put(44100 * 4, 4);
  put(4, 2);
  put(16, 2);
  out.write("data", 4);
  put(data, 4);
  // The header must be on disk before the second stream appends. Still buffered, it would be
  // written at offset 0 later, over the first samples.
  out.close();
  std::ofstream append(path, std::ios::binary | std::ios::app);
  for (const std::int16_t sample : samples) {
    append.put(static_cast<char>(sample & 0xFF));
    append.put(static_cast<char>((sample >> 8) & 0xFF));
  }
}

// Encoded by the flac tool, as a player's own rip would be.
void WriteFlac(const fs::path& path, const Samples& samples) {
  // album.flac gets album.source.wav beside it, which is removed again once the encoder is done.
  const fs::path wave = fs::path(path).replace_extension(".source.wav");
  WriteWave(wave, samples);
  const std::string command =
      "flac --silent --force -o '" + path.string() + "' '" + wave.string() + "'";
  // A failed ASSERT leaves only this function: the failure is recorded, but the caller goes on to
  // write its sheet.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  fs::remove(wave);
}

void WriteText(const fs::path& path, const std::string& text) {
  // The stream is a temporary, so the file is complete and closed when the statement ends. Binary
  // mode keeps the line ends of each sheet as written.
  std::ofstream(path, std::ios::binary) << text;
}

// What a drive would give of the disc, and where its tracks begin.
struct Expected {
  fs::path sheet;
  std::vector<int> start;  // INDEX 01 of each track, in sectors from the disc's first
  // Runs parallel to `start`: track n is at index n - 1 in both.
  std::vector<bool> audio;
  Samples disc;  // every sector, silence where nothing sounds (a data track among them)

  int Sectors() const { return static_cast<int>(disc.size() / kSamplesPerSector); }
  // What playing from track `track` gives: up to the end of the disc or the first data track.
  Samples From(int track) const {
    // Tracks count from 1, so index `track` is already the one after the starting track. The
    // starting track itself is not looked at, and callers ask only for audio tracks. With starts
    // 0, 30, 55 and 75 sectors, From(2) gives sectors 30 to 74.
    int end = Sectors();
    for (std::size_t t = static_cast<std::size_t>(track); t < audio.size(); ++t) {
      if (!audio[t]) {
        end = start[t];
        break;
      }
    }
    // Silence is taken out here as it is from the output heard, so the length of a silent gap does
    // not count in this comparison. It shows in `start` instead, which the seek test checks.
    return WithoutSilence(
        Samples(disc.begin() + start[static_cast<std::size_t>(track - 1)] * kSamplesPerSector,
                disc.begin() + end * kSamplesPerSector));
  }
};

// One way of keeping a disc. `make` writes the image into the folder and returns what must be
// heard of it. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct ImageForm {
  const char* name;
  Expected (*make)(const fs::path& folder);
};

// The folder test takes the entry at index 2 and expects three tracks of it, so a new form goes
// after that one.
const ImageForm kForms[] = {
    {"OneBinNamedOtherwiseThanItsSheet",
     [](const fs::path& folder) {
       // The sheet and its BIN share no part of their names, so the BIN can be found only through
       // the FILE line. The last number of an INDEX counts sectors: track 3 begins at 30 + 25 =
       // 55.
       WriteBin(folder / "Whole Disc (1).bin", Join({Tone(1, 30), Tone(2, 25), Tone(3, 20)}));
       WriteText(folder / "game.cue",
                 "REM made by a test\r\n"
                 "FILE \"Whole Disc (1).bin\" BINARY\r\n"
                 "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    INDEX 01 00:00:00\r\n"
                 "  TRACK 02 AUDIO\r\n    FLAGS DCP\r\n    INDEX 01 00:00:30\r\n"
                 "  TRACK 03 AUDIO\r\n    INDEX 01 00:00:55\r\n");
       return Expected{folder / "game.cue",
                       {0, 30, 55},
                       {true, true, true},
                       Join({Tone(1, 30), Tone(2, 25), Tone(3, 20)})};
     }},
    {"OneBinATrackAfterADataTrack",
     [](const fs::path& folder) {
       WriteBin(folder / "track01.bin", Data(20));
       WriteBin(folder / "track02.bin", Tone(2, 25));
       WriteBin(folder / "track03.bin", Tone(3, 20));
       // Track 2 begins at 30: 20 sectors of data and a PREGAP of 10 that is in no file. Track 3's
       // two indexes are equal, so it has no gap and begins at 30 + 25 = 55.
       WriteText(folder / "game.cue",
                 "FILE \"track01.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                 "FILE \"track02.bin\" BINARY\n  TRACK 02 AUDIO\n    PREGAP 00:00:10\n    INDEX 01 "
                 "00:00:00\n"
                 "FILE \"track03.bin\" BINARY\n  TRACK 03 AUDIO\n    INDEX 00 00:00:00\n    INDEX "
                 "01 00:00:00\n");
       return Expected{folder / "game.cue",
                       {0, 30, 55},
                       {false, true, true},
                       Join({Silence(20), Silence(10), Tone(2, 25), Tone(3, 20)})};
     }},
    {"OneWaveATrack",
     [](const fs::path& folder) {
       WriteWave(folder / "01.wav", Tone(1, 20));
       WriteWave(folder / "02.wav", Tone(2, 30));
       WriteWave(folder / "03.wav", Tone(3, 25));
       // Each INDEX counts from the start of its own file, so a track's place on the disc is the
       // sum of the files before it: 0, 20, 20 + 30 = 50.
       WriteText(
           folder / "album.cue",
           "PERFORMER \"Nobody\"\nFILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
           "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
           "file \"03.wav\" Wave\n  track 03 audio\n    index 01 00:00:00\n");  // as some write
       return Expected{folder / "album.cue",
                       {0, 20, 50},
                       {true, true, true},
                       Join({Tone(1, 20), Tone(2, 30), Tone(3, 25)})};
     }},
    {"OneFlacForTheDisc",
     [](const fs::path& folder) {
       // FLAC loses nothing, so what is heard can still be compared sample by sample.
       const Samples disc = Join({Tone(1, 30), Tone(2, 20), Tone(3, 25)});
       WriteFlac(folder / "album.flac", disc);
       WriteText(
           folder / "album.cue",
           "FILE \"album.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
           "  TRACK 02 AUDIO\n    INDEX 01 00:00:30\n  TRACK 03 AUDIO\n    INDEX 01 00:00:50\n");
       return Expected{folder / "album.cue", {0, 30, 50}, {true, true, true}, disc};
     }},
    {"GapsInTheFileAndInTheSheet",
     [](const fs::path& folder) {
       // Track 2's gap (INDEX 00) is in the file; track 3's (PREGAP) and its POSTGAP are not.
       WriteBin(folder / "disc.bin", Join({Tone(1, 20), Tone(2, 10, 1), Tone(2, 20), Tone(3, 20)}));
       // Indexes count in the file, starts on the disc. Track 3 is at sector 50 of the file but at
       // 55 of the disc, as its PREGAP of 5 comes between. Track 2's own gap is heard when playing
       // on from track 1, but not when starting at track 2, which begins at INDEX 01.
       WriteText(
           folder / "disc.cue",
           "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
           "  TRACK 02 AUDIO\n    INDEX 00 00:00:20\n    INDEX 01 00:00:30\n"
           "  TRACK 03 AUDIO\n    PREGAP 00:00:05\n    INDEX 01 00:00:50\n    POSTGAP 00:00:04\n");
       return Expected{
           folder / "disc.cue",
           {0, 30, 55},
           {true, true, true},
           Join({Tone(1, 20), Tone(2, 10, 1), Tone(2, 20), Silence(5), Tone(3, 20), Silence(4)})};
     }},
    {"GapsAtTheEndOfThePreviousTracksFile",
     [](const fs::path& folder) {
       // Track 2's gap closes 01.wav; track 3 shares 02.wav with track 2.
       WriteWave(folder / "01.wav", Join({Tone(1, 20), Tone(2, 10, 1)}));
       WriteWave(folder / "02.wav", Join({Tone(2, 20), Tone(3, 25)}));
       // The FILE line stands between the two indexes of track 2, so the track's gap and its music
       // lie in different files. Its INDEX 01 falls at 30, the length of 01.wav, and track 3 at 30
       // + 20 = 50.
       WriteText(
           folder / "disc.cue",
           "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
           "  TRACK 02 AUDIO\n    INDEX 00 00:00:20\nFILE \"02.wav\" WAVE\n    INDEX 01 00:00:00\n"
           "  TRACK 03 AUDIO\n    INDEX 01 00:00:20\n");
       return Expected{folder / "disc.cue",
                       {0, 30, 50},
                       {true, true, true},
                       Join({Tone(1, 20), Tone(2, 10, 1), Tone(2, 20), Tone(3, 25)})};
     }},
    {"BigEndianSectors",
     [](const fs::path& folder) {
       const Samples disc = Join({Tone(1, 25), Tone(2, 20), Tone(3, 30)});
       WriteBin(folder / "disc.img", disc, true);
       // This sheet also leaves out the quotes and the indentation, which the format does not
       // require.
       WriteText(folder / "disc.cue",
                 "FILE disc.img MOTOROLA\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
                 "TRACK 02 AUDIO\nINDEX 01 00:00:25\nTRACK 03 AUDIO\nINDEX 01 00:00:45\n");
       return Expected{folder / "disc.cue", {0, 25, 45}, {true, true, true}, disc};
     }},
};

// GoogleTest finds this by argument lookup and prints the form's name instead of the bytes of the
// struct.
void PrintTo(const ImageForm& form, std::ostream* out) { *out << form.name; }

// MSF of a sector: the disc's first sector is at 00:02:00.
std::uint32_t Msf(int sector) {
  // 150 is two seconds of 75 sectors and 4500 a minute. Minutes go in the lowest byte, then
  // seconds, then frames: sector 55 gives 205, which is 00:02:55 or 0x370200.
  const int frames = sector + 150;
  return static_cast<std::uint32_t>(frames / 4500 | (frames / 75 % 60) << 8 | (frames % 75) << 16);
}

// Counts this process's descriptors through Linux's /proc. The one the listing itself needs is
// counted too, in each call alike, so only the difference between two counts tells anything.
int OpenFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Makes the form's image anew for each test and names it in the environment before the test opens
// the device.
class ImageTest : public DiskAudioTest, public ::testing::WithParamInterface<ImageForm> {
 protected:
  void SetUp() override {
    DiskAudioTest::SetUp();
    expected_ = GetParam().make(Folder());
    setenv("SORAKAGE_CDROM", expected_.sheet.c_str(), 1);
  }
  int Tracks() const { return static_cast<int>(expected_.start.size()); }

  Expected expected_;
  WMediaDevice device_;
};

TEST_P(ImageTest, HasTheSheetsTracksAndSeeksToEach) {
  WMediaDevice().Open("missing.mid",
                      true);  // the audio output opens (and SDL's driver speaks) first
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(device_.Open("cdaudio", true));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "an image that plays is not reported";
  EXPECT_EQ(device_.NumberOfTracks(), static_cast<std::uint32_t>(Tracks()));
  for (int track = 1; track <= Tracks(); ++track) {
    // Set again on each pass, because the end of the previous one left the device in MSF and Seek
    // reads its number in the current format.
    ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
    ASSERT_TRUE(device_.Seek(WMakeTmsf(track, 0, 0, 0), true)) << "track " << track;
    std::uint32_t position = 0;
    ASSERT_TRUE(device_.Position(position));
    EXPECT_EQ(position, WMakeTmsf(track, 0, 0, 0));
    // The same place asked for in the other format: the track's own 0:0:0 becomes a position from
    // the start of the disc, which proves the gaps and file lengths were added up rightly.
    ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Msf));
    ASSERT_TRUE(device_.Position(position));
    EXPECT_EQ(position, Msf(expected_.start[track - 1])) << "track " << track;
  }
  ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
  EXPECT_FALSE(device_.Seek(WMakeTmsf(Tracks() + 1, 0, 0, 0), true));
}

TEST_P(ImageTest, PlaysFromEachTrackToTheEndInOrderAndNeverADataTrack) {
  for (int track = 1; track <= Tracks(); ++track) {
    ASSERT_TRUE(device_.Open("cdaudio", true));
    ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
    ASSERT_TRUE(device_.Seek(WMakeTmsf(track, 0, 0, 0), true));
    // The seek to a data track succeeds; it is Play that must refuse. The device stays open here,
    // and the next pass opens it again.
    if (!expected_.audio[track - 1]) {
      EXPECT_FALSE(device_.Play()) << "track " << track << " is data";
      continue;
    }
    ASSERT_TRUE(device_.Play());
    ASSERT_TRUE(WaitUntil([&] { return !device_.IsPlaying(); })) << "the disc never ended";
    const Samples heard = WithoutSilence(CloseAndReadOutput());
    const Samples wanted = expected_.From(track);
    ASSERT_EQ(heard.size(), wanted.size()) << "from track " << track;
    EXPECT_TRUE(heard == wanted) << "from track " << track;
    // Each pass must be judged by its own output, not by a file the track before it left behind.
    std::filesystem::remove(Folder() / "out.raw");
  }
}

TEST_P(ImageTest, OpensFiftyTimesOverWithoutKeepingAFileOpen) {
  // An ASSERT in here leaves only the lambda; the test itself goes on after a failure.
  auto playLastTrack = [&] {
    ASSERT_TRUE(device_.SetTimeFormat(WMediaTimeFormat::Tmsf));
    ASSERT_TRUE(device_.Seek(WMakeTmsf(Tracks(), 0, 0, 0), true));
    ASSERT_TRUE(device_.Play());
  };
  ASSERT_TRUE(device_.Open("cdaudio", true));
  const std::uint32_t id = device_.DeviceID();
  playLastTrack();
  // Counted while the last track plays, so the files that playing needs are already in the number.
  // Opening again may close some of them, hence "at most" below.
  const int files = OpenFiles();
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(device_.Open("cdaudio", true));
    ASSERT_EQ(device_.DeviceID(), id);
    ASSERT_EQ(device_.NumberOfTracks(), static_cast<std::uint32_t>(Tracks()));
  }
  EXPECT_LE(OpenFiles(), files);
  // After fifty openings the device must still play, not merely answer questions.
  playLastTrack();
  ASSERT_TRUE(WaitUntil([&] { return !device_.IsPlaying(); }));
  EXPECT_TRUE(device_.Close(true));
}

INSTANTIATE_TEST_SUITE_P(Forms, ImageTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Lossy files: Ogg Vorbis, Opus (decoded at 48 kHz) and MP3, one a track

// Zero crossings a second of the left channel around its own mean.
double Pitch(const Samples& samples, std::size_t fromFrame, std::size_t frames) {
  // The tones ride on a level far from zero and never cross it, so the crossings are counted
  // around the mean. The range asked for must lie within `samples` and must not be empty.
  double mean = 0;
  for (std::size_t i = 0; i < frames; ++i) mean += samples[2 * (fromFrame + i)];
  mean /= static_cast<double>(frames);
  int crossings = 0;
  for (std::size_t i = 1; i < frames; ++i) {
    crossings += (samples[2 * (fromFrame + i - 1)] < mean) != (samples[2 * (fromFrame + i)] < mean);
  }
  // Two crossings make one period. 220 Hz over 17640 frames (0.4 s) crosses 176 times: 176 / 2 *
  // 44100 / 17640 = 220.
  return crossings / 2.0 * 44100.0 / static_cast<double>(frames);
}

using LossyImageTest = DiskAudioTest;

TEST_F(LossyImageTest, OggOpusAndMp3TracksPlayInOrderForTheirLength) {
  const struct {
    const char* file;
    const char* type;
    // The arguments are always the output and then the source. opusenc and lame want the source
    // first, so their formats pick the arguments by number.
    const char* encode;
  } tracks[] = {{"01.ogg", "OGG", "oggenc --quiet -o '%s' '%s'"},
                {"02.opus", "OPUS", "opusenc --quiet '%2$s' '%1$s'"},
                {"03.mp3", "MP3", "lame --quiet -b 192 '%2$s' '%1$s'"}};
  constexpr int kSectors = 60;
  std::string sheet;
  for (int t = 1; t <= 3; ++t) {
    const fs::path wave = Folder() / ("source" + std::to_string(t) + ".wav");
    WriteWave(wave, Tone(t, kSectors));
    char command[512];
    std::snprintf(command, sizeof command, tracks[t - 1].encode,
                  (Folder() / tracks[t - 1].file).c_str(), wave.c_str());
    ASSERT_EQ(std::system(command), 0) << command;
    char lines[128];
    std::snprintf(lines, sizeof lines,
                  "FILE \"%s\" %s\n  TRACK %02d AUDIO\n    INDEX 01 00:00:00\n", tracks[t - 1].file,
                  tracks[t - 1].type, t);
    sheet += lines;
  }
  WriteText(Folder() / "lossy.cue", sheet);
  setenv("SORAKAGE_CDROM", (Folder() / "lossy.cue").c_str(), 1);
  WMediaDevice device;
  ASSERT_TRUE(device.Open("cdaudio", true));
  EXPECT_EQ(device.NumberOfTracks(), 3u);
  // Played without a seek, so it must begin at track 1.
  ASSERT_TRUE(device.Play());
  ASSERT_TRUE(WaitUntil([&] { return !device.IsPlaying(); }));
  std::uint32_t position = 0;
  ASSERT_TRUE(device.SetTimeFormat(WMediaTimeFormat::Tmsf));
  ASSERT_TRUE(device.Position(position));
  // In TMSF the lowest byte is the track.
  EXPECT_EQ(position & 0xFF, 3u) << "at the end of track 3";
  // Silence taken out: a reader slowed down (by a sanitizer) leaves gaps between what it delivers.
  const Samples heard = WithoutSilence(CloseAndReadOutput());
  // Each file lasts as long as its source, to within the last sector; the tones rise track by
  // track.
  const std::size_t frames = static_cast<std::size_t>(kSectors) * 588;
  // 60 sectors are 35280 frames, so 105840 are expected in all, give or take one sector for each
  // track.
  EXPECT_NEAR(static_cast<double>(heard.size() / 2), 3.0 * static_cast<double>(frames), 3 * 588.0)
      << "the three tracks, then nothing";
  // Must stop the test if too little was heard: the last window below ends at frame 97020, and
  // Pitch does not check its range.
  ASSERT_GE(heard.size() / 2, 3 * frames - 3 * 588);
  for (int t = 1; t <= 3; ++t) {
    // Only the middle half of each track is measured, so a small shift in length cannot bring in
    // the neighbouring tone. Track 2 is read from frame 44100 to 61740.
    const double pitch = Pitch(heard, (t - 1) * frames + frames / 4, frames / 2);
    // The tolerance is a tenth of the 220 Hz between one track and the next.
    EXPECT_NEAR(pitch, 220.0 * t, 22.0) << tracks[t - 1].file;
  }
}

// --- A folder holding one sheet

using ImageFolderTest = DiskAudioTest;

TEST_F(ImageFolderTest, AFolderWithOneSheetPlaysIt) {
  fs::create_directory(Folder() / "My Disc");
  const Expected expected = kForms[2].make(Folder() / "My Disc");
  // Speaks of a sheet but is none by its name, so it must not count as a second one.
  WriteText(Folder() / "My Disc" / "notes.txt", "a CUE sheet is beside me");
  setenv("SORAKAGE_CDROM", (Folder() / "My Disc").c_str(), 1);
  WMediaDevice device;
  ASSERT_TRUE(device.Open("cdaudio", true));
  EXPECT_EQ(device.NumberOfTracks(), 3u);
  ASSERT_TRUE(device.Play());
  ASSERT_TRUE(WaitUntil([&] { return !device.IsPlaying(); }));
  EXPECT_EQ(WithoutSilence(CloseAndReadOutput()), expected.From(1));
}

// --- Damaged sheets and files

struct Damage {
  // Also the name of the folder the damage is made in.
  const char* name;
  // Makes the damage in the folder; returns what SORAKAGE_CDROM names.
  fs::path (*make)(const fs::path& folder);
  const char* said;  // a part of the line on standard error
};

// One BINARY file, disc.bin, of `tracks` audio tracks of a sector each.
std::string SheetOfTracks(int tracks) {
  std::string sheet = "FILE \"disc.bin\" BINARY\n";
  for (int t = 1; t <= tracks; ++t) {
    char lines[64];
    std::snprintf(lines, sizeof lines, "TRACK %02d AUDIO\nINDEX 01 00:%02d:%02d\n", t, t / 75, t % 75);
    sheet += lines;
  }
  return sheet;
}

const char kGoodTracks[] = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

const Damage kDamages[] = {
    {"NoSuchFile", [](const fs::path& folder) { return folder / "none.cue"; },
     "there is no such file or folder"},
    {"MissingFile",
     [](const fs::path& folder) {
       WriteText(folder / "disc.cue", std::string("FILE \"gone.bin\" BINARY\n") + kGoodTracks);
       return folder / "disc.cue";
     },
     "line 1 of the sheet: the file \"gone.bin\" is missing"},
    {"FileTypeUnknown",
     [](const fs::path& folder) {
       WriteBin(folder / "disc.bin", Tone(1, 10));
       WriteText(folder / "disc.cue",
                 std::string("REM\nFILE \"disc.bin\" ISO9660\n") + kGoodTracks);
       return folder / "disc.cue";
     },
     "line 2 of the sheet: FILE type \"ISO9660\" is not one that plays"},
    {"CutOffFlac",
     [](const fs::path& folder) {
       WriteFlac(folder / "disc.flac", Tone(1, 150));
       // The beginning stays whole, so the file is still known as FLAC and only its end is
       // missing.
       fs::resize_file(folder / "disc.flac", fs::file_size(folder / "disc.flac") / 2);
       WriteText(folder / "disc.cue", std::string("FILE \"disc.flac\" WAVE\n") + kGoodTracks);
       return folder / "disc.cue";
     },
     "line 1 of the sheet: \"disc.flac\" is cut off"},
    {"TenMegabytesOfGarbage",
     [](const fs::path& folder) {
       // The fixed seed makes the same bytes on every run.
       std::mt19937 random(19);
       std::string garbage(10 << 20, '\0');
       for (char& c : garbage) c = static_cast<char>(random());
       WriteText(folder / "disc.cue", garbage);
       return folder / "disc.cue";
     },
     "not a CUE sheet"},
    {"TextThatIsNoSheet",
     [](const fs::path& folder) {
       WriteText(folder / "disc.cue", "Dear player,\nthis is a letter.\n");
       return folder / "disc.cue";
     },
     "not a CUE sheet"},
    {"TrackBeyond99",
     [](const fs::path& folder) {
       // Track 100 begins at sector 100, so 101 sectors leave the number of tracks as the only
       // fault.
       WriteBin(folder / "disc.bin", Tone(1, 101));
       WriteText(folder / "disc.cue", SheetOfTracks(100));
       return folder / "disc.cue";
     },
     "line 200 of the sheet: track 100 is beyond the 99 a CD can hold"},
    {"FileThatIsNoSound",
     [](const fs::path& folder) {
       WriteText(folder / "01.wav", "these bytes are no sound at all");
       WriteText(folder / "disc.cue", std::string("FILE \"01.wav\" WAVE\n") + kGoodTracks);
       return folder / "disc.cue";
     },
     "line 1 of the sheet: \"01.wav\" is not a WAV, FLAC, Ogg Vorbis, Opus or MP3 file"},
    {"TrackPastTheEndOfItsFile",
     [](const fs::path& folder) {
       // Ten sectors are numbered 0 to 9, so an index of 10 is the first one past the end.
       WriteBin(folder / "disc.bin", Tone(1, 10));
       WriteText(folder / "disc.cue", std::string("FILE \"disc.bin\" BINARY\n") + kGoodTracks +
                                          "TRACK 02 AUDIO\nINDEX 01 00:00:10\n");
       return folder / "disc.cue";
     },
     "line 5 of the sheet: track 2 begins at 00:00:10, past the end of \"disc.bin\" (00:00:10)"},
    {"FileOutsideTheSheetsFolder",
     [](const fs::path& folder) {
       fs::create_directory(folder / "sheets");
       // The file exists where the sheet points, so it is refused for its place and not as
       // missing.
       WriteBin(folder / "disc.bin", Tone(1, 10));
       WriteText(folder / "sheets" / "disc.cue",
                 std::string("FILE \"../disc.bin\" BINARY\n") + kGoodTracks);
       return folder / "sheets" / "disc.cue";
     },
     "line 1 of the sheet: the file \"../disc.bin\" is not in the sheet's folder"},
    {"FolderOfTwoSheets",
     [](const fs::path& folder) {
       fs::create_directory(folder / "discs");
       // The sheets are empty, yet the complaint is about their number; the ending counts in
       // capitals too.
       WriteText(folder / "discs" / "a.cue", "");
       WriteText(folder / "discs" / "b.CUE", "");
       return folder / "discs";
     },
     "the folder holds 2 CUE sheets (a.cue, b.CUE); name one of them"},
};

TEST(CueSheetTest, NinetyNineTracksAreAsManyAsLibcueAndACdHold) {
  cue::Sheet sheet;
  std::string error;
  // No disc.bin is made here: the sheet is read from its text alone.
  ASSERT_TRUE(cue::ReadSheet(SheetOfTracks(99), sheet, error)) << error;
  EXPECT_EQ(sheet.tracks.size(), 99u);
  EXPECT_EQ(sheet.tracks.back().start.sector, 99);
}

// One process for the whole table: MIDI music loads its soundfont once.
using DamagedImageTest = DiskAudioTest;

TEST_F(DamagedImageTest, EachIsNamedOnceOnStandardErrorAndBgmMidPlaysInstead) {
  // The build gives SORAKAGE_RUN_DIR as a string literal, joined to the name here. copy_file
  // throws if the source is missing or the target already exists.
  std::filesystem::copy_file(SORAKAGE_RUN_DIR "/BGM.mid", "BGM.mid");
  BackgroundMusic music;
  GameOptions options;
  GameRandom random;
  WMediaDevice().Open("missing.mid",
                      true);  // the audio output opens (and SDL's driver speaks) first
  // The music and options are carried from one damage to the next, so each new image is tried
  // while BGM.mid still plays from the one before.
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const fs::path folder = Folder() / damage.name;
    fs::create_directory(folder);
    const fs::path named = damage.make(folder);
    setenv("SORAKAGE_CDROM", named.c_str(), 1);
    ::testing::internal::CaptureStderr();
    // Three starts with the same image must give one line, while the next damage, under another
    // path, must be reported again.
    for (int start = 0; start < 3; ++start) {
      MusicStartSequence(music, options, random);
      EXPECT_EQ(music.MusicState, 1) << "start " << start;
      EXPECT_EQ(options.musicOn, 1);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("SORAKAGE_CDROM names " + named.string() + ", which cannot be played: "),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(damage.said), std::string::npos) << said;
    EXPECT_NE(said.find("; BGM.mid plays instead\n"), std::string::npos) << said;
    EXPECT_TRUE(music.mediaDevice.IsPlaying());
  }
}

}  // namespace
