// Writes the seed sheets of the cue_sheet target into the folder given: the forms players keep
// their discs in (one BIN, one file a track behind a data track, WAV and FLAC files, gaps in the
// files and in the sheet, big-endian sectors, disc information and comments), each checked to read.

#include "platform/media/cue_sheet.h"

#include <cstdio>
#include <string>

namespace {

struct Seed {
  const char* name;
  const char* text;
};

const Seed kSeeds[] = {
    {"one-bin.cue",
     "REM GENRE Game\r\nCATALOG 0000000000000\r\nPERFORMER \"Someone\"\r\nTITLE \"A disc\"\r\n"
     "FILE \"Whole Disc.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    FLAGS DCP "
     "PRE\r\n"
     "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    ISRC ABCDE1234567\r\n    INDEX 00 "
     "03:10:40\r\n"
     "    INDEX 01 03:12:40\r\n    INDEX 02 04:00:00\r\n"},
    {"file-a-track.cue",
     "FILE \"track01.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
     "FILE \"track02.bin\" BINARY\n  TRACK 02 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:00:00\n"
     "FILE \"track03.bin\" BINARY\n  TRACK 03 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n"
     "    POSTGAP 00:02:00\n"},
    {"gaps-appended.cue",
     "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
     "    INDEX 00 04:01:20\nFILE \"02.flac\" FLAC\n    INDEX 01 00:00:00\n  TRACK 03 AUDIO\n"
     "    INDEX 01 02:00:00\nFILE \"03.ogg\" OGG\n  TRACK 04 AUDIO\n    INDEX 01 00:00:00\n"
     "FILE 04.mp3 MP3\n  TRACK 05 AUDIO\n    INDEX 01 00:00:00\nFILE 05.opus OPUS\n  TRACK 06 "
     "AUDIO\n"
     "    INDEX 01 00:00:00\n"},
    {"motorola-mixed.cue",
     "\xEF\xBB\xBF"
     "FILE disc.img MOTOROLA\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\nTRACK 02 MODE2/2352\n"
     "INDEX 01 10:00:00\nTRACK 03 AUDIO\nINDEX 01 20:00:00\nTRACK 04 MODE2/2336\nINDEX 01 "
     "30:00:00\n"},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const Seed& seed : kSeeds) {
    cue::Sheet sheet;
    std::string error;
    if (!cue::ReadSheet(seed.text, sheet, error)) {
      std::fprintf(stderr, "%s: the seed %s does not read: %s\n", argv[0], seed.name,
                   error.c_str());
      return 1;
    }
    const std::string path = std::string(argv[1]) + "/" + seed.name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const std::string text = seed.text;
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
        std::fclose(file) != 0) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
