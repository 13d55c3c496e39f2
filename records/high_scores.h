#pragma once
// The high-score table: the four best results with their players' names, best first.

#include <array>
#include <cstdint>

struct HighScoreEntry {
  // Code page 932 text of at most 10 bytes and a zero byte; bytes after the first zero are kept
  // as they are (they are saved, never shown).
  std::array<char, 11> name{};
  std::uint32_t score = 0;
};

struct HighScoreTable {
  std::array<HighScoreEntry, 4> entries;

  std::uint32_t FourthScore() const { return entries[3].score; }
};

// The four built-in entries: "ミヨ" 600, "NORIE" 500, "ノリエ" 400, "SAYAKO" 300.
void SetBuiltInHighScores(HighScoreTable& table);
