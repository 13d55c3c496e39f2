/*
 * Finds, opens and renders the typefaces behind the program's fonts, with fontconfig choosing the
 * files and FreeType reading them. Acquire takes the ordered list from Candidates, returns the
 * first entry that is already loaded or that Load can open at the wanted pixel height, and Glyph
 * later renders each code point on its first use. The FreeType handle, the candidate lists and the
 * loaded faces sit in function-local statics, so what is found once is kept for the rest of the
 * run.
 */
#include "platform/text/internal/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

// Owns the FreeType handle. Each loaded WFontFace holds a share, because FT_Done_FreeType also
// destroys the faces still open and must therefore run after the last one is closed.
struct FreeTypeLibrary {
  FT_Library library = nullptr;
  ~FreeTypeLibrary() {
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

// Sizes outside this range are not asked of FreeType: a size of 0 means the default size, and
// absurd sizes would only cost memory.
constexpr int kDefaultPixelHeight = 16;
constexpr int kMaxPixelHeight = 1024;

constexpr const char* kIpaPGothic = "IPAPGothic";

using FaceFile = WFontFace::CandidateFile;

// The first call initialises FreeType. A failure is kept as a null pointer, so later calls return
// null without trying again.
std::shared_ptr<FreeTypeLibrary> Library() {
  static const std::shared_ptr<FreeTypeLibrary> library = [] {
    auto made = std::make_shared<FreeTypeLibrary>();
    if (FT_Init_FreeType(&made->library) != 0) made.reset();
    return made;
  }();
  return library;
}

// The outcome of the one FcInit call is remembered; when it is false, FindCandidates returns an
// empty list.
bool FontconfigReady() {
  static const bool ready = FcInit() == FcTrue;
  return ready;
}

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// fontconfig's best match for a family name (empty: none) and, optionally, a language.
PatternPtr BestMatch(const std::string& familyUtf8, const char* lang) {
  PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
  if (!pattern) return PatternPtr(nullptr, &FcPatternDestroy);
  // With no name, the choice is left to the language, the style and the system's configuration.
  if (!familyUtf8.empty())
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
  if (lang) FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  // Bold and oblique are made by the renderer, so the plain design is the one to load.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions to have been made: the first applies the configured
  // rules, the second fills in properties that are still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // The match is a new pattern owned by the caller, while the query is freed here. fontconfig
  // offers its nearest font even for an unknown name, so a non-null result does not prove that the
  // name exists.
  return PatternPtr(FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
}

// Family names compare as fontconfig compares them: ignoring case and ASCII blanks.
std::string WithoutBlanks(const char* name) {
  // Going byte by byte is sound in UTF-8, where 0x20 does not occur inside a longer sequence. "IPA
  // P Gothic" becomes "IPAPGothic"; an ideographic blank stays.
  std::string out;
  for (; *name; ++name)
    if (*name != ' ') out += *name;
  return out;
}

bool HasFamily(const FcPattern* match, const std::string& familyUtf8) {
  if (!match) return false;
  const std::string wanted = WithoutBlanks(familyUtf8.c_str());
  if (wanted.empty()) return false;
  FcChar8* family = nullptr;
  // One font may carry several family names, such as an English and a localized one; the index
  // walks through them until fontconfig has no more.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    const std::string offered = WithoutBlanks(reinterpret_cast<const char*>(family));
    if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(offered.c_str()),
                           reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0)
      return true;
  }
  return false;
}

bool SupportsJapanese(const FcPattern* match) {
  FcLangSet* langs = nullptr;
  if (!match || FcPatternGetLangSet(match, FC_LANG, 0, &langs) != FcResultMatch) return false;
  // A language set that differs only in territory still counts as Japanese. The set belongs to the
  // pattern and is not freed here.
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

// A face already in the list is not added again: a file FreeType could not open once would only
// fail again.
void AddCandidate(std::vector<FaceFile>& out, const FcPattern* match) {
  if (!match) return;
  FcChar8* file = nullptr;
  // Strings read from a pattern point into it, so path and family are copied into the FaceFile,
  // which outlives the match.
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return;
  FaceFile face;
  face.path = reinterpret_cast<const char*>(file);
  // When the pattern gives no index, the field keeps its default of 0.
  FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
  for (const FaceFile& listed : out)
    if (listed.path == face.path && listed.index == face.index) return;
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
    face.family = reinterpret_cast<const char*>(family);
  out.push_back(std::move(face));
}

bool IsMsPGothic(const std::string& nameUtf8) {
  // The face's own name has an ASCII blank; the ideographic blank is accepted as well, since the
  // two look alike in source text.
  return nameUtf8 == "ＭＳ Ｐゴシック" || nameUtf8 == "ＭＳ　Ｐゴシック";
}

// IPA P Gothic standing in for the game's face is expected and silent; without it the player is
// told, once, what to install.
void ReportMissingStandIn(const std::vector<FaceFile>& candidates) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  const std::string instead =
      candidates.empty() ? "cannot be drawn" : "are drawn with " + candidates.front().family;
  std::fprintf(stderr,
               "the font IPA P Gothic, which stands in for \"ＭＳ Ｐゴシック\", is missing, so "
               "the texts %s; install the package fonts-ipafont-gothic\n",
               instead.c_str());
}

std::vector<FaceFile> FindCandidates(const std::string& faceBytes, bool japanese) {
  std::vector<FaceFile> out;
  if (!FontconfigReady()) return out;
  const std::string name = WString(faceBytes).ToUtf8();
  // The result is kept even when the name does not match, since it then serves as the last resort
  // below.
  const PatternPtr named = BestMatch(name, japanese ? "ja" : nullptr);
  // The later candidates stay behind a found face too, in case FreeType cannot open its file.
  const bool found = HasFamily(named.get(), name);
  bool standInMissing = false;
  if (found) {
    AddCandidate(out, named.get());
  } else if (IsMsPGothic(name)) {
    const PatternPtr ipa = BestMatch(kIpaPGothic, "ja");
    standInMissing = !HasFamily(ipa.get(), kIpaPGothic);
    if (!standInMissing) AddCandidate(out, ipa.get());
  }
  const PatternPtr sans = BestMatch("sans-serif", "ja");
  // Here too fontconfig may answer with a font that lacks Japanese, so the language is checked
  // before the font is listed.
  if (SupportsJapanese(sans.get())) AddCandidate(out, sans.get());
  if (!found) AddCandidate(out, named.get());
  // This has to wait until the list is complete, because the message names its first entry.
  if (standInMissing) ReportMissingStandIn(out);
  return out;
}

// Empty results are cached as well, so a font installed during the run is not noticed for a name
// already looked up. References into a std::map stay valid as entries are added, which lets
// callers hold the returned list.
const std::vector<FaceFile>& CachedCandidates(const std::string& faceBytes, bool japanese) {
  static std::map<std::pair<std::string, bool>, std::vector<FaceFile>> cache;
  auto key = std::make_pair(faceBytes, japanese);
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, FindCandidates(faceBytes, japanese)).first;
  return found->second;
}

// FreeType counts in 1/64 pixel. 13.25 pixels are 848, and (848 + 63) >> 6 gives 14; exactly 13
// pixels, 832, stay 13.
int Pixels26Dot6Ceil(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }
// Rounds to the nearest pixel, halves upwards: 848 gives 13, while 864, which is 13.5 pixels,
// gives 14.
int Pixels26Dot6Round(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

}  // namespace

const std::vector<WFontFace::CandidateFile>& WFontFace::Candidates(const WFontSpec& fontSpec) {
  return CachedCandidates(fontSpec.face, fontSpec.charSet == 128);
}

std::shared_ptr<WFontFace> WFontFace::Acquire(const WFontSpec& fontSpec) {
  const std::shared_ptr<FreeTypeLibrary> library = Library();
  if (!library) return nullptr;
  // The height is brought into range before the key is built, so heights 0 and 16 share one face,
  // and 2000 shares the face of 1024.
  int pixelHeight = fontSpec.PixelHeight();
  if (pixelHeight <= 0) pixelHeight = kDefaultPixelHeight;
  pixelHeight = std::min(pixelHeight, kMaxPixelHeight);
  const bool bold = fontSpec.weight >= 600;

  using Key = std::tuple<std::string, int, int, bool, bool>;
  // The key names the file and not the requested font, so two names that lead to the same file
  // share a face. The map holds a share of its own, which keeps a face open after its last user is
  // gone.
  static std::map<Key, std::shared_ptr<WFontFace>> loaded;
  for (const FaceFile& file : Candidates(fontSpec)) {
    const Key key{file.path, file.index, pixelHeight, bold, fontSpec.italic};
    if (auto found = loaded.find(key); found != loaded.end()) return found->second;
    // A failed load leaves no entry, so the next candidate is tried now and this file is tried
    // again at the next call that reaches it.
    if (auto face = Load(library, file.path, file.index, pixelHeight, bold, fontSpec.italic, file.family)) {
      loaded.emplace(key, face);
      return face;
    }
  }
  return nullptr;
}

std::shared_ptr<WFontFace> WFontFace::Load(const std::shared_ptr<FreeTypeLibrary>& library,
                                           const std::string& path, int index, int pixelHeight,
                                           bool bold, bool italic, const std::string& family) {
  FT_Face face = nullptr;
  if (FT_New_Face(library->library, path.c_str(), index, &face) != 0) return nullptr;
  // Width 0 tells FreeType to use the height for both. Until a WFontFace owns the handle, a
  // failure has to close it by hand.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);

  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<WFontFace> made(new WFontFace());
  made->library_ = library;
  made->face_ = face;
  made->bold_ = bold;
  made->italic_ = italic;
  made->family_ = family.empty() && face->family_name ? face->family_name : family;

  const FT_Size_Metrics& metrics = face->size->metrics;
  // Rounding both parts outwards keeps the declared extent inside the cell. FreeType's descender
  // is negative below the baseline, hence the sign: 848 and -200 give 14 + 4 = 18 rows.
  made->ascent_ = std::max(0, Pixels26Dot6Ceil(metrics.ascender));
  const int descent = std::max(0, Pixels26Dot6Ceil(-metrics.descender));
  made->cellHeight_ = std::max(1, made->ascent_ + descent);
  const int lastRow = made->cellHeight_ - 1;

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (FT_IS_SCALABLE(face)) {
    // The position is in font units, negative below the baseline, and y_scale turns it into 1/64
    // pixels. With 2048 units per em at 16 pixels the scale is one half: -200 becomes -100, and
    // the line lies (100 + 32) >> 6 = 2 rows below the ascent.
    const int below = Pixels26Dot6Round(-FT_MulFix(face->underline_position, metrics.y_scale));
    made->underlineRow_ = made->ascent_ + std::max(1, below);
  } else {
    made->underlineRow_ = made->ascent_ + 1;
  }
  // FreeType marks an absent OS/2 table with version 0xFFFF, and formats without such tables give
  // null. The fallback lies a third of the ascent above the baseline: row 10 for an ascent of 14.
  if (os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0)
    made->strikeOutRow_ = made->ascent_ - Pixels26Dot6Round(FT_MulFix(os2->yStrikeoutPosition, metrics.y_scale));
  else
    made->strikeOutRow_ = made->ascent_ - made->ascent_ / 3;
  // A face with no descent would put its underline past the last row. The cell has at least one
  // row, so the bounds given to clamp are in order.
  made->underlineRow_ = std::clamp(made->underlineRow_, 0, lastRow);
  made->strikeOutRow_ = std::clamp(made->strikeOutRow_, 0, lastRow);

  // The extra pixel matches the advance that Render adds for bold. The fallback below needs none,
  // as its glyph has already been through Render; it also relies on face_, the style flags and
  // ascent_ being set by now.
  if (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0)
    made->averageCharWidth_ = Pixels26Dot6Round(FT_MulFix(os2->xAvgCharWidth, metrics.x_scale)) + (bold ? 1 : 0);
  else
    made->averageCharWidth_ = made->Glyph(U'x').advance;
  return made;
}

WFontFace::~WFontFace() {
  // This runs before library_ gives up its share, so the library is still alive when the face is
  // closed.
  if (face_) FT_Done_Face(face_);
}

const WGlyph& WFontFace::Glyph(char32_t codePoint) {
  auto found = glyphs_.find(codePoint);
  if (found != glyphs_.end()) return found->second;
  // FreeType answers 0, the .notdef glyph, for a code point the face lacks; that result is cached
  // under the code point like any other.
  return glyphs_.emplace(codePoint, Render(FT_Get_Char_Index(face_, codePoint))).first->second;
}

WGlyph WFontFace::Render(unsigned glyphIndex) {
  WGlyph glyph;
  if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_TARGET_MONO) != 0) {
    // A glyph that fails to load is replaced by .notdef; if that fails too, a default WGlyph is
    // returned.
    if (glyphIndex == 0 || FT_Load_Glyph(face_, 0, FT_LOAD_TARGET_MONO) != 0) return glyph;
  }
  FT_GlyphSlot slot = face_->glyph;
  // The slant acts on the outline, so it must come before rendering; embedded bitmaps stay
  // upright.
  if (italic_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
  // Taken before rendering, so a glyph that cannot be drawn still moves the text on.
  glyph.advance = Pixels26Dot6Round(slot->advance.x);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;

  const FT_Bitmap& bitmap = slot->bitmap;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  glyph.left = slot->bitmap_left;
  // bitmap_top counts upwards from the baseline: with an ascent of 14, a glyph reaching 11 rows
  // above it starts at row 3.
  glyph.top = ascent_ - slot->bitmap_top;
  glyph.width = width;
  glyph.height = height;
  // The slot is reused by the next load, so its pixels are copied out.
  glyph.coverage.assign(static_cast<std::size_t>(width) * height, 0);
  for (int row = 0; row < height; ++row) {
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (int col = 0; col < width; ++col) {
      bool on = false;
      switch (bitmap.pixel_mode) {
        // Eight pixels share a byte, leftmost in the highest bit: column 10 is byte 1, shifted
        // right by 5.
        case FT_PIXEL_MODE_MONO: on = (src[col >> 3] >> (7 - (col & 7))) & 1; break;
        case FT_PIXEL_MODE_GRAY: on = src[col] >= 128; break;
        case FT_PIXEL_MODE_BGRA: on = src[col * 4 + 3] >= 128; break;
        default: break;
      }
      if (on) glyph.coverage[static_cast<std::size_t>(row) * width + col] = 255;
    }
  }

  if (bold_) {
    if (width > 0) {
      // Each set pixel also sets its right neighbour, so a row 0 1 0 becomes 0 1 1 0. Writing to a
      // second buffer keeps new pixels from spreading further.
      std::vector<std::uint8_t> wide(static_cast<std::size_t>(width + 1) * height, 0);
      for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
          if (!glyph.coverage[static_cast<std::size_t>(row) * width + col]) continue;
          wide[static_cast<std::size_t>(row) * (width + 1) + col] = 255;
          wide[static_cast<std::size_t>(row) * (width + 1) + col + 1] = 255;
        }
      }
      glyph.coverage = std::move(wide);
      glyph.width = width + 1;
    }
    // A blank glyph such as a space has nothing to smear but still grows, while zero-advance marks
    // stay at zero.
    if (glyph.advance > 0) ++glyph.advance;
  }
  return glyph;
}
