/*
 * Turns a picture held as top-down pixels into the bytes of a Windows bitmap, and draws the
 * synthetic pictures to feed it. BuildBmp works out the palette, header sizes and row stride
 * first, because the file header must state where the rows begin before they are written. It then
 * emits headers, channel masks, colour table and rows in that order, with Put writing the header
 * numbers low byte first. The two picture makers take their irregularities from Next, which
 * advances a seed they hold by value.
 */
#include "tests/support/bmp_builder.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Writes the lowest `bytes` bytes, least significant first: 0x07E0 in 4 bytes becomes E0 07 00 00.
// Higher bytes are dropped, and a negative number goes out in two's complement.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A linear congruential generator that wraps modulo 2^32. The low 8 bits are thrown away because
// they repeat with short periods, which would show in the small remainders the callers take.
std::uint32_t Next(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

}  // namespace

std::vector<std::uint8_t> BuildBmp(const TestPicture& picture, const BmpForm& form) {
  const int bpp = form.bitsPerPixel;
  std::vector<WPixel> palette;
  std::map<WPixel, int> index;
  if (bpp <= 8) {
    for (WPixel p : picture.pixels) {
      // emplace succeeds only for a colour not seen before, so indices follow first appearance:
      // pixels A, B, A give A index 0 and B index 1.
      if (index.emplace(p, static_cast<int>(palette.size())).second) palette.push_back(p);
    }
    if (palette.size() > (1u << bpp)) std::abort();  // a test's own mistake
  }
  const std::uint32_t headerSize = form.coreHeader ? 12 : 40;
  const std::uint32_t masks = bpp == 16 ? 12 : 0;
  const std::uint32_t entrySize = form.coreHeader ? 3 : 4;
  // The core header has no colour count: its table always has 2^bits entries.
  const std::size_t entries = bpp > 8 ? 0 : form.coreHeader ? (1u << bpp) : palette.size();
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 120 bits, and (120 + 31) /
  // 32 * 4 gives 16 bytes.
  const std::size_t stride = (static_cast<std::size_t>(picture.width) * bpp + 31) / 32 * 4;
  // Everything ahead of the rows: a 24-bit file with both usual headers has 14 + 40 = 54 bytes
  // there.
  const std::uint32_t rowsAt = (form.fileHeader ? 14 : 0) + headerSize + masks +
                               static_cast<std::uint32_t>(entries * entrySize);

  std::vector<std::uint8_t> out;
  if (form.fileHeader) {
    out.push_back('B');
    out.push_back('M');
    Put(out, rowsAt + static_cast<std::uint32_t>(stride * picture.height), 4);
    Put(out, 0, 4);
    Put(out, rowsAt, 4);
  }
  Put(out, headerSize, 4);
  if (form.coreHeader) {
    Put(out, picture.width, 2);
    Put(out, picture.height, 2);
    Put(out, 1, 2);
    Put(out, bpp, 2);
  } else {
    Put(out, picture.width, 4);
    // A negative height is how the format marks rows stored top first.
    Put(out, static_cast<std::uint32_t>(form.topDown ? -picture.height : picture.height), 4);
    Put(out, 1, 2);
    Put(out, bpp, 2);
    // Compression 3 announces the three channel masks that follow the header; 0 means plain rows.
    Put(out, bpp == 16 ? 3 : 0, 4);
    Put(out, static_cast<std::uint32_t>(stride * picture.height), 4);
    Put(out, 3780, 4);
    Put(out, 3780, 4);
    Put(out, static_cast<std::uint32_t>(entries), 4);
    Put(out, 0, 4);
  }
  if (bpp == 16) {
    Put(out, 0xF800, 4);
    Put(out, 0x07E0, 4);
    Put(out, 0x001F, 4);
  }
  for (std::size_t i = 0; i < entries; ++i) {
    // A core header table is filled up with black: 3 colours at 4 bits still give 16 entries, 13
    // of them padding.
    const WPixel p = i < palette.size() ? palette[i] : 0;
    out.push_back(static_cast<std::uint8_t>(p));
    out.push_back(static_cast<std::uint8_t>(p >> 8));
    out.push_back(static_cast<std::uint8_t>(p >> 16));
    if (entrySize == 4) out.push_back(0);
  }
  for (int fileRow = 0; fileRow < picture.height; ++fileRow) {
    // Bottom-up files begin with the lowest row: at height 3, file row 0 takes picture row 2.
    const int y = form.topDown ? fileRow : picture.height - 1 - fileRow;
    // Starting from zeros clears the padding and lets the 1-bit and 4-bit cases OR their pixels
    // in.
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < picture.width; ++x) {
      const WPixel p = picture.At(x, y);
      const std::uint8_t r = static_cast<std::uint8_t>(p >> 16), g = static_cast<std::uint8_t>(p >> 8),
                         b = static_cast<std::uint8_t>(p);
      switch (bpp) {
        // The leftmost pixel takes the highest bit: x = 2 is shifted left by 5.
        case 1: row[x / 8] |= static_cast<std::uint8_t>(index[p] << (7 - x % 8)); break;
        // Even columns fill the high half of the byte, odd ones the low half.
        case 4: row[x / 2] |= static_cast<std::uint8_t>(index[p] << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = static_cast<std::uint8_t>(index[p]); break;
        case 16: {
          const std::uint16_t v = static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
          row[2 * x] = static_cast<std::uint8_t>(v);
          row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          break;
        }
        case 24:
          row[3 * x] = b;
          row[3 * x + 1] = g;
          row[3 * x + 2] = r;
          break;
        case 32:
          row[4 * x] = b;
          row[4 * x + 1] = g;
          row[4 * x + 2] = r;
          row[4 * x + 3] = 0;
          break;
        default: std::abort();
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

TestPicture PatternPicture(int width, int height, int colours, std::uint32_t seed) {
  TestPicture picture{width, height, std::vector<WPixel>(static_cast<std::size_t>(width) * height)};
  std::vector<WPixel> inks(static_cast<std::size_t>(colours));
  for (int i = 0; i < colours; ++i) {
    // Colours whose 5-6-5 form is exact, so that every depth holds them unchanged.
    inks[i] = WRgb(static_cast<std::uint8_t>((Next(seed) & 31) << 3), static_cast<std::uint8_t>((Next(seed) & 63) << 2),
                   static_cast<std::uint8_t>((Next(seed) & 31) << 3));
  }
  // Ink 0 is the background, so black covers whatever the stripes, blocks and speckles leave
  // alone.
  inks[0] = 0;
  if (colours > 1) inks[1] = WRgb(248, 252, 248);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Later rules override earlier ones: blocks first, then the diagonal, then random speckles.
      // At x = 21, y = 0 with 16 colours the block rule gives 9, since 3 % 3 is 0 and 3 * 3 + 0 =
      // 9.
      int ink = 0;
      if ((x / 7 + y / 5) % 3 == 0) ink = (x / 7 * 3 + y / 5) % colours;
      // The remainder keeps a one-colour picture on ink 0, as ink 1 does not exist there.
      if ((x + y) % 11 == 0) ink = 1 % colours;
      if (Next(seed) % 23 == 0) ink = static_cast<int>(Next(seed) % colours);
      picture.pixels[static_cast<std::size_t>(y) * width + x] = inks[ink];
    }
  }
  return picture;
}

TestPicture GradientPicture(int width, int height, std::uint32_t seed) {
  TestPicture picture{width, height, std::vector<WPixel>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int noise = static_cast<int>(Next(seed) % 5);
      // Noise of 0 to 4 would push the right edge past 255, so the sum is capped before narrowing.
      // The max avoids a division by zero for a picture one pixel wide.
      const auto r = static_cast<std::uint8_t>(std::min(255, x * 255 / std::max(1, width - 1) + noise));
      const auto g = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
      // Blue wraps instead of stopping: it reaches 254 at x + y = 127 and falls back to 0 at 128.
      const auto b = static_cast<std::uint8_t>((x + y) * 2 % 256);
      picture.pixels[static_cast<std::size_t>(y) * width + x] = WRgb(r, g, b);
    }
  }
  return picture;
}
