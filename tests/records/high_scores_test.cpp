// The high-score table and SCORE.DAT: the built-in entries and their 64 bytes, reading short and
// damaged files, the qualification test, the insertion rule and setting a name.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files/WFiles.h"
#include "records/high_scores.h"

namespace {

using namespace std::string_literals;
using Field = std::array<char, 11>;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

Field MakeField(const std::string& bytes) {
  Field field{};
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 11), field.begin());
  return field;
}

// The built-in name fields in code page 932, zero-filled.
const Field kMiyo = MakeField("\x83\x7E\x83\x88"), kNorieLatin = MakeField("NORIE"),
            kNorieKana = MakeField("\x83\x6D\x83\x8A\x83\x47"), kSayako = MakeField("SAYAKO");

// The file the built-in table makes. Players' files hold these bytes: they must never change.
const std::vector<std::uint8_t> kDefaultScoreDat = {
    0x83, 0x7E, 0x83, 0x88, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // "ミヨ"
    0x4E, 0x4F, 0x52, 0x49, 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // "NORIE"
    0x83, 0x6D, 0x83, 0x8A, 0x83, 0x47, 0x00, 0x00, 0x00, 0x00, 0x00,  // "ノリエ"
    0x53, 0x41, 0x59, 0x41, 0x4B, 0x4F, 0x00, 0x00, 0x00, 0x00, 0x00,  // "SAYAKO"
    0x36, 0x30, 0x30, 0x0D, 0x0A, 0x35, 0x30, 0x30, 0x0D, 0x0A,        // 600, 500
    0x34, 0x30, 0x30, 0x0D, 0x0A, 0x33, 0x30, 0x30, 0x0D, 0x0A,        // 400, 300
};

struct Row {
  Field name;
  std::uint32_t score;
};
using Rows = std::array<Row, 4>;

const Rows kBuiltInRows = {{{kMiyo, 600}, {kNorieLatin, 500}, {kNorieKana, 400}, {kSayako, 300}}};

void ExpectRows(const HighScoreTable& table, const Rows& want) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table.entries[i].name, want[i].name) << "name field of entry " << i;
    EXPECT_EQ(table.entries[i].score, want[i].score) << "score of entry " << i;
  }
}

HighScoreTable BuiltIn() {
  HighScoreTable table;
  SetBuiltInHighScores(table);
  return table;
}

// The 44 bytes of four name fields.
std::string Names(const std::string& a, const std::string& b, const std::string& c,
                  const std::string& d) {
  std::string names;
  for (const std::string* name : {&a, &b, &c, &d}) {
    const Field field = MakeField(*name);
    names.append(field.begin(), field.end());
  }
  return names;
}

TEST(HighScoreFile, TheBuiltInTableShowsItsNamesAndMakesThe64Bytes) {
  const HighScoreTable table = BuiltIn();
  ExpectRows(table, kBuiltInRows);
  EXPECT_EQ(table.entries[0].Name().ToUtf8(), "ミヨ");
  EXPECT_EQ(table.entries[1].Name().ToUtf8(), "NORIE");
  EXPECT_EQ(table.entries[2].Name().ToUtf8(), "ノリエ");
  EXPECT_EQ(table.entries[3].Name().ToUtf8(), "SAYAKO");
  EXPECT_EQ(HighScoreFileBytes(table), kDefaultScoreDat);
  ExpectRows(HighScoresFromFileBytes(kDefaultScoreDat), kBuiltInRows);
}

struct ReadCase {
  const char* name;
  std::string file;
  Rows want;
};

class HighScoreReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(HighScoreReadTest, ReadsFieldByFieldOverTheBuiltInEntries) {
  ExpectRows(HighScoresFromFileBytes(Bytes(GetParam().file)), GetParam().want);
}

const std::string kFourNames = Names("A", "B", "C", "D");

INSTANTIATE_TEST_SUITE_P(
    Cases, HighScoreReadTest,
    testing::Values(
        ReadCase{"Empty", "", kBuiltInRows},
        // A name cut short keeps the built-in bytes of the rest of its field.
        ReadCase{"TwoBytesOfAName", "AB",
                 {{{MakeField("AB\x83\x88"), 600}, {kNorieLatin, 500}, {kNorieKana, 400},
                   {kSayako, 300}}}},
        ReadCase{"ANameAndAHalf", "ABCDEFGHIJ\0xyz"s,
                 {{{MakeField("ABCDEFGHIJ"), 600}, {MakeField("xyzIE"), 500}, {kNorieKana, 400},
                   {kSayako, 300}}}},
        ReadCase{"NamesWithoutScores", kFourNames,
                 {{{MakeField("A"), 600}, {MakeField("B"), 500}, {MakeField("C"), 400},
                   {MakeField("D"), 300}}}},
        ReadCase{"BareLineFeeds", kFourNames + "1\n2\n3\n4\n",
                 {{{MakeField("A"), 1}, {MakeField("B"), 2}, {MakeField("C"), 3},
                   {MakeField("D"), 4}}}},
        ReadCase{"AnyWhiteSpace", kFourNames + "\r\n  1 2\t3\r\r\n\v\f4",
                 {{{MakeField("A"), 1}, {MakeField("B"), 2}, {MakeField("C"), 3},
                   {MakeField("D"), 4}}}},
        ReadCase{"DamagedThirdScore", kFourNames + "9\r\n8\r\nx\r\n7\r\n",
                 {{{MakeField("A"), 9}, {MakeField("B"), 8}, {MakeField("C"), 400},
                   {MakeField("D"), 300}}}},
        ReadCase{"DigitsRunIntoText", kFourNames + "12ab 5",
                 {{{MakeField("A"), 12}, {MakeField("B"), 500}, {MakeField("C"), 400},
                   {MakeField("D"), 300}}}},
        // "%u" takes a sign as the standard's rule does, and keeps 32 bits.
        ReadCase{"SignsAndWrap", kFourNames + "-1 +7 4294967296 4294967295",
                 {{{MakeField("A"), 4294967295u}, {MakeField("B"), 7}, {MakeField("C"), 0},
                   {MakeField("D"), 4294967295u}}}},
        // Every name ends within its field: byte 10 is zero whatever the file held there.
        ReadCase{"NoZeroByteInAField",
                 "ABCDEFGHIJKabcdefghijk0123456789!KLMNOPQRSTU" + "1\r\n2\r\n3\r\n4\r\n"s,
                 {{{MakeField("ABCDEFGHIJ"), 1}, {MakeField("abcdefghij"), 2},
                   {MakeField("0123456789"), 3}, {MakeField("KLMNOPQRST"), 4}}}},
        // The bytes after a terminator stay as the file had them (but byte 10).
        ReadCase{"BytesAfterTheZeroKept", Names("AB\0CDEFGHIJ"s, "", "", "") + "5",
                 {{{MakeField("AB\0CDEFGHI"s), 5}, {MakeField(""), 500}, {MakeField(""), 400},
                   {MakeField(""), 300}}}},
        // Raw bytes: no line-end translation, no end-of-file mark.
        ReadCase{"RawBytesInNames", Names("A\r\nB", "\x1A", "", "") + "5\x1A 6",
                 {{{MakeField("A\r\nB"), 5}, {MakeField("\x1A"), 500}, {MakeField(""), 400},
                   {MakeField(""), 300}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighScoreFile, ANameIsShownUpToItsFirstZeroByte) {
  const HighScoreTable table =
      HighScoresFromFileBytes(Bytes("ABCDEFGHIJK"s + "x\0yz"s));
  EXPECT_EQ(table.entries[0].Name(), WString("ABCDEFGHIJ"));
  EXPECT_EQ(table.entries[1].Name(), WString("x"));
}

// A line feed inside a name field comes only from a damaged file. Written through the text-mode
// translation it would grow to two bytes and push every later field one byte on, losing the whole
// table at the next load; the name fields are written raw, so the table reads back as it was.
TEST(HighScoreFile, ScoresAreWrittenInFullAndANameLineFeedSurvivesASaveAndLoad) {
  HighScoreTable table = BuiltIn();
  table.entries[0].score = 4294967295u;
  table.entries[3].score = 0;
  table.entries[1].name = MakeField("N\nE");
  const std::vector<std::uint8_t> bytes = HighScoreFileBytes(table);
  const std::string want = std::string(kMiyo.begin(), kMiyo.end()) + "N\nE" +
                           std::string(8, '\0') + std::string(kNorieKana.begin(), kNorieKana.end()) +
                           std::string(kSayako.begin(), kSayako.end()) +
                           "4294967295\r\n500\r\n400\r\n0\r\n";
  EXPECT_EQ(bytes, Bytes(want));
  const HighScoreTable back = HighScoresFromFileBytes(bytes);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(back.entries[i].name, table.entries[i].name) << "row " << i;
    EXPECT_EQ(back.entries[i].score, table.entries[i].score) << "row " << i;
  }
}

TEST(HighScoreTable, AScoreQualifiesWhenItBeatsTheFourthAsUnsigned) {
  HighScoreTable table = BuiltIn();
  EXPECT_FALSE(table.Qualifies(300));
  EXPECT_TRUE(table.Qualifies(301));
  EXPECT_FALSE(table.Qualifies(0));
  table.entries[3].score = 2147483648u;  // negative as a signed value
  EXPECT_FALSE(table.Qualifies(5));
  EXPECT_FALSE(InsertHighScore(table, 5).has_value());
  EXPECT_TRUE(table.Qualifies(2147483649u));
}

struct InsertCase {
  const char* name;
  std::uint32_t score;
  std::optional<int> want;
  Rows rows;
};

class InsertHighScoreTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertHighScoreTest, MakesRoomBelowEveryEqualScore) {
  HighScoreTable table = BuiltIn();
  // A field with bytes after its terminator: moving an entry copies all 11 bytes.
  table.entries[1].name = MakeField("NO\0IE-TAIL"s);
  Rows before = kBuiltInRows;
  before[1].name = table.entries[1].name;
  const InsertCase& c = GetParam();
  EXPECT_EQ(InsertHighScore(table, c.score), c.want);
  Rows want = c.rows;
  for (Row& row : want) {
    if (row.name == kNorieLatin) row.name = before[1].name;
  }
  ExpectRows(table, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertHighScoreTest,
    testing::Values(
        InsertCase{"EqualToTheFourth", 300, std::nullopt, kBuiltInRows},
        InsertCase{"Zero", 0, std::nullopt, kBuiltInRows},
        // Place 3 keeps the name that just dropped out of the table.
        InsertCase{"OneAboveTheFourth", 301, 3,
                   {{{kMiyo, 600}, {kNorieLatin, 500}, {kNorieKana, 400}, {kSayako, 301}}}},
        InsertCase{"EqualToTheThird", 400, 3,
                   {{{kMiyo, 600}, {kNorieLatin, 500}, {kNorieKana, 400}, {kSayako, 400}}}},
        InsertCase{"AboveTheThird", 401, 2,
                   {{{kMiyo, 600}, {kNorieLatin, 500}, {kNorieKana, 401}, {kNorieKana, 400}}}},
        // Equal to the best: below it, above the second; the place keeps its former holder's name.
        InsertCase{"EqualToTheBest", 600, 1,
                   {{{kMiyo, 600}, {kNorieLatin, 600}, {kNorieLatin, 500}, {kNorieKana, 400}}}},
        InsertCase{"NewBest", 601, 0,
                   {{{kMiyo, 601}, {kMiyo, 600}, {kNorieLatin, 500}, {kNorieKana, 400}}}},
        InsertCase{"Largest", 4294967295u, 0,
                   {{{kMiyo, 4294967295u}, {kMiyo, 600}, {kNorieLatin, 500}, {kNorieKana, 400}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighScoreTable, EqualScoresKeepTheirOrderOfArrival) {
  HighScoreTable table = BuiltIn();
  for (const char* name : {"P", "Q", "R", "S"}) {
    const std::optional<int> at = InsertHighScore(table, 700);
    ASSERT_TRUE(at.has_value());
    SetHighScoreName(table, *at, WString(name));
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table.entries[i].Name(), WString(std::string(1, static_cast<char>('P' + i))));
    EXPECT_EQ(table.entries[i].score, 700u);
  }
  EXPECT_FALSE(InsertHighScore(table, 700).has_value());
}

struct NameCase {
  const char* name;
  std::string text;
  Field before, want;
};

class SetNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(SetNameTest, CopiesAtMostTenBytesAndAZero) {
  HighScoreTable table = BuiltIn();
  table.entries[2].name = GetParam().before;
  SetHighScoreName(table, 2, WString(GetParam().text));
  EXPECT_EQ(table.entries[2].name, GetParam().want);
  EXPECT_EQ(table.entries[1].name, kNorieLatin);
  EXPECT_EQ(table.entries[3].name, kSayako);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetNameTest,
    testing::Values(
        // The old name's last bytes stay after the new terminator: saved, never shown.
        NameCase{"ShorterThanTheOld", "ABC", kNorieKana, MakeField("ABC\0\x83\x47"s)},
        NameCase{"Empty", "", kNorieKana, MakeField("\0\x6D\x83\x8A\x83\x47"s)},
        NameCase{"TenBytes", "0123456789", kNorieKana, MakeField("0123456789")},
        NameCase{"TooLong", "0123456789AB", kNorieKana, MakeField("0123456789")},
        NameCase{"TenBytesOfJapanese", "\x83\x7E\x83\x88\x83\x6D\x83\x8A\x83\x47",
                 MakeField("XXXXXXXXXX"), MakeField("\x83\x7E\x83\x88\x83\x6D\x83\x8A\x83\x47")},
        // A double-byte character that would end past byte 10 is left out whole.
        NameCase{"NoSplitCharacter", "123456789\x83\x7E", MakeField("XXXXXXXXXX"),
                 MakeField("123456789")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighScoreFile, LeftoverNameBytesAreSavedAndReadBack) {
  HighScoreTable table = BuiltIn();
  SetHighScoreName(table, 2, WString("ABC"));
  const std::vector<std::uint8_t> bytes = HighScoreFileBytes(table);
  ASSERT_EQ(bytes.size(), 64u);
  const std::vector<std::uint8_t> field(bytes.begin() + 22, bytes.begin() + 33);
  EXPECT_EQ(field, Bytes("ABC\0\x83\x47\0\0\0\0\0"s));
  const HighScoreTable back = HighScoresFromFileBytes(bytes);
  EXPECT_EQ(back.entries[2].name, table.entries[2].name);
  EXPECT_EQ(back.entries[2].Name(), WString("ABC"));
}

// LoadHighScores and SaveHighScores go through the file system in use.
class HighScoreFilesTest : public testing::Test {
 protected:
  void SetUp() override { WSetFileSystem(&files_); }
  void TearDown() override { WSetFileSystem(nullptr); }
  WMemoryFileSystem files_;
};

TEST_F(HighScoreFilesTest, WithoutAFileTheBuiltInTableIsUsedAndSavedAsThe64Bytes) {
  HighScoreTable table;
  table.entries[0].name.fill('Z');
  LoadHighScores(table);
  ExpectRows(table, kBuiltInRows);
  EXPECT_TRUE(SaveHighScores(table));
  EXPECT_EQ(files_.files.at("SCORE.DAT"), kDefaultScoreDat);
  EXPECT_EQ(files_.files.size(), 1u);
}

TEST_F(HighScoreFilesTest, AFileReplacesTheBuiltInEntries) {
  files_.files["SCORE.DAT"] = Bytes(kFourNames + "40 30 20 10");
  HighScoreTable table;
  LoadHighScores(table);
  ExpectRows(table, {{{MakeField("A"), 40}, {MakeField("B"), 30}, {MakeField("C"), 20},
                      {MakeField("D"), 10}}});
}

}  // namespace
