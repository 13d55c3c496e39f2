// The font-string parser ("16.ＭＳ Ｐゴシック.Bold.CharSet=128"). Whatever the bytes, the size,
// weight and character set stay in their ranges, and the face name is a piece of the string of at
// most 32 bytes that no dot, comma or blank starts and that neither ends early at a separator nor
// splits a double-byte character.

#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/text/WFont.h"

namespace {

bool IsSeparator(char c) { return c == '.' || c == ','; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void CheckFace(std::string_view text, std::string_view face) {
  FUZZ_CHECK(face.size() <= 32);
  FUZZ_CHECK(text.find(face) != std::string_view::npos);
  if (face.empty()) return;
  FUZZ_CHECK(!IsSeparator(face.front()) && !IsBlank(face.front()));
  // Walking it character by character: a dot or comma inside is always the second byte of a
  // double-byte character, and a lead byte is never left without its second byte, unless the
  // string itself ends there.
  std::size_t i = 0;
  while (i < face.size()) {
    const bool lead = IsCp932LeadByte(static_cast<unsigned char>(face[i]));
    if (lead && i + 1 == face.size()) {
      FUZZ_CHECK(text.size() >= face.size() && text.substr(text.size() - face.size()) == face);
      break;
    }
    FUZZ_CHECK(lead || !IsSeparator(face[i]));
    i += lead ? 2 : 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const WFontSpec font = WFontSpec::Parse(WString(std::string(text)));

  FUZZ_CHECK(font.points >= 0 && font.points <= 100000);
  FUZZ_CHECK(font.weight >= 0 && font.weight <= 1000);
  FUZZ_CHECK(font.charSet >= 0 && font.charSet <= 255);
  FUZZ_CHECK(font.PixelHeight() == (font.points * 96 + 36) / 72);
  CheckFace(text, font.face);
  FUZZ_CHECK(WFontSpec::Parse(WString(std::string(text))) == font);
  return 0;
}
