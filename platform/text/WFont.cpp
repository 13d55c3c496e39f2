#include "platform/text/WFont.h"

#include <algorithm>
#include <string_view>

#include "platform/text/internal/font_face.h"

namespace {

// Far beyond any size a screen can show, and small enough that points x 96 cannot overflow.
constexpr int kMaxPoints = 100000;
constexpr int kMaxWeight = 1000;
constexpr int kMaxCharSet = 255;
constexpr std::size_t kMaxFaceBytes = 32;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == '.' || c == ','; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal digits at `i`, saturating at `max`; `found` tells whether there was at least one.
int ReadNumber(std::string_view s, std::size_t& i, bool& found, int max) {
  found = false;
  int value = 0;
  while (i < s.size() && IsDigit(s[i])) {
    found = true;
    value = std::min(max, value * 10 + (s[i] - '0'));
    ++i;
  }
  return value;
}

// The end of the item that starts at `i`: the next dot or comma that is not the second byte of a
// double-byte character, or the end of the string.
std::size_t ItemEnd(std::string_view s, std::size_t i) {
  while (i < s.size() && !IsSeparator(s[i])) {
    i += IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
  }
  return std::min(i, s.size());
}

// The first 32 bytes of a face name, less the lead byte of a double-byte character that the
// 32nd byte would split. The walk starts at the name's first byte, since a trail byte can have the
// value of a lead byte.
std::string_view CutFace(std::string_view face) {
  if (face.size() <= kMaxFaceBytes) return face;
  std::size_t n = 0;
  while (n < kMaxFaceBytes) {
    const std::size_t step = IsCp932LeadByte(static_cast<unsigned char>(face[n])) ? 2 : 1;
    if (n + step > kMaxFaceBytes) break;
    n += step;
  }
  return face.substr(0, n);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// "Name=digits": the number, when `item` has that form.
bool ReadSetting(std::string_view item, std::string_view name, int max, int& value) {
  if (item.substr(0, name.size()) != name) return false;
  std::size_t i = name.size();
  bool found = false;
  const int number = ReadNumber(item, i, found, max);
  if (found) value = number;
  return found;
}

struct WeightName {
  std::string_view name;
  int weight;
};
constexpr WeightName kWeightNames[] = {
    {"Thin", 100},     {"ExtraLight", 200}, {"Light", 300},     {"Normal", 400}, {"Medium", 500},
    {"SemiBold", 600}, {"Bold", 700},       {"ExtraBold", 800}, {"Heavy", 900},
};

void ApplyAttribute(WFontSpec& fontSpec, std::string_view item) {
  if (item == "Italic") {
    fontSpec.italic = true;
  } else if (item == "Underline") {
    fontSpec.underline = true;
  } else if (item == "StrikeOut" || item == "Strikeout") {
    fontSpec.strikeOut = true;
  } else if (!ReadSetting(item, "CharSet=", kMaxCharSet, fontSpec.charSet) &&
             !ReadSetting(item, "Weight=", kMaxWeight, fontSpec.weight)) {
    // Anything else is a weight name or ignored.
    for (const WeightName& named : kWeightNames) {
      if (item == named.name) fontSpec.weight = named.weight;
    }
  }
}

const std::string kNoFamily;

}  // namespace

WFontSpec WFontSpec::Parse(const WString& text) {
  const std::string_view s = text.Bytes();
  WFontSpec fontSpec;
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool found = false;
  fontSpec.points = ReadNumber(s, i, found, kMaxPoints);
  while (i < s.size() && (IsSeparator(s[i]) || IsBlank(s[i]))) ++i;
  std::size_t end = ItemEnd(s, i);
  fontSpec.face = std::string(CutFace(s.substr(i, end - i)));
  i = end;
  while (i < s.size()) {
    ++i;  // the dot or comma that ended the previous item
    end = ItemEnd(s, i);
    ApplyAttribute(fontSpec, TrimBlanks(s.substr(i, end - i)));
    i = end;
  }
  return fontSpec;
}

int WFontSpec::PixelHeight() const {
  const int p = std::clamp(points, 0, kMaxPoints);
  return (p * 96 + 36) / 72;
}

bool WFont::Create(const WString& fontSpec) {
  spec_ = WFontSpec::Parse(fontSpec);
  face_ = WFontFace::Acquire(spec_);
  return IsValid();
}

int WFont::CellHeight() const { return face_ ? face_->CellHeight() : 0; }

int WFont::TextWidth(const WString& text) const {
  if (!face_) return 0;
  int width = 0;
  for (char32_t c : text.ToUtf32()) width += face_->Glyph(c).advance;
  return width;
}

int WFont::AverageCharWidth() const { return face_ ? face_->AverageCharWidth() : 0; }
int WFont::UnderlineRow() const { return face_ ? face_->UnderlineRow() : 0; }
int WFont::StrikeOutRow() const { return face_ ? face_->StrikeOutRow() : 0; }

std::vector<WFont::Placed> WFont::Layout(const WString& text) const {
  std::vector<Placed> placed;
  if (!face_) return placed;
  const std::u32string codePoints = text.ToUtf32();
  placed.reserve(codePoints.size());
  int penX = 0;
  for (char32_t c : codePoints) {
    const WGlyph& glyph = face_->Glyph(c);
    placed.push_back({penX, &glyph});
    penX += glyph.advance;
  }
  return placed;
}

const std::string& WFont::FamilyUsed() const { return face_ ? face_->Family() : kNoFamily; }
