// Packed Windows bitmaps: our check of the header forms, then SDL's own BMP reader from memory.

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

#include "platform/graphics/WBitmap.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
// As for compatible bitmaps: larger sides are damage, and every size below stays far from overflow.
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct PackedForm {
  bool hasFileHeader = false;
  std::uint32_t pixelOffset = 0;  // from the start of the file header, present or put in front
  int width = 0, height = 0;
};

// The forms the title picture may take: the optional file header with its pixel offset, a 40- or
// 12-byte information header, a colour table and rows that lie within the data. What SDL reads
// beyond that (depths, masks, run-length rows) is left to it; the sizes are checked here so that
// no damaged header makes it reserve a surface far larger than the data could fill.
std::optional<PackedForm> CheckPackedForm(const WBuffer& bytes) {
  const std::size_t size = bytes.size();
  const std::uint8_t* data = bytes.data();
  PackedForm form;
  std::size_t info = 0;
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    if (size < kFileHeaderSize) return std::nullopt;
    form.hasFileHeader = true;
    info = kFileHeaderSize;
  }
  if (size - info < 4) return std::nullopt;
  const std::uint32_t headerSize = U32(data + info);
  if (headerSize != kInfoHeaderSize && headerSize != kCoreHeaderSize) return std::nullopt;
  if (size - info < headerSize) return std::nullopt;
  const std::uint8_t* h = data + info;

  std::int64_t width = 0, height = 0;
  int bitsPerPixel = 0, planes = 0;
  std::uint32_t compression = kRgb, colorsUsed = 0;
  std::size_t entrySize = 4;
  if (headerSize == kInfoHeaderSize) {
    width = static_cast<std::int32_t>(U32(h + 4));
    height = static_cast<std::int32_t>(U32(h + 8));
    planes = U16(h + 12);
    bitsPerPixel = U16(h + 14);
    compression = U32(h + 16);
    colorsUsed = U32(h + 32);
  } else {
    width = U16(h + 4);
    height = U16(h + 6);
    planes = U16(h + 8);
    bitsPerPixel = U16(h + 10);
    entrySize = 3;
  }
  if (planes != 1) return std::nullopt;  // the format has one plane and nothing else
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      width * height > kMaxPixels) {
    return std::nullopt;
  }
  const int bpp = bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;
  const bool runLength = compression == kRle8 || compression == kRle4;
  if (compression == kRle8 && bpp != 8) return std::nullopt;
  if (compression == kRle4 && bpp != 4) return std::nullopt;
  if (compression == kBitFields && bpp != 16 && bpp != 32) return std::nullopt;
  if (compression > kBitFields) return std::nullopt;  // embedded JPEG or PNG
  if (runLength && topDown) return std::nullopt;      // the format has no top-down run-length rows

  std::uint64_t pos = info + headerSize;
  if (compression == kBitFields) pos += 12;
  std::uint64_t entries = colorsUsed;
  if (bpp <= 8) {
    const std::uint32_t full = 1u << bpp;
    if (entries == 0) entries = full;
    if (entries > full) return std::nullopt;
  }
  pos += entries * entrySize;  // deeper pictures may carry an optional table, skipped
  if (pos > size) return std::nullopt;

  std::uint64_t rows = pos;
  if (form.hasFileHeader) {
    rows = U32(data + 10);
    if (rows < pos || rows > size) return std::nullopt;
  }
  if (!runLength) {
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bpp + 31) / 32 * 4;
    if (stride * static_cast<std::uint64_t>(height) > size - rows) return std::nullopt;
  }
  form.pixelOffset = static_cast<std::uint32_t>(form.hasFileHeader ? rows : rows + kFileHeaderSize);
  form.width = static_cast<int>(width);
  form.height = static_cast<int>(height);
  return form;
}

SDL_Surface* ReadWithSdl(const std::uint8_t* data, std::size_t size) {
  if (size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!source) return nullptr;
  SDL_Surface* read = SDL_LoadBMP_RW(source, 1);
  if (!read) return nullptr;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(read);
  return rgb;
}

}  // namespace

bool WBitmap::CreateFromPacked(const WBuffer& bytes) {
  Recreated();
  std::vector<WPixel>& pixels = Fresh();
  width_ = height_ = 0;
  const std::optional<PackedForm> form = CheckPackedForm(bytes);
  if (!form) return false;

  SDL_Surface* surface = nullptr;
  if (form->hasFileHeader) {
    surface = ReadWithSdl(bytes.data(), bytes.size());
  } else {
    // SDL reads files only: the file header a packed bitmap lacks is put in front.
    WBuffer file;
    try {
      file.resize(kFileHeaderSize + bytes.size());
    } catch (const std::bad_alloc&) {
      return false;
    }
    file[0] = 'B';
    file[1] = 'M';
    Put32(&file[2], static_cast<std::uint32_t>(file.size()));
    Put32(&file[10], form->pixelOffset);
    std::memcpy(file.data() + kFileHeaderSize, bytes.data(), bytes.size());
    surface = ReadWithSdl(file.data(), file.size());
  }
  if (!surface) return false;

  bool made = false;
  if (surface->w == form->width && surface->h == form->height && SDL_LockSurface(surface) == 0) {
    try {
      pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
      for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        WPixel* out = pixels.data() + static_cast<std::size_t>(y) * surface->w;
        for (int x = 0; x < surface->w; ++x) out[x] = row[x] & 0x00FFFFFFu;
      }
      width_ = surface->w;
      height_ = surface->h;
      made = true;
    } catch (const std::bad_alloc&) {
      pixels.clear();
    }
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
  return made;
}
