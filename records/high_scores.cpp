#include "records/high_scores.h"

#include <algorithm>

#include "platform/text/WString.h"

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
    std::copy_n(name.Bytes().begin(), std::min<std::size_t>(name.size(), 10), entry.name.begin());
    entry.score = kBuiltIn[i].score;
  }
}
