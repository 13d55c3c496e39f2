// CUE sheets read and laid out, without audio or files: what each bad line is called, and where
// the sectors of mixed tracks in one BINARY file lie.

#include "platform/media/cue_sheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. `error` is the whole message, compared exactly.
struct BadSheet {
  const char* name;
  const char* text;
  const char* error;
};

const BadSheet kBadSheets[] = {
    {"Empty", "", "not a CUE sheet (no FILE and no TRACK)"},
    {"Binary", "FILE \"a.bin\" BINARY\n\0", "not a CUE sheet (it holds binary data)"},
    {"Prose", "\n\nSome words\n", "not a CUE sheet (line 3 is no line of one)"},
    {"UnknownCommand", "FILE a.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nJUMP 3\n",
     "line 4 of the sheet: unknown command \"JUMP\""},
    {"UnknownMode", "FILE a.bin BINARY\nTRACK 01 CDG\n",
     "line 2 of the sheet: track mode \"CDG\" is unknown"},
    {"Track0", "FILE a.bin BINARY\nTRACK 00 AUDIO\n",
     "line 2 of the sheet: track 0 is beyond the 99 a CD can hold"},
    {"TrackSkipped", "FILE a.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 03 AUDIO\n",
     "line 4 of the sheet: track 3 follows track 1"},
    {"TrackWithoutStart",
     "FILE a.bin BINARY\nTRACK 01 AUDIO\nINDEX 00 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n",
     "line 2 of the sheet: track 1 has no INDEX 01"},
    {"BadTime", "FILE a.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:60:00\n",
     "line 3 of the sheet: INDEX needs a number and a time, as in INDEX 01 00:00:00"},
    {"OpenQuote", "FILE \"a.bin BINARY\n", "line 1 of the sheet: a quotation mark is not closed"},
    {"FileWithoutIndex",
     "FILE a.bin BINARY\nFILE b.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
     "line 1 of the sheet: FILE \"a.bin\" holds no INDEX"},
    {"IndexBeforeTrack", "FILE a.bin BINARY\nINDEX 01 00:00:00\n",
     "line 2 of the sheet: INDEX before any TRACK"},
    {"ControlCharacter", "FILE a.bin BINARY\nTRACK 01 AUDIO\x07\n",
     "line 2 of the sheet: a control character"},
    {"NoTrack", "REM nothing\n", "not a CUE sheet (no FILE and no TRACK)"},
};

void PrintTo(const BadSheet& bad, std::ostream* out) { *out << bad.name; }

class BadSheetTest : public ::testing::TestWithParam<BadSheet> {};

// The length is given by hand for Binary because strlen would stop at the NUL: 20 bytes up to and
// including the line feed, and the NUL as the 21st.
TEST_P(BadSheetTest, NamesItsFirstBadLine) {
  const BadSheet& bad = GetParam();
  // The Binary case holds its NUL within the text.
  const std::string_view text(bad.text,
                              std::string_view(bad.name) == "Binary" ? 21 : std::strlen(bad.text));
  cue::Sheet sheet;
  std::string error;
  EXPECT_FALSE(cue::ReadSheet(text, sheet, error));
  EXPECT_EQ(error, bad.error);
}

INSTANTIATE_TEST_SUITE_P(Sheets, BadSheetTest, ::testing::ValuesIn(kBadSheets),
                         [](const auto& info) { return std::string(info.param.name); });

// One byte over the limit. Blanks hold no FILE and no TRACK either, so the message expected shows
// that size is judged before content.
TEST(CueSheetTest, ASheetTooBigIsNotReadAsOne) {
  const std::string big(cue::kMaxSheetBytes + 1, ' ');
  cue::Sheet sheet;
  std::string error;
  EXPECT_FALSE(cue::ReadSheet(big, sheet, error));
  EXPECT_EQ(error, "not a CUE sheet (larger than a sheet can be)");
}

TEST(CueSheetTest, TracksOfOtherSectorSizesInOneBinaryFileLieWhereTheirSizesPutThem) {
  // The sheet starts with a UTF-8 byte order mark and ends its lines in CR LF, and the reader must
  // accept both. The mark is a literal of its own because the F of FILE is a hex digit and would
  // be read into the \xBF escape.
  const char text[] =
      "\xEF\xBB\xBF"
      "FILE \"mixed.bin\" BINARY\r\n"
      "  TRACK 01 MODE1/2048\r\n    INDEX 01 00:00:00\r\n"
      "  TRACK 02 AUDIO\r\n    INDEX 00 00:00:10\r\n    INDEX 01 00:00:12\r\n"
      "  TRACK 03 AUDIO\r\n    INDEX 01 00:00:20\r\n";
  cue::Sheet sheet;
  std::string error;
  ASSERT_TRUE(cue::ReadSheet(text, sheet, error)) << error;
  ASSERT_EQ(sheet.tracks.size(), 3u);
  cue::Disc disc;
  // Ten data sectors of 2048 bytes, then 15 audio sectors and a half.
  ASSERT_TRUE(cue::LayOutDisc(sheet, {10 * 2048 + 15 * 2352 + 1000}, disc, error)) << error;
  ASSERT_EQ(disc.pieces.size(), 4u);
  const std::int64_t audio = 10 * 2048;
  EXPECT_EQ(disc.pieces[0].offset, 0);
  EXPECT_FALSE(disc.pieces[0].audio);
  EXPECT_EQ(disc.pieces[1].offset, audio) << "track 2's gap";
  EXPECT_EQ(disc.pieces[2].offset, audio + 2 * 2352);
  EXPECT_EQ(disc.pieces[3].offset, audio + 10 * 2352);
  // The 36280 bytes after the data make 15 whole sectors and 1000 bytes, counted as 16. The audio
  // thus ends at 10 + 16 = 26, the lead-out, which leaves track 3 with 26 - 20 = 6.
  EXPECT_EQ(disc.pieces[3].sectors, 6) << "the half sector at the end counts as a sector";
  // `begin` is the track's INDEX 00, `start` its INDEX 01.
  EXPECT_EQ(disc.tracks[1].begin, 10);
  EXPECT_EQ(disc.tracks[1].start, 12);
  EXPECT_EQ(disc.tracks[2].start, 20);
  EXPECT_EQ(disc.leadOut, 26);
}

// The order is checked by LayOutDisc, so ReadSheet takes this sheet. The file's 100 sectors reach
// past both indexes, which leaves 20 after 30 as the fault to report.
TEST(CueSheetTest, IndexesOutOfOrderAreNamedByLine) {
  const char text[] =
      "FILE a.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:30\nTRACK 02 AUDIO\nINDEX 01 00:00:20\n";
  cue::Sheet sheet;
  std::string error;
  ASSERT_TRUE(cue::ReadSheet(text, sheet, error)) << error;
  cue::Disc disc;
  EXPECT_FALSE(cue::LayOutDisc(sheet, {100 * 2352}, disc, error));
  EXPECT_EQ(error, "line 5 of the sheet: INDEX at 00:00:20 is not after the one on line 3");
}

}  // namespace
