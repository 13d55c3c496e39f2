// Font font strings, pixel heights, face matching with its fallbacks, and the glyphs the
// faces give.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text/WFont.h"
#include "platform/text/internal/font_face.h"

namespace {

const std::string kMsPGothic = WString::FromUtf8("ＭＳ Ｐゴシック").Bytes();
// "メ": its trail byte 0x81 has the value of a lead byte.
const std::string kMe = "\x83\x81";

std::string Times(int n, const std::string& piece) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

struct SpecCase {
  const char* name;
  std::string text;  // code page 932 bytes
  WFontSpec expected;
};

WFontSpec Spec(int points, std::string face, int weight = 400, int charSet = 1, bool italic = false,
               bool underline = false, bool strikeOut = false) {
  WFontSpec fontSpec;
  fontSpec.points = points;
  fontSpec.face = std::move(face);
  fontSpec.weight = weight;
  fontSpec.charSet = charSet;
  fontSpec.italic = italic;
  fontSpec.underline = underline;
  fontSpec.strikeOut = strikeOut;
  return fontSpec;
}

const SpecCase kSpecCases[] = {
    {"MainWindow", "10." + kMsPGothic + ".CharSet=128", Spec(10, kMsPGothic, 400, 128)},
    {"HelpPanel", "16." + kMsPGothic + ".Bold.CharSet=128", Spec(16, kMsPGothic, 700, 128)},
    {"NameBox", "12." + kMsPGothic + ".Bold.CharSet=128", Spec(12, kMsPGothic, 700, 128)},
    {"LeadingBlanks", "  \t8.Fixed", Spec(8, "Fixed")},
    // Dots, commas and blanks after the size are all skipped; blanks inside the face are kept.
    {"CommasAndBlanks", "14, . Courier New,Italic, Underline ,Strikeout,CharSet=0",
     Spec(14, "Courier New", 400, 0, true, true, true)},
    {"StrikeOutAndWeightNumber", "11.Face.Weight=350.StrikeOut", Spec(11, "Face", 350, 1, false, false, true)},
    {"LaterWeightWins", "12.Face.Bold.Light", Spec(12, "Face", 300)},
    {"WeightNumberAfterName", "12.Face.Heavy.Weight=550", Spec(12, "Face", 550)},
    // Attribute names are matched exactly; anything else is ignored.
    {"UnknownAttributes", "10.Face.bold.Heavy2.CharSet=.Weight=x", Spec(10, "Face")},
    {"NoSize", "Arial.Bold", Spec(0, "Arial", 700)},
    {"EmptyFaceSkipsToNextItem", "16..Bold", Spec(16, "Bold")},
    {"Empty", "", Spec(0, "")},
    // No code page 932 character has a dot or comma as its second byte, so the rule is shown with
    // byte pairs made for the purpose: lead byte 0x81 followed by '.' and ','.
    {"SecondByteNeverEndsFace", "12.\x81.\x81,X.Bold", Spec(12, "\x81.\x81,X", 700)},
    {"LeadByteAtEnd", "12.A\x81", Spec(12, "A\x81")},
    {"FaceCutAt32Bytes", "10.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij.Italic",
     Spec(10, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", 400, 1, true)},
    // A double-byte character that the 32nd byte would split is left out whole.
    {"FaceCutBeforeASplitCharacter", "10." + Times(31, "A") + kMe + ".Bold", Spec(10, Times(31, "A"), 700)},
    {"FaceCutAfterWholeCharacters", "10." + Times(17, kMe), Spec(10, Times(16, kMe))},
    {"FaceCutCountsCharactersFromTheStart", "10.A" + Times(16, kMe), Spec(10, "A" + Times(15, kMe))},
    {"HugeSizeSaturates", "99999999999999999999.F", Spec(100000, "F")},
    // Weights and character sets saturate at the top of their ranges.
    {"WeightSaturatesAt1000", "12.F.Weight=1001", Spec(12, "F", 1000)},
    {"HugeWeightSaturates", "12.F.Weight=99999999999999999999", Spec(12, "F", 1000)},
    {"CharSetSaturatesAt255", "12.F.CharSet=384", Spec(12, "F", 400, 255)},
    {"TopOfTheRangesKept", "12.F.Weight=1000.CharSet=255", Spec(12, "F", 1000, 255)},
};

void PrintTo(const SpecCase& c, std::ostream* out) { *out << c.name; }

class SpecParseTest : public testing::TestWithParam<SpecCase> {};

TEST_P(SpecParseTest, ReadsLeftToRight) {
  const WFontSpec got = WFontSpec::Parse(WString(GetParam().text));
  const WFontSpec& want = GetParam().expected;
  EXPECT_EQ(got.points, want.points);
  EXPECT_EQ(got.face, want.face);
  EXPECT_EQ(got.weight, want.weight);
  EXPECT_EQ(got.charSet, want.charSet);
  EXPECT_EQ(got.italic, want.italic);
  EXPECT_EQ(got.underline, want.underline);
  EXPECT_EQ(got.strikeOut, want.strikeOut);
}

INSTANTIATE_TEST_SUITE_P(Fonts, SpecParseTest, testing::ValuesIn(kSpecCases),
                         [](const testing::TestParamInfo<SpecCase>& info) { return info.param.name; });

struct WeightNameCase {
  const char* name;
  int weight;
};

void PrintTo(const WeightNameCase& c, std::ostream* out) { *out << c.name; }

class WeightNameTest : public testing::TestWithParam<WeightNameCase> {};

TEST_P(WeightNameTest, GivesWeight) {
  EXPECT_EQ(WFontSpec::Parse(WString(std::string("9.F.") + GetParam().name)).weight, GetParam().weight);
}

INSTANTIATE_TEST_SUITE_P(Fonts, WeightNameTest,
                         testing::Values(WeightNameCase{"Thin", 100}, WeightNameCase{"ExtraLight", 200},
                                         WeightNameCase{"Light", 300}, WeightNameCase{"Normal", 400},
                                         WeightNameCase{"Medium", 500}, WeightNameCase{"SemiBold", 600},
                                         WeightNameCase{"Bold", 700}, WeightNameCase{"ExtraBold", 800},
                                         WeightNameCase{"Heavy", 900}));

TEST(FontSpecTest, PixelHeightIsPointsAt96DotsPerInchRounded) {
  const std::pair<int, int> cases[] = {{10, 13}, {12, 16}, {16, 21}, {0, 0}, {7, 9}, {11, 15}, {72, 96}};
  for (auto [points, pixels] : cases) {
    WFontSpec fontSpec;
    fontSpec.points = points;
    EXPECT_EQ(fontSpec.PixelHeight(), pixels) << points << " points";
  }
}

WFont MakeFont(const std::string& utf8Spec) {
  WFont font;
  EXPECT_TRUE(font.Create(WString::FromUtf8(utf8Spec))) << utf8Spec;
  return font;
}

int LitPixels(const WFont& font, const WString& text) {
  int lit = 0;
  for (const WFont::Placed& p : font.Layout(text))
    for (std::uint8_t c : p.glyph->coverage) lit += c != 0;
  return lit;
}

TEST(FontMatchTest, MsPGothicResolvesToIpaPGothic) {
  for (const char* fontSpec : {"10.ＭＳ Ｐゴシック.CharSet=128", "16.ＭＳ Ｐゴシック.Bold.CharSet=128",
                           "12.ＭＳ Ｐゴシック.Bold.CharSet=128"}) {
    EXPECT_EQ(MakeFont(fontSpec).FamilyUsed(), "IPAPGothic") << fontSpec;
  }
}

// IPA P Gothic standing in is what every Linux system does: nothing is said about it. (The name
// with the ideographic blank is looked up afresh here, whatever other cases looked up before.)
TEST(FontMatchTest, TheStandInForMsPGothicIsSilent) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(MakeFont("11.ＭＳ　Ｐゴシック.CharSet=128").FamilyUsed(), "IPAPGothic");
  EXPECT_EQ(MakeFont("11.ＭＳ　Ｐゴシック").FamilyUsed(), "IPAPGothic");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(FontMatchTest, AnyFamilyNameOfTheMatchCountsIgnoringCase) {
  // The localized name of IPA P Gothic, and its Latin name in other letter case.
  EXPECT_EQ(MakeFont("12.IPA Pゴシック").FamilyUsed(), "IPAPGothic");
  EXPECT_EQ(MakeFont("12.ipapgothic").FamilyUsed(), "IPAPGothic");
  EXPECT_EQ(MakeFont("12,IPA P Gothic ,Bold").FamilyUsed(), "IPAPGothic");
}

// A found name, a missing one and the name the game asks for: fontconfig may offer one file for
// several of the candidates, and each is tried once.
TEST(FontMatchTest, EachCandidateFaceIsListedOnce) {
  for (const char* face : {"IPAPGothic", "ＭＳ Ｐゴシック", "Qzxv Nonexistent Face"}) {
    for (int charSet : {128, 1}) {
      WFontSpec fontSpec;
      fontSpec.face = WString::FromUtf8(face).Bytes();
      fontSpec.charSet = charSet;
      const std::vector<WFontFace::CandidateFile>& files = WFontFace::Candidates(fontSpec);
      ASSERT_FALSE(files.empty()) << face;
      if (face == std::string("IPAPGothic")) {
        EXPECT_EQ(files.front().family, "IPAPGothic");
      }
      std::set<std::pair<std::string, int>> seen;
      for (const WFontFace::CandidateFile& file : files)
        EXPECT_TRUE(seen.insert({file.path, file.index}).second) << face << " lists " << file.path << " twice";
    }
  }
}

// A face that does not exist still gives a font, and one with Japanese glyphs: each character of
// "一時停止" has its own shape, which the .notdef box of a Latin-only face would not.
class MissingFaceTest : public testing::TestWithParam<const char*> {};

TEST_P(MissingFaceTest, FallsBackToJapaneseFace) {
  const WFont font = MakeFont(GetParam());
  ASSERT_TRUE(font.IsValid());
  std::set<std::vector<std::uint8_t>> shapes;
  for (const WFont::Placed& p : font.Layout(WString::FromUtf8("一時停止"))) {
    EXPECT_GT(p.glyph->advance, 0);
    shapes.insert(p.glyph->coverage);
  }
  EXPECT_EQ(shapes.size(), 4u) << font.FamilyUsed();
  EXPECT_GT(LitPixels(font, WString::FromUtf8("一時停止")), 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, MissingFaceTest,
                         testing::Values("10.Qzxv Nonexistent Face.CharSet=128", "10.Qzxv Nonexistent Face",
                                         "12", "", "16.\x81,.Bold"));

// The opaque box behind a text is its cell, so the game's texts must lie inside it. (A Latin
// descender such as 'g' may reach a pixel below: the cell comes from the face's declared descent.)
TEST(FontMetricsTest, CellHoldsTheEmAndTheGameTexts) {
  const WString text = WString::FromUtf8("F1    :一時停止↑↓←→Z     :弾を撃つReturn :F1と同じShift :リスタート"
                                         "ESC :ゲーム終了ＢＧＭのＯＮ ＯＦＦ");
  for (const char* fontSpec : {"10.ＭＳ Ｐゴシック.CharSet=128", "12.ＭＳ Ｐゴシック.Bold.CharSet=128",
                           "16.ＭＳ Ｐゴシック.Bold.CharSet=128"}) {
    const WFont font = MakeFont(fontSpec);
    const int pixels = font.Spec().PixelHeight();
    EXPECT_GE(font.CellHeight(), pixels) << fontSpec;
    EXPECT_LE(font.CellHeight(), pixels * 3 / 2) << fontSpec;
    for (const WFont::Placed& p : font.Layout(text)) {
      EXPECT_GE(p.glyph->top, 0) << fontSpec;
      EXPECT_LE(p.glyph->top + p.glyph->height, font.CellHeight()) << fontSpec;
      EXPECT_EQ(p.glyph->coverage.size(), static_cast<std::size_t>(p.glyph->width * p.glyph->height));
      for (std::uint8_t c : p.glyph->coverage) ASSERT_TRUE(c == 0 || c == 255) << "smoothed glyph";
    }
  }
}

TEST(FontMetricsTest, LayoutAdvancesByGlyphWidths) {
  const WFont font = MakeFont("16.ＭＳ Ｐゴシック.Bold.CharSet=128");
  const WString text = WString::FromUtf8("F1    :一時停止");
  const std::vector<WFont::Placed> placed = font.Layout(text);
  ASSERT_EQ(placed.size(), text.ToUtf32().size());
  int pen = 0;
  for (const WFont::Placed& p : placed) {
    EXPECT_EQ(p.penX, pen);
    pen += p.glyph->advance;
  }
  EXPECT_EQ(font.TextWidth(text), pen);
  // A proportional face: "1" is narrower than "一".
  EXPECT_LT(font.TextWidth(WString("1")), font.TextWidth(WString::FromUtf8("一")));
}

TEST(FontMetricsTest, BoldIsOnePixelWiderPerCharacterAndDarker) {
  const WFont normal = MakeFont("16.ＭＳ Ｐゴシック.CharSet=128");
  const WFont bold = MakeFont("16.ＭＳ Ｐゴシック.Bold.CharSet=128");
  const WString text = WString::FromUtf8("F1    :一時停止");
  EXPECT_EQ(bold.TextWidth(text), normal.TextWidth(text) + static_cast<int>(text.ToUtf32().size()));
  EXPECT_GT(LitPixels(bold, text), LitPixels(normal, text) * 11 / 10);
  EXPECT_EQ(bold.CellHeight(), normal.CellHeight());
  // SemiBold is the lightest weight drawn bold.
  EXPECT_EQ(MakeFont("16.ＭＳ Ｐゴシック.SemiBold").TextWidth(text), bold.TextWidth(text));
  EXPECT_EQ(MakeFont("16.ＭＳ Ｐゴシック.Weight=599").TextWidth(text), normal.TextWidth(text));
}

TEST(FontMetricsTest, FontsOfOneSpecShareTheirGlyphs) {
  const WFont a = MakeFont("12.ＭＳ Ｐゴシック.Bold.CharSet=128");
  const WFont b = MakeFont("12.ＭＳ Ｐゴシック.Bold.CharSet=128");
  const WString text = WString::FromUtf8("ハイスコア");
  const auto la = a.Layout(text), lb = b.Layout(text);
  ASSERT_EQ(la.size(), lb.size());
  for (std::size_t i = 0; i < la.size(); ++i) EXPECT_EQ(la[i].glyph, lb[i].glyph);
}

TEST(FontMetricsTest, OddSizesAndTextsDoNotBreakTheFont) {
  // Size 0 takes a default size; an absurd size is limited.
  EXPECT_GT(MakeFont("ＭＳ Ｐゴシック").CellHeight(), 0);
  const WFont huge = MakeFont("99999999.ＭＳ Ｐゴシック");
  EXPECT_GT(huge.CellHeight(), 0);
  EXPECT_LE(huge.CellHeight(), 2048);
  // Damaged bytes, a private-use character the face lacks, and control characters: one glyph
  // each, taken from the face's .notdef where it has none.
  const WFont font = MakeFont("16.ＭＳ Ｐゴシック.Bold.CharSet=128");
  const WString odd(std::string("\x83\xF0\x40\t\n\x80", 6));
  EXPECT_EQ(font.Layout(odd).size(), odd.ToUtf32().size());
  EXPECT_GE(font.TextWidth(odd), 0);
}

TEST(FontMetricsTest, AnUncreatedFontIsInvalidAndEmpty) {
  const WFont font;
  EXPECT_FALSE(font.IsValid());
  EXPECT_EQ(font.CellHeight(), 0);
  EXPECT_EQ(font.TextWidth(WString("abc")), 0);
  EXPECT_TRUE(font.Layout(WString("abc")).empty());
  EXPECT_EQ(font.FamilyUsed(), "");
}

}  // namespace
