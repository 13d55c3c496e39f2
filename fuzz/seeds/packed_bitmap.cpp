// Writes the seed pictures of the packed-bitmap target into the folder given: one small picture of
// every form the reader takes (each depth, both header forms, with and without the file header,
// bottom-up and top-down, bit fields, a short colour table). Odd widths give every row padding.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as BMP stores its numbers: 0x1234 becomes 34 12.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The table in main fills these by position, so a field added anywhere but at the end shifts the
// values of the forms listed there.
struct Form {
  const char* name;
  int bitsPerPixel;
  bool core = false;        // the 12-byte header
  bool fileHeader = true;
  bool topDown = false;
  bool bitFields = false;   // 16 bits as 5-6-5, 32 bits as 8-8-8 in its own order
  std::uint32_t colorsUsed = 0;
};

constexpr int kWidth = 5, kHeight = 3;

// A pixel value of the given depth that varies over the picture.
std::uint32_t Sample(int x, int y, int bitsPerPixel, std::uint32_t colors) {
  const std::uint32_t v = static_cast<std::uint32_t>(x * 37 + y * 91 + x * y * 13);
  // Keeps the index inside the colour table, also a short one: x = 4, y = 2 gives 434, which with
  // 5 colours is index 4.
  if (bitsPerPixel <= 8) return v % colors;
  return v * 0x010203u;
}

Bytes Picture(const Form& f) {
  // Zero colours used means the full table, 2 to the power of the depth. Above 8 bits there is no
  // table, and Sample does not divide by the count.
  const std::uint32_t colors = f.bitsPerPixel <= 8 ? (f.colorsUsed ? f.colorsUsed : 1u << f.bitsPerPixel) : 0;
  Bytes head;
  if (f.core) {
    Put32(head, 12);
    // The core header holds its sides in 16 bits, the information header in 32.
    Put16(head, kWidth);
    Put16(head, kHeight);
    Put16(head, 1);
    Put16(head, f.bitsPerPixel);
  } else {
    Put32(head, 40);
    Put32(head, kWidth);
    // A negative height marks the rows as top-down. The rows below are made in the same order
    // either way, so the flag alone turns the picture over.
    Put32(head, static_cast<std::uint32_t>(f.topDown ? -kHeight : kHeight));
    Put16(head, 1);
    Put16(head, f.bitsPerPixel);
    // Compression 3 says that colour masks follow the header, 0 that the pixels are plain.
    Put32(head, f.bitFields ? 3 : 0);
    Put32(head, 0);
    Put32(head, 3780);
    Put32(head, 3780);
    Put32(head, f.colorsUsed);
    Put32(head, 0);
    // The masks go red, green, blue right after the 40 bytes. The header's own size leaves them
    // out, but head.size() counts them, which keeps the pixel offset below right.
    if (f.bitFields && f.bitsPerPixel == 16) {
      Put32(head, 0xF800);
      Put32(head, 0x07E0);
      Put32(head, 0x001F);
    } else if (f.bitFields) {
      // Red sits in the lowest byte here, where a plain 32-bit picture has blue, so a reader that
      // ignores the masks swaps the two.
      Put32(head, 0x000000FF);
      Put32(head, 0x0000FF00);
      Put32(head, 0x00FF0000);
    }
  }
  for (std::uint32_t i = 0; i < colors; ++i) {
    head.push_back(static_cast<std::uint8_t>(i * 53));
    head.push_back(static_cast<std::uint8_t>(255 - i * 17));
    head.push_back(static_cast<std::uint8_t>(i * 101));
    // Core tables have three bytes a colour, the others four.
    if (!f.core) head.push_back(0);
  }

  // Rows are rounded up to whole groups of 32 bits: 5 pixels at 24 bits are 120 bits, so (120 +
  // 31) / 32 * 4 = 16 bytes, one of them padding.
  const std::size_t stride = (static_cast<std::size_t>(kWidth) * f.bitsPerPixel + 31) / 32 * 4;
  Bytes rows;
  for (int row = 0; row < kHeight; ++row) {
    Bytes line(stride, 0);
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t v = Sample(x, row, f.bitsPerPixel, colors);
      const std::size_t bit = static_cast<std::size_t>(x) * f.bitsPerPixel;
      if (f.bitsPerPixel < 8) {
        // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
        // The line starts as zeros, so OR is enough to join them.
        line[bit / 8] |= static_cast<std::uint8_t>(v << (8 - f.bitsPerPixel - bit % 8));
      } else {
        for (int b = 0; b < f.bitsPerPixel / 8; ++b) line[bit / 8 + b] = static_cast<std::uint8_t>(v >> (8 * b));
      }
    }
    rows.insert(rows.end(), line.begin(), line.end());
  }

  Bytes out;
  if (f.fileHeader) {
    out = {'B', 'M'};
    Put32(out, static_cast<std::uint32_t>(14 + head.size() + rows.size()));
    Put32(out, 0);
    // Where the rows begin, counted from the start of the file: 14 + 40 = 54 for the plain 24-bit
    // picture.
    Put32(out, static_cast<std::uint32_t>(14 + head.size()));
  }
  out.insert(out.end(), head.begin(), head.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const Form forms[] = {
      {"info-1bit.bmp", 1},
      {"info-4bit-short-table.bmp", 4, false, true, false, false, 5},
      {"info-8bit-no-file-header.bmp", 8, false, false, false, false, 7},
      {"info-16bit.bmp", 16},
      {"info-16bit-fields-565.bmp", 16, false, true, false, true},
      {"info-24bit.bmp", 24},
      {"info-24bit-top-down.bmp", 24, false, true, true},
      {"info-32bit.bmp", 32},
      {"info-32bit-fields.bmp", 32, false, false, true, true},
      {"core-8bit.bmp", 8, true},
      {"core-24bit-no-file-header.bmp", 24, true, false},
  };
  for (const Form& form : forms) {
    const Bytes bytes = Picture(form);
    const std::string path = std::string(argv[1]) + "/" + form.name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
