/*
 * Turns the 32 x 32 program icon, palette indices with a mask, into a PNG file of a chosen size.
 * The pixels are first scaled to RGBA, then compressed with zlib and wrapped in PNG chunks, and
 * only a complete PNG in memory is written to disk. An empty byte vector reports a compression
 * failure between the steps; the caller gets an error text, or nothing on success.
 */
#include "tools/icon/icon_png.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>

#include "platform/graphics/WColor.h"
#include "render/sprites.h"

RgbaImage ScaleIcon(const WIconImage& icon, int size) {
  RgbaImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  std::uint8_t* out = image.rgba.data();
  for (int y = 0; y < size; ++y) {
    // The source row under the centre of the output row, in whole numbers: at size 64, rows 0 and
    // 1 both take row 0 and row 63 takes 127 * 32 / 128 = 31, so the result stays below 32.
    const int row = (2 * y + 1) * 32 / (2 * size);
    for (int x = 0; x < size; ++x) {
      const int column = (2 * x + 1) * 32 / (2 * size);
      const std::size_t i = static_cast<std::size_t>(row) * 32 + column;
      // A zero in the mask means opaque; masked pixels come out as four zero bytes whatever their
      // colour index.
      const bool opaque = icon.mask[i] == 0;
      const WPixel pixel = opaque ? kIconPalette[icon.color[i] & 0x0F] : 0;
      *out++ = static_cast<std::uint8_t>(pixel >> 16);
      *out++ = static_cast<std::uint8_t>(pixel >> 8);
      *out++ = static_cast<std::uint8_t>(pixel);
      *out++ = opaque ? 0xFF : 0x00;
    }
  }
  return image;
}

namespace {

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  // An index, not a pointer, since the inserts below may move the buffer. The checksum starts
  // here: it covers type and data but not the length, which itself counts the data alone.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter type None: the picture is flat blocks, deflate handles it well
    const auto row = image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  // The worst-case size, so compress2 has room enough. It then overwrites packedSize with the
  // bytes really used, and the resize below trims the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(packedSize);

  std::vector<std::uint8_t> header;
  PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
  // 8 bits per sample, RGBA, deflate, filter set 0, not interlaced.
  header.insert(header.end(), {8, 6, 0, 0, 0});

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

std::optional<std::string> WriteProgramIconPng(const std::string& path, int size) {
  const WIconImage* icon = SpriteImage(kProgramIconId);
  if (icon == nullptr) return "the program icon is missing";
  const std::vector<std::uint8_t> png = EncodePng(ScaleIcon(*icon, size));
  if (png.empty()) return "compression failed";
  {
    // The inner block closes the file before the remove below, as Windows does not delete an open
    // one. The flush brings out a late write error, such as a full disk, before success is
    // reported.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size())) &&
        file.flush()) {
      return std::nullopt;
    }
  }
  std::remove(path.c_str());
  return "cannot write " + path;
}
