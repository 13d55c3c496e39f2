// CUE sheets through ReadSheet and LayOutDisc. Whatever the bytes: a sheet is refused with a
// reason that names a line the text has, or read into 1 to 99 tracks numbered one after another,
// each with its INDEX 01 in a file of the sheet; libcue agrees with the gate on every sheet the
// gate lets through (it is the last step of ReadSheet); the sheet written afresh for libcue reads
// back as the same tracks; and the disc laid out over files long enough for every index runs back
// to back from sector 0 to its lead-out, each track beginning at or before its INDEX 01, in order.

#include "platform/media/cue_sheet.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"

namespace {

bool SameIndex(const cue::SheetIndex& a, const cue::SheetIndex& b) {
  return a.file == b.file && a.sector == b.sector;
}

bool SameTracks(const cue::Sheet& a, const cue::Sheet& b) {
  if (a.files.size() != b.files.size() || a.tracks.size() != b.tracks.size()) return false;
  for (std::size_t t = 0; t < a.tracks.size(); ++t) {
    const cue::SheetTrack& x = a.tracks[t];
    const cue::SheetTrack& y = b.tracks[t];
    if (x.number != y.number || x.audio != y.audio || x.sectorBytes != y.sectorBytes ||
        x.pregap != y.pregap || x.postgap != y.postgap || !SameIndex(x.start, y.start) ||
        !SameIndex(x.pregapStart, y.pregapStart)) {
      return false;
    }
  }
  return true;
}

void CheckRefusal(std::string_view text, const std::string& error) {
  FUZZ_CHECK(error != "the sheet does not read the same with libcue");
  if (error.rfind("not a CUE sheet", 0) == 0) return;
  FUZZ_CHECK(error.rfind("line ", 0) == 0);
  const long line = std::strtol(error.c_str() + 5, nullptr, 10);
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  FUZZ_CHECK(line >= 1 && line <= lines);
  FUZZ_CHECK(error.find(" of the sheet: ") != std::string::npos);
}

void CheckDisc(const cue::Sheet& sheet, std::size_t size) {
  // Every file reaches past its last index by a few sectors the input's size chooses.
  std::vector<std::int64_t> lengths(sheet.files.size(), 0);
  for (const cue::SheetTrack& track : sheet.tracks) {
    for (const cue::SheetIndex* index : {&track.pregapStart, &track.start}) {
      if (index->file < 0) continue;
      std::int64_t& length = lengths[static_cast<std::size_t>(index->file)];
      length = std::max(length, index->sector + 1 + static_cast<std::int64_t>(size % 5));
    }
  }
  for (std::size_t f = 0; f < lengths.size(); ++f) {
    lengths[f] = sheet.files[f].type == cue::FileType::Audio
                     ? lengths[f] * cue::kFramesPerSector - static_cast<std::int64_t>(size % 3)
                     : lengths[f] * 2352;
  }
  cue::Disc disc;
  std::string error;
  if (!cue::LayOutDisc(sheet, lengths, disc, error)) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0 || error.rfind("the disc would last ", 0) == 0);
    return;
  }
  std::int64_t at = 0;
  for (const cue::Piece& piece : disc.pieces) {
    FUZZ_CHECK(piece.from == at && piece.sectors > 0);
    FUZZ_CHECK(piece.file >= -1 && piece.file < static_cast<int>(sheet.files.size()));
    at += piece.sectors;
  }
  FUZZ_CHECK(at == disc.leadOut);
  FUZZ_CHECK(disc.tracks.size() == sheet.tracks.size());
  for (std::size_t t = 0; t < disc.tracks.size(); ++t) {
    const cue::DiscTrack& track = disc.tracks[t];
    FUZZ_CHECK(track.number == sheet.tracks[t].number && track.audio == sheet.tracks[t].audio);
    FUZZ_CHECK(track.begin <= track.start && track.start < disc.leadOut);
    if (t > 0) FUZZ_CHECK(disc.tracks[t - 1].start < track.begin);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  cue::Sheet sheet;
  std::string error;
  if (!cue::ReadSheet(text, sheet, error)) {
    CheckRefusal(text, error);
    return 0;
  }
  FUZZ_CHECK(!sheet.tracks.empty() && sheet.tracks.size() <= 99 && !sheet.files.empty());
  for (std::size_t t = 0; t < sheet.tracks.size(); ++t) {
    const cue::SheetTrack& track = sheet.tracks[t];
    FUZZ_CHECK(track.number >= 1 && track.number <= 99);
    FUZZ_CHECK(t == 0 || track.number == sheet.tracks[t - 1].number + 1);
    FUZZ_CHECK(track.start.file >= 0 && track.start.file < static_cast<int>(sheet.files.size()));
    FUZZ_CHECK(track.pregapStart.file <= track.start.file);
  }
  cue::Sheet again;
  FUZZ_CHECK(cue::ReadSheet(cue::SheetForLibcue(sheet), again, error));
  FUZZ_CHECK(SameTracks(sheet, again));
  CheckDisc(sheet, size);
  return 0;
}
