#pragma once
// Stored outcomes: what the program gave once, kept in the tree, and compared with what it gives
// now. A change to the rules or the drawing can stay self-consistent (every unit test adjusted
// along with it) and still be wrong; a stored per-tick world or frame shows it, and the diff names
// the first tick and field, or the first pixel, that moved.
//
// The outcomes live in tests/data/outcomes/: key scripts (NAME.keys, in the runner's format), the
// runner's per-tick report for each (NAME.jsonl.gz, one JSON object a line, gzip) and frames
// (NAME.png, 8-bit RGB, so a person can open them). Running the tests with
// SORAKAGE_REFRESH_OUTCOMES=1 in the environment writes them anew from the program as it is; the
// refreshed cases report themselves skipped, since they compared nothing. Review the change of
// the stored files (git diff, an image viewer) before committing it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Whether SORAKAGE_REFRESH_OUTCOMES asks for the stored outcomes to be written anew.
bool RefreshingOutcomes();

// A picture of 0x00RRGGBB pixels, row-major.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  friend bool operator==(const Picture&, const Picture&) = default;
};

// PNG files: written as 8-bit RGB without interlace; read back from any 8-bit RGB PNG without
// interlace (every row filter). False (with the reason in `error` when reading) on failure.
bool WritePng(const std::string& path, const Picture& picture);
bool ReadPng(const std::string& path, Picture& picture, std::string& error);

// Whole text files, gzip-compressed. Written with a fixed header, so the same text always gives
// the same bytes and an unchanged refresh leaves git nothing to show.
bool WriteGzipText(const std::string& path, const std::string& text);
bool ReadGzipText(const std::string& path, std::string& text, std::string& error);

// The first place where two of the runner's report lines differ, as "field NAME[INDEX]...:
// expected VALUE, actual VALUE", descending into nested arrays to the innermost element that
// differs; nullopt when the lines are equal.
std::optional<std::string> FirstJsonDifference(const std::string& expected, const std::string& actual);

// The first differing tick of two reports (one line a tick, tick 1 first) with its field, or a
// size mismatch; nullopt when equal.
std::optional<std::string> FirstReportDifference(const std::string& expected, const std::string& actual);

// The first differing pixel in row order as "pixel (x, y): expected 0xRRGGBB, actual 0xRRGGBB"
// with the number of differing pixels, or a size mismatch; nullopt when equal.
std::optional<std::string> FirstPixelDifference(const Picture& expected, const Picture& actual);
