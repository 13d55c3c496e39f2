#pragma once
// Internal to the platform layer: the loaded faces behind WFont.
//
// Name matching. The face name of a font string (code page 932) is converted to UTF-8 and given
// to fontconfig. The best match counts as the named face only when one of its family names, the
// localized ones included, equals the name, ignoring case and blanks as fontconfig does.
// Otherwise the name is missing, and the candidates are, in order: IPA P Gothic for
// "ＭＳ Ｐゴシック" (the proportional Japanese gothic the game asks for), a sans-serif face with
// Japanese glyphs (fontconfig's best for lang=ja), and last whatever fontconfig offered for the
// name. A face that comes up twice is listed once. When IPA P Gothic itself is missing, standard
// error says so once a run, with the package that brings it. The first candidate FreeType can open at the
// pixel height is used; when none opens, the font is invalid and text drawn with it draws nothing.
//
// Metrics. The cell is the face's ascent plus its descent at the pixel height, in whole pixels
// (rounded outwards); a glyph's top is counted from the cell's top. A Latin descender may reach a
// pixel below the cell where a face's outlines descend beyond its declared descent; such pixels
// are drawn, outside the opaque box, as a display driver does.
//
// Rendering. Glyphs are rendered unsmoothed (1 bit per pixel, stored as 0/255 coverage) so that
// text keeps the exact standard colours. Weights of 600 and more are emboldened the way a display
// driver does for a face without a bold design: each glyph is smeared one pixel to the right and
// every advance grows by one pixel. Italic is a synthetic oblique; underline and strike-out are
// 1-pixel lines drawn by the canvas at the rows given here.
//
// Sharing. Faces are cached for the run per (file, face index, pixel height, emboldened, oblique),
// glyphs per code point inside their face; a WFont holds its face through a shared_ptr, and glyph
// pointers stay valid as long as the face lives. The program is single-threaded; so is this cache.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/WFont.h"

struct FT_FaceRec_;
struct FreeTypeLibrary;

class WFontFace {
 public:
  // The face for `fontSpec`, or nullptr when no candidate face can be opened.
  static std::shared_ptr<WFontFace> Acquire(const WFontSpec& fontSpec);

  // One face of a font file, as fontconfig names it.
  struct CandidateFile {
    std::string path;
    int index = 0;  // the face's index inside its file
    std::string family;
  };
  // The faces Acquire tries for `fontSpec`, in the order above, each listed once.
  static const std::vector<CandidateFile>& Candidates(const WFontSpec& fontSpec);

  WFontFace(const WFontFace&) = delete;
  WFontFace& operator=(const WFontFace&) = delete;
  ~WFontFace();

  // The glyph of one code point; a code point the face lacks gets the face's .notdef glyph.
  const WGlyph& Glyph(char32_t codePoint);

  int Ascent() const { return ascent_; }
  int CellHeight() const { return cellHeight_; }
  int AverageCharWidth() const { return averageCharWidth_; }
  int UnderlineRow() const { return underlineRow_; }
  int StrikeOutRow() const { return strikeOutRow_; }
  const std::string& Family() const { return family_; }

 private:
  WFontFace() = default;
  static std::shared_ptr<WFontFace> Load(const std::shared_ptr<FreeTypeLibrary>& library,
                                         const std::string& path, int index, int pixelHeight,
                                         bool bold, bool italic, const std::string& family);
  WGlyph Render(unsigned glyphIndex);

  std::shared_ptr<FreeTypeLibrary> library_;  // outlives every face made from it
  FT_FaceRec_* face_ = nullptr;
  bool bold_ = false;
  bool italic_ = false;
  int ascent_ = 0;
  int cellHeight_ = 0;
  int averageCharWidth_ = 0;
  int underlineRow_ = 0;
  int strikeOutRow_ = 0;
  std::string family_;
  std::unordered_map<char32_t, WGlyph> glyphs_;  // node-based: element addresses are stable
};
