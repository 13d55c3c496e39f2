#include "records/high_scores.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/WString.h"
#include "platform/files/WFiles.h"
#include "records/data_file.h"

namespace {

constexpr const char* kHighScoreFile = "SCORE.DAT";
constexpr std::size_t kNameField = 11;
constexpr std::size_t kNameBytes = 10;
// Far more than the file ever holds; a larger file is not looked at beyond it.
constexpr std::size_t kMaxFileBytes = 1 << 20;

void SetTerminators(HighScoreTable& table) {
  for (HighScoreEntry& entry : table.entries) entry.name[kNameBytes] = 0;
}

}  // namespace

WString HighScoreEntry::Name() const {
  const auto end = std::find(name.begin(), name.end(), '\0');
  return WString(std::string(name.begin(), end));
}

void SetBuiltInHighScores(HighScoreTable& table) {
  struct BuiltIn {
    const char* utf8;
    std::uint32_t score;
  };
  static constexpr BuiltIn kBuiltIn[4] = {
      {"ミヨ", 600}, {"NORIE", 500}, {"ノリエ", 400}, {"SAYAKO", 300}};
  for (int i = 0; i < 4; ++i) {
    HighScoreEntry& entry = table.entries[i];
    entry.name.fill(0);
    const WString name = WString::FromUtf8(kBuiltIn[i].utf8);
    std::copy_n(name.Bytes().begin(), std::min(name.size(), kNameBytes), entry.name.begin());
    entry.score = kBuiltIn[i].score;
  }
}

std::optional<int> InsertHighScore(HighScoreTable& table, std::uint32_t score) {
  auto& entries = table.entries;
  int j = 0;
  while (j < 4 && entries[j].score >= score) ++j;
  if (j == 4) return std::nullopt;
  for (int k = 3; k > j; --k) entries[k] = entries[k - 1];
  entries[j].score = score;
  return j;
}

void SetHighScoreName(HighScoreTable& table, int index, const WString& name) {
  const std::string& bytes = name.Bytes();
  std::size_t length = 0;
  while (length < bytes.size()) {
    const std::size_t step = IsCp932LeadByte(static_cast<unsigned char>(bytes[length])) ? 2 : 1;
    if (length + step > kNameBytes) break;
    length += step;
  }
  length = std::min(length, bytes.size());
  auto& field = table.entries[index].name;
  std::copy_n(bytes.begin(), length, field.begin());
  field[length] = 0;
}

HighScoreTable HighScoresFromFileBytes(std::span<const std::uint8_t> file) {
  HighScoreTable table;
  SetBuiltInHighScores(table);
  std::size_t at = 0;
  for (HighScoreEntry& entry : table.entries) {
    const std::size_t got = std::min(kNameField, file.size() - at);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), got, entry.name.begin());
    at += got;
    if (got < kNameField) break;
  }
  FormattedInput in(file.subspan(at));
  for (HighScoreEntry& entry : table.entries) {
    if (!in.ReadDecimal(entry.score)) break;
  }
  SetTerminators(table);
  return table;
}

std::vector<std::uint8_t> HighScoreFileBytes(const HighScoreTable& table) {
  // The name fields are read back as raw bytes, so they are written raw: a 0x0A in a name (only a
  // damaged file can hold one) written as 0x0D 0x0A would shift every later field on the next load.
  // Names the game itself stores never hold one, and their bytes are those of a text-mode write.
  std::vector<std::uint8_t> bytes;
  for (const HighScoreEntry& entry : table.entries) {
    bytes.insert(bytes.end(), entry.name.begin(), entry.name.end());
  }
  std::vector<std::uint8_t> scores;
  for (const HighScoreEntry& entry : table.entries) {
    char line[16];
    const int length = std::snprintf(line, sizeof line, "%u\n", static_cast<unsigned>(entry.score));
    scores.insert(scores.end(), line, line + length);
  }
  const std::vector<std::uint8_t> translated = TextFileBytes(scores);
  bytes.insert(bytes.end(), translated.begin(), translated.end());
  return bytes;
}

void LoadHighScores(HighScoreTable& table) {
  std::vector<std::uint8_t> file;
  if (WReadFile(kHighScoreFile, kMaxFileBytes, file)) {
    table = HighScoresFromFileBytes(file);
  } else {
    SetBuiltInHighScores(table);
    SetTerminators(table);
  }
}

bool SaveHighScores(const HighScoreTable& table) {
  return WSaveFile(kHighScoreFile, HighScoreFileBytes(table));
}
