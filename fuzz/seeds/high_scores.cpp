// Writes the seed files of the high-score target into the folder given: SCORE.DAT as the game
// writes it, for the built-in table and for a table changed the way a run changes it (new scores
// inserted, names set over longer ones so that old bytes stay after the terminator).

#include <cstdio>
#include <string>
#include <vector>

#include "records/high_scores.h"

namespace {

bool Write(const std::string& path, const HighScoreTable& table) {
  const std::vector<std::uint8_t> bytes = HighScoreFileBytes(table);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  return file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  HighScoreTable table;
  SetBuiltInHighScores(table);
  bool ok = Write(folder + "/built-in.dat", table);

  if (const auto at = InsertHighScore(table, 4294967295u)) SetHighScoreName(table, *at, WString::FromUtf8("ソラカゲ"));
  if (const auto at = InsertHighScore(table, 450)) SetHighScoreName(table, *at, WString("AB"));
  if (const auto at = InsertHighScore(table, 450)) SetHighScoreName(table, *at, WString("0123456789XYZ"));
  ok = ok && Write(folder + "/after-a-run.dat", table);
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
    return 1;
  }
  return 0;
}
