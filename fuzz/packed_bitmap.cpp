// The bitmap built from packed BMP bytes (the decoded title picture). Whatever the bytes, it either
// gives nothing or a picture whose size is the one its headers state, within the allowed sides and
// pixel count, every pixel a plain 0x00RRGGBB value; bytes after the rows change nothing.

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/graphics/WBitmap.h"

namespace {

std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

bool SamePicture(const WBitmap& a, const WBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  const std::size_t count = static_cast<std::size_t>(a.Width()) * a.Height();
  for (std::size_t i = 0; i < count; ++i) {
    if (a.Pixels()[i] != b.Pixels()[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const WBuffer bytes(data, data + size);
  WBitmap bitmap;
  const bool ok = bitmap.CreateFromPacked(bytes);
  FUZZ_CHECK(ok == !bitmap.IsEmpty());
  if (!ok) {
    FUZZ_CHECK(bitmap.Width() == 0 && bitmap.Height() == 0);
    return 0;
  }

  const std::int64_t width = bitmap.Width(), height = bitmap.Height();
  FUZZ_CHECK(width >= 1 && width <= 32768 && height >= 1 && height <= 32768);
  FUZZ_CHECK(width * height <= (std::int64_t{1} << 25));
  for (std::int64_t i = 0; i < width * height; ++i) FUZZ_CHECK((bitmap.Pixels()[i] >> 24) == 0);

  // The size is the one the headers state: an information header of 40 bytes or a core header of
  // 12, right at the start or after a 14-byte file header that begins with "BM".
  const std::size_t info = size >= 2 && data[0] == 'B' && data[1] == 'M' ? 14 : 0;
  FUZZ_CHECK(size >= info + 12);
  const std::uint32_t headerSize = U32(data + info);
  if (headerSize == 40) {
    FUZZ_CHECK(size >= info + 40);
    const auto statedHeight = static_cast<std::int32_t>(U32(data + info + 8));
    FUZZ_CHECK(static_cast<std::int32_t>(U32(data + info + 4)) == width);
    FUZZ_CHECK(std::llabs(statedHeight) == height);
  } else {
    FUZZ_CHECK(headerSize == 12);
    FUZZ_CHECK(U16(data + info + 4) == width && U16(data + info + 6) == height);
  }

  WBuffer longer = bytes;
  longer.insert(longer.end(), {0xA5, 0x5A, 0xFF, 0x00});
  WBitmap again;
  FUZZ_CHECK(again.CreateFromPacked(longer));
  FUZZ_CHECK(SamePicture(bitmap, again));
  return 0;
}
