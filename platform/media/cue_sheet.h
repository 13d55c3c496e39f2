#pragma once
// CUE sheets, as players keep images of their discs: the sheet's text read into its files and
// tracks, and the disc laid out from them once the files' lengths are known. No audio and no file
// is touched here; platform/sdl/cd_image.cpp opens the files and plays them.
//
// The sheet is read by libcue, behind a gate of our own that checks every line first. libcue
// prints its parse errors on standard error (one line per stray character of a file of garbage),
// keeps no FILE type and, when a FILE line stands between a track's INDEX 00 and INDEX 01 (the
// gap kept at the end of the previous track's file), gives the tracks after it the wrong file. So
// the gate reports the first bad line itself, keeps the FILE types, the files of the indexes and
// the PREGAPs (libcue folds those into the gap before INDEX 01), and hands libcue a sheet written
// afresh from the checked lines alone, with its files named by number, which libcue parses without
// a word; the two must agree on the tracks, their modes and their indexes.
//
// Positions are CD sectors of 1/75 s (588 stereo frames at 44.1 kHz).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cue {

// Sheets are a few kilobytes; a bigger file is not read as one.
constexpr std::size_t kMaxSheetBytes = 256 * 1024;
constexpr int kFramesPerSector = 588;

enum class FileType {
  Binary,    // raw 2352-byte sectors, 16-bit samples little-endian
  Motorola,  // the same, big-endian
  Audio,     // WAVE, FLAC, MP3, OGG, OPUS: decoded by what the file holds, whatever the sheet says
};

struct SheetFile {
  std::string name;  // as the sheet gives it: relative to the sheet's folder
  FileType type = FileType::Binary;
  int line = 0;  // of its FILE line
};

struct SheetIndex {
  int file = -1;             // into Sheet::files; -1 when absent
  std::int64_t sector = -1;  // within that file
  int line = 0;
};

struct SheetTrack {
  int number = 0;
  int line = 0;  // of its TRACK line
  bool audio = true;
  int sectorBytes = 2352;                // of its sectors in a BINARY file
  SheetIndex pregapStart;                // INDEX 00, when given
  SheetIndex start;                      // INDEX 01
  std::int64_t pregap = 0, postgap = 0;  // PREGAP and POSTGAP: silence the files do not hold
};

struct Sheet {
  std::vector<SheetFile> files;
  std::vector<SheetTrack> tracks;  // numbered one after another, at most 99
};

// Reads a sheet. On failure `error` says why: "not a CUE sheet (...)", "line N of the sheet: ...".
bool ReadSheet(std::string_view text, Sheet& sheet, std::string& error);

// The sheet rewritten from its checked lines, as handed to libcue.
std::string SheetForLibcue(const Sheet& sheet);

// One stretch of the disc: sectors of one file, or silence (file -1).
struct Piece {
  std::int64_t from = 0, sectors = 0;  // on the disc
  int file = -1;
  // Where the stretch begins in the file: a byte offset in a BINARY or MOTOROLA file, a sector
  // (of 588 frames) in a decoded one.
  std::int64_t offset = 0;
  bool audio = true;
};

struct DiscTrack {
  int number = 0;
  bool audio = true;
  std::int64_t begin = 0;  // its first sector on the disc: its gaps before INDEX 01 included
  std::int64_t start = 0;  // INDEX 01
};

struct Disc {
  std::vector<DiscTrack> tracks;
  std::vector<Piece> pieces;  // in disc order, back to back from sector 0
  std::int64_t leadOut = 0;
};

// The length of each file: bytes for BINARY and MOTOROLA, stereo frames for decoded ones.
// On failure `error` names the line of the sheet that does not fit the files.
bool LayOutDisc(const Sheet& sheet, const std::vector<std::int64_t>& fileLengths, Disc& disc,
                std::string& error);

// "mm:ss:ff".
std::string SectorTime(std::int64_t sectors);

}  // namespace cue
