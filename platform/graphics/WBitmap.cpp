#include "platform/graphics/WBitmap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/graphics/WCanvas.h"

namespace {

// Sizes beyond these are taken as damage rather than pictures; they also keep every size
// computation below far from overflow. 2^25 pixels are 128 MiB of 32-bit pixels.
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kRgbCompression = 0;
constexpr std::uint32_t kBitFieldsCompression = 3;

bool SizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

// Little-endian reads; every caller has checked that the bytes exist.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

// One colour channel of a bit-field pixel, described by its mask.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // False for a mask whose set bits are not one run.
  bool Set(std::uint32_t m) {
    mask = m;
    shift = 0;
    bits = 0;
    if (m == 0) return true;
    while (((m >> shift) & 1u) == 0) ++shift;
    while (shift + bits < 32 && ((m >> (shift + bits)) & 1u) != 0) ++bits;
    return (m >> shift) == (bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1));
  }

  // Scales the channel to 8 bits by repeating its bits, so that the full value becomes 255.
  std::uint32_t Extract(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    std::uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    std::uint32_t out = 0;
    int filled = 0;
    while (filled < 8) {
      out = (out << bits) | v;
      filled += bits;
    }
    return out >> (filled - 8);
  }
};

struct BitFields {
  Channel red, green, blue;
  WPixel Convert(std::uint32_t pixel) const {
    return (red.Extract(pixel) << 16) | (green.Extract(pixel) << 8) | blue.Extract(pixel);
  }
};

// The layout a packed bitmap describes, once its headers have been checked.
struct PackedLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive here
  bool topDown = false;
  int bitsPerPixel = 0;
  BitFields fields;
  std::array<WPixel, 256> palette{};  // unused entries stay black
  std::size_t pixelOffset = 0;
  std::size_t stride = 0;
};

std::optional<PackedLayout> ReadLayout(const WBuffer& bytes) {
  const std::size_t size = bytes.size();
  const std::uint8_t* data = bytes.data();

  std::size_t info = 0;
  std::optional<std::size_t> declaredOffset;
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    if (size < kFileHeaderSize) return std::nullopt;
    info = kFileHeaderSize;
    declaredOffset = U32(data + 10);
  }
  if (size - info < 4) return std::nullopt;
  const std::uint32_t headerSize = U32(data + info);
  if (headerSize != kInfoHeaderSize && headerSize != kCoreHeaderSize) return std::nullopt;
  if (size - info < headerSize) return std::nullopt;
  const std::uint8_t* h = data + info;

  PackedLayout layout;
  std::uint32_t compression = kRgbCompression;
  std::uint32_t colorsUsed = 0;
  std::size_t paletteEntrySize = 4;
  int planes = 0;
  if (headerSize == kInfoHeaderSize) {
    const auto width = static_cast<std::int32_t>(U32(h + 4));
    const auto height = static_cast<std::int32_t>(U32(h + 8));
    planes = U16(h + 12);
    layout.bitsPerPixel = U16(h + 14);
    compression = U32(h + 16);
    colorsUsed = U32(h + 32);
    layout.width = width;
    layout.topDown = height < 0;
    layout.height = height < 0 ? -std::int64_t{height} : std::int64_t{height};
  } else {
    layout.width = U16(h + 4);
    layout.height = U16(h + 6);
    planes = U16(h + 8);
    layout.bitsPerPixel = U16(h + 10);
    paletteEntrySize = 3;
  }
  if (planes != 1 || !SizeAllowed(layout.width, layout.height)) return std::nullopt;

  const int bpp = layout.bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;

  std::size_t pos = info + headerSize;
  if (compression == kBitFieldsCompression) {
    if (bpp != 16 && bpp != 32) return std::nullopt;
    if (size - pos < 12) return std::nullopt;
    if (!layout.fields.red.Set(U32(data + pos)) || !layout.fields.green.Set(U32(data + pos + 4)) ||
        !layout.fields.blue.Set(U32(data + pos + 8))) {
      return std::nullopt;
    }
    pos += 12;
  } else if (compression == kRgbCompression) {
    if (bpp == 16) {
      layout.fields.red.Set(0x7C00);
      layout.fields.green.Set(0x03E0);
      layout.fields.blue.Set(0x001F);
    } else {
      layout.fields.red.Set(0x00FF0000);
      layout.fields.green.Set(0x0000FF00);
      layout.fields.blue.Set(0x000000FF);
    }
  } else {
    return std::nullopt;  // run-length and embedded compressed images are not drawn
  }

  // Indexed pictures carry their palette; deeper ones may carry an optional table, which is skipped.
  std::uint64_t entries = colorsUsed;
  if (bpp <= 8) {
    const std::uint32_t full = 1u << bpp;
    if (entries == 0) entries = full;
    if (entries > full) return std::nullopt;
  }
  const std::uint64_t tableBytes = entries * paletteEntrySize;
  if (size - pos < tableBytes) return std::nullopt;
  if (bpp <= 8) {
    for (std::size_t i = 0; i < entries; ++i) {
      const std::uint8_t* e = data + pos + i * paletteEntrySize;
      layout.palette[i] = WRgb(e[2], e[1], e[0]);
    }
  }
  pos += static_cast<std::size_t>(tableBytes);

  if (declaredOffset) {
    // The rows must not overlap the headers or the colour table they follow.
    if (*declaredOffset < pos || *declaredOffset > size) return std::nullopt;
    pos = *declaredOffset;
  }
  layout.pixelOffset = pos;

  const std::uint64_t rowBits = static_cast<std::uint64_t>(layout.width) * bpp;
  layout.stride = static_cast<std::size_t>((rowBits + 31) / 32 * 4);
  const std::uint64_t rowsBytes = static_cast<std::uint64_t>(layout.stride) * layout.height;
  if (rowsBytes > size - pos) return std::nullopt;
  return layout;
}

void DecodeRow(const PackedLayout& layout, const std::uint8_t* row, WPixel* out) {
  const auto width = static_cast<std::size_t>(layout.width);
  switch (layout.bitsPerPixel) {
    case 1:
      for (std::size_t x = 0; x < width; ++x) out[x] = layout.palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t b = row[x >> 1];
        out[x] = layout.palette[(x & 1) ? (b & 0x0F) : (b >> 4)];
      }
      break;
    case 8:
      for (std::size_t x = 0; x < width; ++x) out[x] = layout.palette[row[x]];
      break;
    case 16:
      for (std::size_t x = 0; x < width; ++x) out[x] = layout.fields.Convert(U16(row + 2 * x));
      break;
    case 24:
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t* p = row + 3 * x;
        out[x] = WRgb(p[2], p[1], p[0]);
      }
      break;
    case 32:
      for (std::size_t x = 0; x < width; ++x) out[x] = layout.fields.Convert(U32(row + 4 * x));
      break;
    default:
      break;
  }
}

}  // namespace

bool WBitmap::CreateCompatible(const WDisplayCanvas& model, int width, int height) {
  pixels_.clear();
  width_ = height_ = 0;
  if (!model.IsAttached() || !SizeAllowed(width, height)) return false;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), WRgb(0, 0, 0));
  width_ = width;
  height_ = height;
  return true;
}

bool WBitmap::CreateFromPacked(const WBuffer& bytes) {
  pixels_.clear();
  width_ = height_ = 0;
  const std::optional<PackedLayout> layout = ReadLayout(bytes);
  if (!layout) return false;

  const auto width = static_cast<std::size_t>(layout->width);
  const auto height = static_cast<std::size_t>(layout->height);
  pixels_.resize(width * height);
  for (std::size_t fileRow = 0; fileRow < height; ++fileRow) {
    const std::size_t y = layout->topDown ? fileRow : height - 1 - fileRow;
    DecodeRow(*layout, bytes.data() + layout->pixelOffset + fileRow * layout->stride,
              pixels_.data() + y * width);
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  return true;
}
