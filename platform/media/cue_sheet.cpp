/*
 * Turns the text of a CUE sheet into a Sheet, and a Sheet with the lengths of its files into the
 * layout of a disc. ReadSheet feeds the lines in order to a Reader, which adds files, tracks and
 * indexes and checks their order as it goes; the accepted sheet is then rewritten by
 * SheetForLibcue and compared with libcue's reading of it. LayOutDisc expects such an accepted
 * sheet: it cuts the files into stretches at the indexes and sets these, with the silent gaps, one
 * after another in disc sectors. Failures return false with a message for the user, where possible
 * with the line of the sheet.
 */
#include "platform/media/cue_sheet.h"

#include <libcue.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>

namespace cue {
namespace {

constexpr std::int64_t kSectorsPerSecond = 75;
constexpr std::size_t kMaxNameBytes = 4096;
// MSF positions reach 99:59:74, the disc's first sector being 00:02:00.
constexpr std::int64_t kMaxDiscSectors = (99 * 60 + 59) * kSectorsPerSecond + 74 + 1 - 150;

// A track mode: sectorBytes is the room one sector takes in a BINARY file, which LayOutDisc needs
// to turn sector numbers into byte offsets.
struct Mode {
  std::string_view name;
  bool audio;
  int sectorBytes;
};
// The track modes libcue knows.
constexpr std::array<Mode, 8> kModes = {{{"AUDIO", true, 2352},
                                         {"MODE1/2048", false, 2048},
                                         {"MODE1/2352", false, 2352},
                                         {"MODE2/2336", false, 2336},
                                         {"MODE2/2048", false, 2048},
                                         {"MODE2/2342", false, 2342},
                                         {"MODE2/2332", false, 2332},
                                         {"MODE2/2352", false, 2352}}};

// A FILE type word and how the file is measured: an Audio file's length counts sample frames, the
// others' bytes.
struct Type {
  std::string_view name;
  FileType type;
};
constexpr std::array<Type, 7> kTypes = {{{"BINARY", FileType::Binary},
                                         {"MOTOROLA", FileType::Motorola},
                                         {"WAVE", FileType::Audio},
                                         {"FLAC", FileType::Audio},
                                         {"MP3", FileType::Audio},
                                         {"OGG", FileType::Audio},
                                         {"OPUS", FileType::Audio}}};

// Lines the disc does not depend on: disc and track information, comments.
constexpr std::array<std::string_view, 17> kIgnored = {
    "REM",       "CATALOG",  "CDTEXTFILE", "TITLE",   "PERFORMER", "SONGWRITER",
    "COMPOSER",  "ARRANGER", "MESSAGE",    "DISC_ID", "GENRE",     "TOC_INFO1",
    "TOC_INFO2", "UPC_EAN",  "SIZE_INFO",  "ISRC",    "FLAGS"};

// Commands, file types and track modes are read in any case, as other players read them; libcue
// gets them in capitals.
std::string Upper(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper;
}

bool Contains(const auto& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// The words of one line; a quoted word keeps its spaces and loses its quotes.
bool SplitWords(std::string_view line, std::vector<std::string_view>& words, std::string& error) {
  // The words are views into the line, so they live no longer than the sheet's text. A blank line
  // gives no words and succeeds.
  words.clear();
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size()) return true;
    if (line[at] == '"') {
      const std::size_t end = line.find('"', at + 1);
      if (end == std::string_view::npos) {
        error = "a quotation mark is not closed";
        return false;
      }
      // An empty pair of quotes still makes a word, so FILE "" BINARY has its three words and is
      // refused for its empty name.
      words.push_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
      if (at < line.size() && line[at] != ' ' && line[at] != '\t') {
        error = "a quoted name runs into the next word";
        return false;
      }
      continue;
    }
    // A quotation mark inside an unquoted word is an ordinary character of it.
    const std::size_t begin = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    words.push_back(line.substr(begin, at - begin));
  }
}

// Takes plain digits, with no sign or space. The limit on digits, at most 3 in the calls here,
// also keeps the sum from overflowing. After a failure value may hold part of the number.
bool Number(std::string_view word, int digits, int& value) {
  if (word.empty() || word.size() > static_cast<std::size_t>(digits)) return false;
  value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// "mm:ss:ff": minutes, seconds and frames of 1/75 s.
bool Time(std::string_view word, std::int64_t& sectors) {
  const std::size_t first = word.find(':');
  // With no first colon the search for a second is skipped, and npos carries over into the test
  // below.
  const std::size_t second = first == std::string_view::npos ? first : word.find(':', first + 1);
  if (second == std::string_view::npos) return false;
  int minutes = 0, seconds = 0, frames = 0;
  // A third colon ends up in the last part, where Number refuses it.
  if (!Number(word.substr(0, first), 2, minutes) ||
      !Number(word.substr(first + 1, second - first - 1), 2, seconds) ||
      !Number(word.substr(second + 1), 2, frames) || seconds >= 60 || frames >= kSectorsPerSecond) {
    return false;
  }
  // 01:02:03 is (60 + 2) * 75 + 3 = 4653 sectors.
  sectors = (static_cast<std::int64_t>(minutes) * 60 + seconds) * kSectorsPerSecond + frames;
  return true;
}

// Judges a line by its first word alone. ReadSheet uses it to tell a faulty sheet from a file that
// is no sheet at all.
bool KnownCommand(std::string_view line) {
  const std::size_t begin = line.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return false;
  // When the word ends the line the length is huge, and substr cuts it to what is there.
  const std::string word = Upper(line.substr(begin, line.find_first_of(" \t", begin) - begin));
  return word == "FILE" || word == "TRACK" || word == "INDEX" || word == "PREGAP" ||
         word == "POSTGAP" || Contains(kIgnored, word);
}

std::string Quoted(std::string_view word) {
  std::string quoted;
  quoted.reserve(word.size() + 2);
  quoted.push_back('"');
  quoted.append(word);
  quoted.push_back('"');
  return quoted;
}

// Builds the sheet line by line. A FILE or TRACK is checked for its index when the next one comes,
// so Finish must follow the last line to check the final ones. After an error the sheet is left
// half built and reading must stop.
class Reader {
 public:
  explicit Reader(Sheet& sheet) : sheet_(sheet) {}

  // One line; false with `error` set when it is wrong.
  bool Line(int number, std::string_view line, std::string& error) {
    line_ = number;
    std::vector<std::string_view> words;
    if (!SplitWords(line, words, error)) return false;
    if (words.empty()) return true;
    const std::string command = Upper(words[0]);
    if (command == "FILE") return File(words, error);
    if (command == "TRACK") return Track(words, error);
    if (command == "INDEX") return Index(words, error);
    if (command == "PREGAP" || command == "POSTGAP") return Gap(command, words, error);
    if (Contains(kIgnored, command)) return true;
    // Words from the sheet are cut to 40 bytes in messages, so that a stray long line does not
    // flood them.
    error = "unknown command " + Quoted(words[0].substr(0, 40));
    return false;
  }

  bool Finish(std::string& error) {
    // Either check may move line_ back to the FILE or TRACK at fault.
    if (!FileHeldIndex(error) || !TrackHasStart(error)) return false;
    if (sheet_.tracks.empty()) {
      error = "the sheet has no TRACK";
      return false;
    }
    return true;
  }

 private:
  bool File(const std::vector<std::string_view>& words, std::string& error) {
    // A name with spaces must be quoted, otherwise it splits into more words and fails here.
    if (words.size() != 3) {
      error = "FILE needs a name and a type, as in FILE \"disc.bin\" BINARY";
      return false;
    }
    const std::string_view name = words[1];
    if (name.empty() || name.size() > kMaxNameBytes) {
      error = "FILE names no file";
      return false;
    }
    auto type = std::find_if(kTypes.begin(), kTypes.end(),
                             [&](const Type& t) { return t.name == Upper(words[2]); });
    if (type == kTypes.end()) {
      error = "FILE type " + Quoted(words[2].substr(0, 40)) +
              " is not one that plays (BINARY, MOTOROLA, WAVE, FLAC, OGG, OPUS, MP3)";
      return false;
    }
    // Looks at the file added before, so it must run before the new one is added and fileHasIndex_
    // is cleared. The current track is not checked here: its INDEX 00 may stand in one file and
    // its INDEX 01 in the next.
    if (!FileHeldIndex(error)) return false;
    sheet_.files.push_back({std::string(name), type->type, line_});
    fileHasIndex_ = false;
    return true;
  }

  bool Track(const std::vector<std::string_view>& words, std::string& error) {
    int number = 0;
    // Three digits are let through so that TRACK 100 gets the message about the range and not the
    // one about the form.
    if (words.size() != 3 || !Number(words[1], 3, number)) {
      error = "TRACK needs a number and a mode, as in TRACK 01 AUDIO";
      return false;
    }
    if (number < 1 || number > 99) {
      error = "track " + std::to_string(number) + " is beyond the 99 a CD can hold";
      return false;
    }
    // The first track may carry any number from 1 to 99; those after it must count up by one. A
    // track's place in the list is therefore not always its number less one.
    if (!sheet_.tracks.empty() && number != sheet_.tracks.back().number + 1) {
      error = "track " + std::to_string(number) + " follows track " +
              std::to_string(sheet_.tracks.back().number);
      return false;
    }
    auto mode = std::find_if(kModes.begin(), kModes.end(),
                             [&](const Mode& m) { return m.name == Upper(words[2]); });
    if (mode == kModes.end()) {
      error = "track mode " + Quoted(words[2].substr(0, 40)) + " is unknown";
      return false;
    }
    if (sheet_.files.empty()) {
      error = "TRACK before any FILE";
      return false;
    }
    // Checks the track before this one, so it must come before the new track is added.
    if (!TrackHasStart(error)) return false;
    SheetTrack track;
    track.number = number;
    track.line = line_;
    track.audio = mode->audio;
    track.sectorBytes = mode->sectorBytes;
    sheet_.tracks.push_back(track);
    return true;
  }

  bool Index(const std::vector<std::string_view>& words, std::string& error) {
    int number = 0;
    std::int64_t sector = 0;
    if (words.size() != 3 || !Number(words[1], 2, number) || !Time(words[2], sector)) {
      error = "INDEX needs a number and a time, as in INDEX 01 00:00:00";
      return false;
    }
    if (sheet_.tracks.empty()) {
      error = "INDEX before any TRACK";
      return false;
    }
    SheetTrack& track = sheet_.tracks.back();
    // Later indexes are checked for form and for coming after INDEX 01, but are not stored, so
    // they do not cut the track.
    if (number > 1) {
      if (track.start.file < 0) {
        error = "INDEX " + std::string(words[1]) + " before INDEX 01";
        return false;
      }
      return true;  // indexes within a track: a drive plays through them
    }
    SheetIndex& index = number == 0 ? track.pregapStart : track.start;
    // A file of 0 or more marks an index as already read. INDEX 00 may be left out, but may not
    // come twice or after INDEX 01.
    if (index.file >= 0 || (number == 0 && track.start.file >= 0)) {
      error = number == 0 ? "INDEX 00 after INDEX 00 or 01" : "a second INDEX 01";
      return false;
    }
    // The time counts from the start of the FILE named last. There is one, since a TRACK is
    // refused before any FILE.
    index = {static_cast<int>(sheet_.files.size()) - 1, sector, line_};
    fileHasIndex_ = true;
    return true;
  }

  bool Gap(const std::string& command, const std::vector<std::string_view>& words,
           std::string& error) {
    std::int64_t sectors = 0;
    if (words.size() != 2 || !Time(words[1], sectors)) {
      error = command + " needs a time, as in " + command + " 00:02:00";
      return false;
    }
    if (sheet_.tracks.empty()) {
      error = command + " before any TRACK";
      return false;
    }
    SheetTrack& track = sheet_.tracks.back();
    const bool pre = command == "PREGAP";
    // PREGAP must come before both indexes of the track, while POSTGAP needs INDEX 01 to be there.
    // A track may have a PREGAP and then an INDEX 00 as well.
    if (pre ? (track.pregap != 0 || track.pregapStart.file >= 0 || track.start.file >= 0)
            : (track.postgap != 0 || track.start.file < 0)) {
      error = pre ? "PREGAP belongs before the track's INDEX lines, once"
                  : "POSTGAP belongs after the track's INDEX 01, once";
      return false;
    }
    (pre ? track.pregap : track.postgap) = sectors;
    return true;
  }

  // Checks the last file. The error is reported at its FILE line, not at the line where the lack
  // was noticed.
  bool FileHeldIndex(std::string& error) {
    if (sheet_.files.empty() || fileHasIndex_) return true;
    line_ = sheet_.files.back().line;
    error = "FILE " + Quoted(sheet_.files.back().name) + " holds no INDEX";
    return false;
  }

  // Checks the last track for its INDEX 01; true when there is no track yet. The error points back
  // to the TRACK line.
  bool TrackHasStart(std::string& error) {
    if (sheet_.tracks.empty() || sheet_.tracks.back().start.file >= 0) return true;
    line_ = sheet_.tracks.back().line;
    error = "track " + std::to_string(sheet_.tracks.back().number) + " has no INDEX 01";
    return false;
  }

 public:
  int line_ = 0;  // of the error

 private:
  Sheet& sheet_;
  // Whether the last FILE has received an INDEX 00 or 01.
  bool fileHasIndex_ = true;
};

// Lets a unique_ptr free libcue's disc on each way out of LibcueAgrees.
struct CdDeleter {
  void operator()(Cd* cd) const { cd_delete(cd); }
};

// What libcue makes of the rewritten sheet must be what the gate read.
bool LibcueAgrees(const Sheet& sheet) {
  const std::unique_ptr<Cd, CdDeleter> cd(cue_parse_string(SheetForLibcue(sheet).c_str()));
  if (!cd || cd_get_ntrack(cd.get()) != static_cast<int>(sheet.tracks.size())) return false;
  for (std::size_t i = 0; i < sheet.tracks.size(); ++i) {
    const SheetTrack& ours = sheet.tracks[i];
    // libcue counts tracks by place from 1, so a sheet that begins with track 5 still asks for
    // track 1 first.
    const ::Track* track = cd_get_track(cd.get(), static_cast<int>(i) + 1);
    if (!track) return false;
    const auto mode = track_get_mode(track);
    const std::int64_t postgap = track_get_zero_post(track);
    if ((mode == MODE_AUDIO) != ours.audio || track_get_index(track, 1) != ours.start.sector ||
        track_get_index(track, 0) != (ours.pregapStart.file >= 0 ? ours.pregapStart.sector : -1) ||
        std::max<std::int64_t>(postgap, 0) != ours.postgap) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The reverse of Time: 4653 gives 01:02:03. Minutes are not limited, so a disc that is too long
// can still be named in a message.
std::string SectorTime(std::int64_t sectors) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld",
                static_cast<long long>(sectors / (60 * kSectorsPerSecond)),
                static_cast<long long>(sectors / kSectorsPerSecond % 60),
                static_cast<long long>(sectors % kSectorsPerSecond));
  return text;
}

bool ReadSheet(std::string_view text, Sheet& sheet, std::string& error) {
  // Starts from an empty sheet. After a failure it holds whatever was read up to the fault.
  sheet = Sheet{};
  if (text.size() > kMaxSheetBytes) {
    error = "not a CUE sheet (larger than a sheet can be)";
    return false;
  }
  if (text.find('\0') != std::string_view::npos) {
    error = "not a CUE sheet (it holds binary data)";
    return false;
  }
  // A UTF-8 byte order mark would otherwise become part of the first command.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  Reader reader(sheet);
  bool command = false;  // a line with a command of the sheet seen
  int number = 0;
  for (std::size_t at = 0; at < text.size() || number == 0;) {
    ++number;
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    // Steps over the line feed. A text that ends in one has no further empty line after it.
    at = end + 1;
    // Sheets with CR LF line ends keep the CR on the line; it must go before the search for
    // control characters.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool control = std::any_of(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 && c != '\t';
    });
    std::string why;
    if (control || !reader.Line(number, line, why)) {
      // Until a line with words has been accepted, an unknown first word means some other kind of
      // file. A faulty FILE line at the top is still reported as a fault of the sheet.
      if (!command && !KnownCommand(line)) {
        error = "not a CUE sheet (line " + std::to_string(number) + " is no line of one)";
      } else {
        // A line with a control character never reaches the reader, whose line_ still stands at
        // the line before.
        error = "line " + std::to_string(control ? number : reader.line_) +
                " of the sheet: " + (control ? std::string("a control character") : why);
      }
      return false;
    }
    command = command || line.find_first_not_of(" \t") != std::string_view::npos;
  }
  std::string why;
  if (!reader.Finish(why)) {
    // A text of blank lines and comments passes line by line and is caught here.
    error = sheet.files.empty() ? "not a CUE sheet (no FILE and no TRACK)"
                                : "line " + std::to_string(reader.line_) + " of the sheet: " + why;
    return false;
  }
  if (!LibcueAgrees(sheet)) {
    error = "the sheet does not read the same with libcue";
    return false;
  }
  return true;
}

// Writes the sheet in the plainest form that keeps its structure: files are called f0, f1 and so
// on, all BINARY, and ignored lines are left out. LibcueAgrees therefore checks tracks, indexes
// and gaps, not names or file types.
std::string SheetForLibcue(const Sheet& sheet) {
  std::string text;
  int file = -1;
  auto line = [&](const std::string& words) { text += words + "\n"; };
  auto index = [&](int number, const SheetIndex& at) {
    // Brings the text to the file of this index before the index is written. With INDEX 00 in file
    // 0 and INDEX 01 in file 1, the second FILE line falls between the two.
    for (; file < at.file; ++file) line("FILE \"f" + std::to_string(file + 1) + "\" BINARY");
    line((number == 0 ? "INDEX 00 " : "INDEX 01 ") + SectorTime(at.sector));
  };
  for (const SheetTrack& track : sheet.tracks) {
    // Its TRACK line stands in the file of its first index, as in the sheet.
    const int first = track.pregapStart.file >= 0 ? track.pregapStart.file : track.start.file;
    for (; file < first; ++file) line("FILE \"f" + std::to_string(file + 1) + "\" BINARY");
    char header[32];
    std::snprintf(header, sizeof header, "TRACK %02d ", track.number);
    // Modes with the same sector size are not told apart: MODE2/2048 comes out as MODE1/2048. The
    // comparison looks only at audio or data, so this does not matter to it.
    auto mode = std::find_if(kModes.begin(), kModes.end(), [&](const Mode& m) {
      return m.audio == track.audio && m.sectorBytes == track.sectorBytes;
    });
    line(header + std::string(mode->name));
    // The order follows the rules of Reader::Gap: PREGAP before the indexes, POSTGAP after INDEX
    // 01.
    if (track.pregap) line("PREGAP " + SectorTime(track.pregap));
    if (track.pregapStart.file >= 0) index(0, track.pregapStart);
    index(1, track.start);
    if (track.postgap) line("POSTGAP " + SectorTime(track.postgap));
  }
  return text;
}

// Works in three steps: check that the indexes rise, cut the files into stretches, then place the
// stretches and gaps on the disc. The lengths stand in the order of the sheet's files, in bytes
// for BINARY and MOTOROLA and in sample frames for audio files.
bool LayOutDisc(const Sheet& sheet, const std::vector<std::int64_t>& fileLengths, Disc& disc,
                std::string& error) {
  disc = Disc{};
  if (fileLengths.size() != sheet.files.size()) {
    error = "the files do not match the sheet";
    return false;
  }
  // The indexes cut each file into stretches; each stretch belongs to the track of the index that
  // begins it, up to the next index or the end of the file. What comes before a file's first index
  // goes on with the stretch before it (the first file's: with track 1's gap).
  struct Mark {
    int track;
    bool start;  // INDEX 01, else INDEX 00
    const SheetIndex* index;
  };
  // The indexes of all tracks in sheet order, which also puts them in file order. They point into
  // the sheet.
  std::vector<Mark> marks;
  for (std::size_t t = 0; t < sheet.tracks.size(); ++t) {
    const SheetTrack& track = sheet.tracks[t];
    if (track.pregapStart.file >= 0)
      marks.push_back({static_cast<int>(t), false, &track.pregapStart});
    marks.push_back({static_cast<int>(t), true, &track.start});
  }
  for (std::size_t m = 1; m < marks.size(); ++m) {
    const SheetIndex& a = *marks[m - 1].index;
    const SheetIndex& b = *marks[m].index;
    // Two indexes may share a sector only as INDEX 00 and INDEX 01 of one track, which makes an
    // empty gap. After an INDEX 01 the next index in the same file must lie further on, or the
    // track would have no sectors.
    const bool later =
        b.file > a.file || b.sector > a.sector || (b.sector == a.sector && !marks[m - 1].start);
    if (!later) {
      error = "line " + std::to_string(b.line) + " of the sheet: INDEX at " + SectorTime(b.sector) +
              " is not after the one on line " + std::to_string(a.line);
      return false;
    }
  }

  struct Stretch {
    int file, track;
    bool start;  // the part of the track from INDEX 01
    std::int64_t offset, sectors;
  };
  std::vector<Stretch> stretches;
  // Runs on across the files, so each mark is used once, in the file it belongs to.
  std::size_t next = 0;
  for (std::size_t f = 0; f < sheet.files.size(); ++f) {
    const bool binary = sheet.files[f].type != FileType::Audio;
    const std::int64_t length = fileLengths[f];
    // Within a BINARY file the sector size is the track's own.
    int track = stretches.empty() ? 0 : stretches.back().track;
    bool start = !stretches.empty() && stretches.back().start;
    // How far this file has been cut, in sectors and in bytes. Both are needed, since tracks in
    // one file may have different sector sizes.
    std::int64_t sector = 0, byte = 0;
    // In an audio file a sector counts as 1, so byte and at run in sectors there and the same sums
    // serve both kinds.
    auto bytesOf = [&](int t) -> std::int64_t { return binary ? sheet.tracks[t].sectorBytes : 1; };
    // Ends the stretch running since the last cut and moves on to the new one. An empty stretch is
    // left out, as when a file begins with INDEX 01 00:00:00.
    auto close = [&](std::int64_t until, std::int64_t untilByte) {
      if (until > sector)
        stretches.push_back(
            {static_cast<int>(f), track, start, binary ? byte : sector, until - sector});
      sector = until;
      byte = untilByte;
    };
    for (; next < marks.size() && marks[next].index->file == static_cast<int>(f); ++next) {
      const Mark& mark = marks[next];
      // The sectors up to the mark still have the size of the track before it. After 100 audio
      // sectors of 2352 bytes, track 2 begins at byte 235200; if it has 2048 byte sectors and
      // lasts 50, track 3 begins at 337600.
      const std::int64_t at = byte + (mark.index->sector - sector) * bytesOf(track);
      const std::int64_t total =
          binary ? length : (length + kFramesPerSector - 1) / kFramesPerSector;
      // INDEX 01 needs some data after it, while INDEX 00 may stand exactly at the end of the
      // file, with the track going on in the next one.
      if (mark.start ? at >= total : at > total) {
        const std::int64_t end = binary ? sector + (length - byte) / bytesOf(track) : total;
        error = "line " + std::to_string(mark.index->line) + " of the sheet: track " +
                std::to_string(sheet.tracks[mark.track].number) + " begins at " +
                SectorTime(mark.index->sector) + ", past the end of " +
                Quoted(sheet.files[f].name) + " (" + SectorTime(std::max<std::int64_t>(end, 0)) +
                ")";
        return false;
      }
      // Must come before track and start change, since the stretch being closed belongs to the
      // earlier index.
      close(mark.index->sector, at);
      track = mark.track;
      start = mark.start;
    }
    // A last sector that is cut short counts as a whole one: 5000 bytes left at 2352 a sector make
    // 3 sectors. What reads the disc must expect less data there.
    const std::int64_t rest = binary ? (length - byte + bytesOf(track) - 1) / bytesOf(track)
                                     : (length + kFramesPerSector - 1) / kFramesPerSector - sector;
    close(sector + rest, length);
  }

  disc.tracks.resize(sheet.tracks.size());
  std::vector<bool> started(sheet.tracks.size(), false);
  // The disc sector at which the next piece goes. Pieces are added in order and without holes.
  std::int64_t at = 0;
  auto silence = [&](std::int64_t sectors, bool audio) {
    // Silence has file -1, as it comes from no file. A gap of 0 adds no piece.
    if (sectors > 0) disc.pieces.push_back({at, sectors, -1, 0, audio});
    at += sectors;
  };
  // No track begun yet, so the first turn of the loop below has no POSTGAP to lay.
  int current = -1;
  for (const Stretch& stretch : stretches) {
    // PREGAP silence before a track's first stretch, POSTGAP silence after its last.
    for (; current < stretch.track; ++current) {
      if (current >= 0) silence(sheet.tracks[current].postgap, sheet.tracks[current].audio);
      const SheetTrack& track = sheet.tracks[current + 1];
      // begin is where the track's gap starts, and start is set to the same sector for now. If
      // track 1 fills 1000 sectors and track 2 has a PREGAP of 150, track 2 begins at 1000 and its
      // start moves to 1150 once its data is placed.
      disc.tracks[current + 1] = {track.number, track.audio, at, at};
      silence(track.pregap, track.audio);
    }
    DiscTrack& track = disc.tracks[stretch.track];
    const std::int64_t from = at;
    disc.pieces.push_back({at, stretch.sectors, stretch.file, stretch.offset, track.audio});
    at += stretch.sectors;
    if (stretch.start && track.start == track.begin &&
        (sheet.tracks[stretch.track].pregap > 0 ||
         sheet.tracks[stretch.track].pregapStart.file >= 0 || stretch.track == 0)) {
      track.start = from;
    }
    if (stretch.start && track.start < from && track.start == track.begin) track.start = from;
  }
  // The loop lays a POSTGAP when the next track begins, so the last track's is still due.
  if (current >= 0) silence(sheet.tracks[current].postgap, sheet.tracks[current].audio);
  disc.leadOut = at;
  // The longest disc is 449850 sectors: 99:59:74 is sector 449999, one more makes it a count, and
  // the 150 before 00:02:00 do not belong to the disc.
  if (disc.leadOut > kMaxDiscSectors) {
    error = "the disc would last " + SectorTime(disc.leadOut) + ", longer than a CD can";
    return false;
  }
  return true;
}

}  // namespace cue
