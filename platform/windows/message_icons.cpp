// The message box's four icons, drawn here pixel by pixel in the sixteen icon colours: a blue disc
// with a white "i" (information) or "?" (question), a yellow triangle with a black "!"
// (exclamation), a red disc with a white cross (stop). Each stands on a grey shadow one pixel
// down and to the right.

#include <cmath>

#include "platform/windows/WMessageBox.h"

namespace {

constexpr std::uint8_t kBlack = 0, kDarkRed = 1, kDarkBlue = 4, kGrey = 7, kRed = 9, kYellow = 11,
                       kBlue = 12, kWhite = 15;

// The signs on the icons, each cell two pixels square.
constexpr const char* kInformationSign[] = {".##.", ".##.", "....", "###.", ".##.",
                                            ".##.", ".##.", ".##.", "####"};
constexpr const char* kQuestionSign[] = {".####.", "##..##", "....##", "...##.", "..##..",
                                         "..##..", "......", "..##..", "..##.."};
constexpr const char* kExclamationSign[] = {"##", "##", "##", "##", "##", "##", "..", "##", "##"};

class Drawing {
 public:
  Drawing() { image_.mask.fill(1); }

  void Set(int x, int y, std::uint8_t color) {
    if (x < 0 || y < 0 || x >= 32 || y >= 32) return;
    image_.color[y * 32 + x] = color;
    image_.mask[y * 32 + x] = 0;
  }

  // A disc of radius 14.5 about (cx, cy) + 0.5, its outermost ring in `rim`.
  void Disc(float cx, float cy, std::uint8_t fill, std::uint8_t rim) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        if (d <= 14.5f) Set(x, y, d > 13.2f ? rim : fill);
      }
    }
  }

  // An upright triangle from the apex (16, top) to the base row `bottom`, its edges in `rim`.
  void Triangle(int top, int bottom, int shift, std::uint8_t fill, std::uint8_t rim) {
    for (int y = top; y <= bottom; ++y) {
      const float half = (y - top + 1) * 15.0f / (bottom - top + 1);
      for (int x = 0; x < 32; ++x) {
        const float off = std::fabs(x + 0.5f - 16.0f - shift);
        if (off <= half) Set(x, y, y == bottom || off > half - 1.6f ? rim : fill);
      }
    }
  }

  template <std::size_t Rows>
  void Sign(const char* const (&rows)[Rows], int top, std::uint8_t color) {
    const int width = static_cast<int>(std::char_traits<char>::length(rows[0]));
    const int left = 16 - width;
    for (int row = 0; row < static_cast<int>(Rows); ++row) {
      for (int col = 0; col < width; ++col) {
        if (rows[row][col] != '#') continue;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) Set(left + 2 * col + dx, top + 2 * row + dy, color);
        }
      }
    }
  }

  const WIconImage& Image() const { return image_; }

 private:
  WIconImage image_;
};

WIconImage DiscWithSign(std::uint8_t fill, std::uint8_t rim, const char* const (&sign)[9]) {
  Drawing drawing;
  drawing.Disc(16.5f, 16.5f, kGrey, kGrey);
  drawing.Disc(15.5f, 15.5f, fill, rim);
  drawing.Sign(sign, 7, kWhite);
  return drawing.Image();
}

WIconImage Exclamation() {
  Drawing drawing;
  drawing.Triangle(2, 30, 1, kGrey, kGrey);
  drawing.Triangle(1, 29, 0, kYellow, kBlack);
  drawing.Sign(kExclamationSign, 10, kBlack);
  return drawing.Image();
}

WIconImage Stop() {
  Drawing drawing;
  drawing.Disc(16.5f, 16.5f, kGrey, kGrey);
  drawing.Disc(15.5f, 15.5f, kRed, kDarkRed);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
      const bool onCross = std::fabs(dx - dy) <= 2.2f || std::fabs(dx + dy) <= 2.2f;
      if (onCross && std::fabs(dx) <= 7.0f && std::fabs(dy) <= 7.0f) drawing.Set(x, y, kWhite);
    }
  }
  return drawing.Image();
}

}  // namespace

const WIconImage* WMessageIconImage(WMessageIcon icon) {
  static const WIconImage kInformation = DiscWithSign(kBlue, kDarkBlue, kInformationSign);
  static const WIconImage kQuestion = DiscWithSign(kBlue, kDarkBlue, kQuestionSign);
  static const WIconImage kExclamation = Exclamation();
  static const WIconImage kStop = Stop();
  switch (icon) {
    case WMessageIcon::Information: return &kInformation;
    case WMessageIcon::Question: return &kQuestion;
    case WMessageIcon::Exclamation: return &kExclamation;
    case WMessageIcon::Stop: return &kStop;
    case WMessageIcon::None: break;
  }
  return nullptr;
}
