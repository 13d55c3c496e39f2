// SCORE.DAT through LoadHighScores, from a file held in memory. Whatever the bytes: byte 10 of
// every name is zero; each name field holds the file's bytes where the file reaches it and the
// built-in bytes beyond; the scores are the ones the standard formatted input reads with "%u" four
// times, the built-in ones after the first that fails; and what SaveHighScores writes loads back
// as the same table, name bytes 0x0A and 0x0D included.

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/files/WFiles.h"
#include "records/high_scores.h"

namespace {

WMemoryFileSystem files;

bool SameTable(const HighScoreTable& a, const HighScoreTable& b) {
  for (int i = 0; i < 4; ++i) {
    if (a.entries[i].name != b.entries[i].name || a.entries[i].score != b.entries[i].score) return false;
  }
  return true;
}

HighScoreTable Load(const std::vector<std::uint8_t>& bytes) {
  files.files.clear();
  files.files["SCORE.DAT"] = bytes;
  HighScoreTable table;
  for (HighScoreEntry& entry : table.entries) {
    entry.name.fill('\xEE');
    entry.score = 0xEEEEEEEE;
  }
  LoadHighScores(table);
  return table;
}

// The scores as the C library reads them: "%u" four times from the bytes after the names, up to
// the first zero byte, which no number or white space can pass either. Numbers of more than 19
// digits are left out: the library's reading of those is not one the file format relies on.
bool LibraryScores(const std::vector<std::uint8_t>& bytes, std::uint32_t (&scores)[4]) {
  std::string text;
  for (std::size_t i = 44; i < bytes.size() && bytes[i] != 0; ++i) text += static_cast<char>(bytes[i]);
  int digits = 0;
  for (const char c : text) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 19) return false;
  }
  unsigned values[4];
  const int read = std::sscanf(text.c_str(), "%u%u%u%u", &values[0], &values[1], &values[2], &values[3]);
  for (int i = 0; i < read; ++i) scores[i] = values[i];
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WSetFileSystem(&files);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const HighScoreTable table = Load(bytes);
  FUZZ_CHECK(SameTable(table, HighScoresFromFileBytes(bytes)));

  HighScoreTable builtIn;
  SetBuiltInHighScores(builtIn);
  for (int k = 0; k < 4; ++k) {
    const HighScoreEntry& entry = table.entries[k];
    FUZZ_CHECK(entry.name[10] == 0);
    for (std::size_t i = 0; i < 10; ++i) {
      const std::size_t at = 11 * static_cast<std::size_t>(k) + i;
      // The file fills the fields in order; where it ends, the rest keeps the built-in bytes.
      const bool fromFile = at < size;
      FUZZ_CHECK(entry.name[i] == (fromFile ? static_cast<char>(bytes[at]) : builtIn.entries[k].name[i]));
    }
  }
  std::uint32_t scores[4];
  for (int k = 0; k < 4; ++k) scores[k] = builtIn.entries[k].score;
  if (size >= 44 && LibraryScores(bytes, scores)) {
    for (int k = 0; k < 4; ++k) FUZZ_CHECK(table.entries[k].score == scores[k]);
  }
  if (size < 44) {
    for (int k = 0; k < 4; ++k) FUZZ_CHECK(table.entries[k].score == builtIn.entries[k].score);
  }

  FUZZ_CHECK(SaveHighScores(table));
  const std::vector<std::uint8_t> saved = files.files["SCORE.DAT"];
  FUZZ_CHECK(saved == HighScoreFileBytes(table));
  FUZZ_CHECK(SameTable(Load(saved), table));
  return 0;
}
