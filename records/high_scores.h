#pragma once
// The high-score table: the four best results with their players' names, best first, and its file
// SCORE.DAT in the working directory. The table is filled with the built-in entries at start-up,
// replaced field by field by SCORE.DAT when it exists, changed only by an insertion and the name
// set after it, and written back once at shutdown.
//
// SCORE.DAT, as written:
//   offset 0, 11, 22, 33: the name fields of entries 0 to 3, all 11 bytes as they stand in memory
//                         (the bytes after the terminating zero included);
//   offset 44:            the four scores, entry 0 first, each as unsigned decimal digits followed
//                         by 0x0D 0x0A (the format "%u\n%u\n%u\n%u\n" with its line ends
//                         translated). The name fields are not translated: they are read back raw,
//                         and a 0x0A in a name (only a damaged file holds one) written as 0x0D 0x0A
//                         would push every later field one byte on at the next load.
// The built-in table makes 64 bytes: "ミヨ" (83 7E 83 88), "NORIE", "ノリエ" (83 6D 83 8A 83 47)
// and "SAYAKO", each zero-filled to 11 bytes, then "600", "500", "400", "300", each with 0D 0A.
//
// Reading is on raw bytes, without translation: 11 bytes into each name field in turn, where a
// field that meets the end of the file takes the bytes it got at its start and keeps the rest (and
// the later fields keep theirs); then four "%u" scores, any white space before and between them
// (data_file.h), stopping at the first that cannot be read. Then, file or not, byte 10 of every
// name field is set to zero, so every name ends within its field. Loading does not sort: the
// entries stay in descending order only because every change follows the insertion rule.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/text/WString.h"

struct HighScoreEntry {
  // Code page 932 text of at most 10 bytes and a zero byte; bytes after the first zero are kept
  // as they are (they are saved, never shown).
  std::array<char, 11> name{};
  std::uint32_t score = 0;

  // The name field up to its first zero byte.
  WString Name() const;
};

struct HighScoreTable {
  std::array<HighScoreEntry, 4> entries;

  std::uint32_t FourthScore() const { return entries[3].score; }
  // The qualification test: a score enters the table when it beats the fourth entry's, compared as
  // unsigned 32-bit values (an equal score does not).
  bool Qualifies(std::uint32_t score) const { return score > entries[3].score; }
};

// The four built-in entries: "ミヨ" 600, "NORIE" 500, "ノリエ" 400, "SAYAKO" 300.
void SetBuiltInHighScores(HighScoreTable& table);

// `InsertHighScore`: makes room for `score` at the first entry whose score is below it, moving
// that entry and the ones after it down by one (the fourth is lost), and sets the score there. The
// new entry's name field still holds the name of the place's previous holder until a name is set.
// Equal scores never pass each other: a score equal to an entry's goes below it. Returns the index,
// or nothing (the table unchanged) when the score does not qualify.
std::optional<int> InsertHighScore(HighScoreTable& table, std::uint32_t score);

// Setting a name into entry `index`: the name's bytes, at most 10, and one zero byte go to the
// start of the field; the bytes after that zero keep their old values. A longer name is cut to 10
// bytes without splitting a double-byte character.
void SetHighScoreName(HighScoreTable& table, int index, const WString& name);

// The table that the bytes of a SCORE.DAT give: the built-in entries, the file over them, the
// terminators.
HighScoreTable HighScoresFromFileBytes(std::span<const std::uint8_t> file);
// The bytes of SCORE.DAT for `table`.
std::vector<std::uint8_t> HighScoreFileBytes(const HighScoreTable& table);

// `LoadHighScores`: the built-in entries, SCORE.DAT over them, the terminators.
void LoadHighScores(HighScoreTable& table);
// `SaveHighScores`: writes SCORE.DAT. False when it could not be written: the old file then stays
// as it was.
bool SaveHighScores(const HighScoreTable& table);
