#pragma once
// Fonts made from font strings such as "16.ＭＳ Ｐゴシック.Bold.CharSet=128": the size in
// points, the face name, then attributes. Faces are matched by name through fontconfig; the
// proportional Japanese gothic "ＭＳ Ｐゴシック" falls back to IPA P Gothic when absent, and any
// face that cannot be found falls back to a face with Japanese glyphs, never to nothing.
// The frame is a 96-DPI surface: the pixel height is points x 96 / 72, to the nearest pixel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/WString.h"

// Numbers in a font string saturate rather than wrap: the size at 100000 points, "Weight=" at
// 1000 (the top of the weight scale, where "Heavy" is 900), "CharSet=" at 255 (a character set is
// one byte).
struct WFontSpec {
  int points = 0;    // 0 to 100000
  std::string face;  // code page 932 bytes, at most 32
  int weight = 400;  // 0 to 1000
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 1;  // 0 to 255; 128 = Shift-JIS

  // Reads a font string left to right (see the class comment).
  static WFontSpec Parse(const WString& fontSpec);
  int PixelHeight() const;  // points x 96 / 72, rounded
  friend bool operator==(const WFontSpec&, const WFontSpec&) = default;
};

class WFontFace;  // a loaded face at one pixel size; shared by every WFont of the same font string

// One rendered glyph: a coverage mask (1 byte per pixel, 0 or 255: glyphs are drawn unsmoothed so
// that text keeps the exact standard colours), placed relative to the pen position on the top line
// of the text cell.
struct WGlyph {
  int left = 0;     // from the pen position to the mask's first column
  int top = 0;      // from the cell's top edge to the mask's first row
  int width = 0, height = 0;
  int advance = 0;  // pen movement in pixels
  std::vector<std::uint8_t> coverage;
};

class WFont {
 public:
  WFont() = default;
  explicit WFont(const WString& fontSpec) { Create(fontSpec); }
  bool Create(const WString& fontSpec);
  bool IsValid() const { return face_ != nullptr; }
  const WFontSpec& Spec() const { return spec_; }

  // The height of a text cell (ascent + descent) and the width of a whole string in pixels.
  int CellHeight() const;
  int TextWidth(const WString& text) const;
  int AverageCharWidth() const;
  // Rows of the 1-pixel underline and strike-out lines, counted from the cell's top edge.
  int UnderlineRow() const;
  int StrikeOutRow() const;
  // Lays the string out: the glyphs in order, each with its pen x from the text's left edge.
  struct Placed {
    int penX;
    const WGlyph* glyph;
  };
  std::vector<Placed> Layout(const WString& text) const;

  const std::string& FamilyUsed() const;  // the family fontconfig gave, for diagnostics and tests

 private:
  WFontSpec spec_;
  std::shared_ptr<WFontFace> face_;
};
