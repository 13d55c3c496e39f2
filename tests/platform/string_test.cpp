// Code page 932 texts: the bytes the program holds for its own texts, the way back to Unicode for
// captions and glyphs, and what happens to characters and bytes that do not fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/WString.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Bytes as a one-line test label: printable ASCII as it is, every other run of bytes in hex
// between angle brackets, so that broken sequences and NULs cannot garble the test list.
std::string Shown(const std::string& bytes) {
  std::string out, run;
  for (unsigned char b : bytes) {
    if (b >= 0x20 && b < 0x7F) {
      if (!run.empty()) out += "<" + Hex(run) + ">";
      run.clear();
      out += static_cast<char>(b);
    } else {
      run += static_cast<char>(b);
    }
  }
  if (!run.empty()) out += "<" + Hex(run) + ">";
  return out;
}

// The byte values are those of code page 932 and must not change: the data files hold them.
struct KnownBytes {
  const char* utf8;
  const char* cp932Hex;
};

const KnownBytes kKnownBytes[] = {
    {"ミヨ", "83 7E 83 88"},
    {"ＭＳ Ｐゴシック", "82 6C 82 72 20 82 6F 83 53 83 56 83 62 83 4E"},
    {"一時停止", "88 EA 8E 9E 92 E2 8E 7E"},
    {"ハイスコア", "83 6E 83 43 83 58 83 52 83 41"},
    {"本当に終了しますか？", "96 7B 93 96 82 C9 8F 49 97 B9 82 B5 82 DC 82 B7 82 A9 81 48"},
    {"SCORE :%u", "53 43 4F 52 45 20 3A 25 75"},
    // The characters whose Unicode forms differ between Japanese code pages: code page 932 reads
    // 81 60 and 81 7C as the fullwidth tilde and hyphen-minus.
    {"～－", "81 60 81 7C"},
    {"ｱ", "B1"},  // half-width katakana: one byte
};

void PrintTo(const KnownBytes& c, std::ostream* out) { *out << c.utf8; }

class KnownBytesTest : public testing::TestWithParam<KnownBytes> {};

TEST_P(KnownBytesTest, ConvertsBothWays) {
  const WString text = WString::FromUtf8(GetParam().utf8);
  EXPECT_EQ(Hex(text.Bytes()), GetParam().cp932Hex);
  EXPECT_EQ(text.ToUtf8(), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Cp932, KnownBytesTest, testing::ValuesIn(kKnownBytes));

// Every text the game draws or shows must survive UTF-8 -> CP932 -> UTF-8 unchanged.
struct GameText {
  const char* utf8;
};

void PrintTo(const GameText& text, std::ostream* out) { *out << text.utf8; }

class RoundTripTest : public testing::TestWithParam<GameText> {};

TEST_P(RoundTripTest, IsExact) {
  const WString text = WString::FromUtf8(GetParam().utf8);
  EXPECT_EQ(text.Bytes().find('?'), std::string::npos) << "a character was lost";
  EXPECT_EQ(text.ToUtf8(), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    GameTexts, RoundTripTest,
    testing::ValuesIn(std::vector<GameText>{
        {"F1    :一時停止"}, {"F2    :ＢＧＭのＯＮ ＯＦＦ"}, {"F3    :効果音のＯＮ ＯＦＦ"}, {"F4    :ハイスコア"},
        {"F5    :ゲーム速度変更"}, {"F6    :画面フラッシュのＯＮ ＯＦＦ"}, {"F7    :キーコンフィグ"}, {"↑    :上移動"},
        {"↓    :下移動"}, {"←    :左移動"}, {"→    :右移動"}, {"Z     :弾を撃つ"}, {"Return :F1と同じ"},
        {"Shift :リスタート"}, {"ESC :ゲーム終了"}, {"本当に終了しますか？"}, {"ハイスコア"}, {"画面フラッシュ %s"},
        {"16.ＭＳ Ｐゴシック.Bold.CharSet=128"}
    }));

TEST(WStringTest, JisFormsOfTheVariantCharactersTakeTheSameBytes) {
  // Text typed as WAVE DASH and MINUS SIGN still reaches the code page (read back in its own forms).
  EXPECT_EQ(Hex(WString::FromUtf8("〜−").Bytes()), "81 60 81 7C");
}

TEST(WStringTest, ToUtf32GivesOneCodePointPerCharacter) {
  EXPECT_EQ(WString::FromUtf8("F1 :一時").ToUtf32(), U"F1 :一時");
  EXPECT_EQ(WString::FromUtf8("↑ｱ\\~").ToUtf32(), U"↑ｱ\\~");
}

// Characters that code page 932 cannot hold, and broken UTF-8, become one '?' each; the text
// around them is kept.
struct Unconvertible {
  std::string utf8;
  std::string cp932;
};

void PrintTo(const Unconvertible& c, std::ostream* out) { *out << Shown(c.utf8); }

class UnconvertibleTest : public testing::TestWithParam<Unconvertible> {};

TEST_P(UnconvertibleTest, BecomesQuestionMark) {
  EXPECT_EQ(WString::FromUtf8(GetParam().utf8).Bytes(), GetParam().cp932);
}

INSTANTIATE_TEST_SUITE_P(
    Cp932, UnconvertibleTest,
    testing::Values(Unconvertible{"a€b", "a?b"}, Unconvertible{"é", "?"},
                    Unconvertible{"x\xF0\x9F\x98\x80y", "x?y"},          // a character beyond the BMP
                    Unconvertible{"\xFFミ", "?\x83\x7E"},                 // a byte UTF-8 never uses
                    Unconvertible{"\xE3\x83" "A", "?A"},                 // a sequence cut short
                    Unconvertible{"ミ\xE3\x83", "\x83\x7E?"},             // cut short at the end
                    Unconvertible{std::string("a\0b", 3), std::string("a\0b", 3)}));

// Damaged code page 932 bytes decode to U+FFFD without swallowing the ASCII next to them.
struct Damaged {
  std::string cp932;
  std::string utf8;
};

void PrintTo(const Damaged& c, std::ostream* out) { *out << Shown(c.cp932); }

class DamagedTest : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedTest, DecodesWithReplacement) {
  EXPECT_EQ(WString(GetParam().cp932).ToUtf8(), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cp932, DamagedTest,
    testing::Values(Damaged{"A\x83", "A\uFFFD"},         // a lead byte at the end
                    Damaged{"\x83 B", "\uFFFD B"},       // a lead byte before a byte no trail can be
                    Damaged{"\x85@x", "\uFFFD@x"},       // an unassigned pair with an ASCII trail
                    Damaged{"\x85\x9Fx", "\uFFFDx"},     // an unassigned pair
                    Damaged{"\x80\xA0\xFF", "\uFFFD\uFFFD\uFFFD"},
                    Damaged{"\x83\x7E\x83", "ミ\uFFFD"}));

TEST(WStringTest, FormatsLikePrintf) {
  EXPECT_EQ(WString::Format("SCORE :%u", 1234u).Bytes(), "SCORE :1234");
  EXPECT_EQ(WString::Format("Interval = %d [msec]", 10).Bytes(), "Interval = 10 [msec]");
  const WString flash = WString::FromUtf8("画面フラッシュ %s");
  EXPECT_EQ(WString::Format(flash.c_str(), "ON"), WString::FromUtf8("画面フラッシュ ON"));
  const std::string wide(1000, 'w');
  EXPECT_EQ(WString::Format("<%s>", wide.c_str()).Bytes(), "<" + wide + ">");
  EXPECT_TRUE(WString::Format("%s", "").empty());
}

}  // namespace
