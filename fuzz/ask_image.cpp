// The title picture's compressed format, AskImage, through DecodeAskImage. Whatever the bytes, the
// result is nothing or exactly N bytes (N from the file's first four bytes); for a well-formed file
// those are the bytes the format defines, decoded here once more by a reader that follows it item
// by item. And any data of three bytes or more that EncodeAskImage stores decodes back to itself,
// by both readers.
//
// Written against the interface the title loader is to have (render/ask_image.h):
//   std::optional<std::vector<std::uint8_t>> DecodeAskImage(std::span<const std::uint8_t> file);
//   std::vector<std::uint8_t> EncodeAskImage(std::span<const std::uint8_t> data);
// The first input byte chooses the check: even, the input is a file to decode; odd, the rest is
// data to store and read back.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "render/ask_image.h"

namespace {

struct Reference {
  std::uint32_t size = 0;              // N
  std::vector<std::uint8_t> decoded;   // what the items produced, at most N bytes
  bool wellFormed = false;             // no damage, and exactly N bytes produced
};

// The format as written down: N, three stored bytes, then groups of a flag byte and up to eight
// items, a literal (bit 0) or a copy of 3 to 18 bytes from 1 to 4096 back (bit 1). Damage: a copy
// from before the first byte, an item beyond N bytes, an item cut off by the end.
std::optional<Reference> ReferenceDecode(std::span<const std::uint8_t> in) {
  if (in.size() < 7) return std::nullopt;
  Reference r;
  r.size = in[0] | (in[1] << 8) | (in[2] << 16) | (std::uint32_t{in[3]} << 24);
  if (r.size < 3) return std::nullopt;
  r.decoded.assign(in.begin() + 4, in.begin() + 7);
  std::size_t at = 7;
  while (at < in.size()) {
    const std::uint8_t flags = in[at++];
    for (int bit = 0; bit < 8 && at < in.size(); ++bit) {
      if (!(flags & (1 << bit))) {
        if (r.decoded.size() + 1 > r.size) return r;
        r.decoded.push_back(in[at++]);
        continue;
      }
      if (at + 2 > in.size()) return r;
      const std::size_t distance = in[at] + 256 * (in[at + 1] & 0x0F) + 1;
      const std::size_t length = (in[at + 1] >> 4) + 3;
      at += 2;
      if (distance > r.decoded.size() || r.decoded.size() + length > r.size) return r;
      for (std::size_t i = 0; i < length; ++i) r.decoded.push_back(r.decoded[r.decoded.size() - distance]);
    }
  }
  r.wellFormed = r.decoded.size() == r.size;
  return r;
}

void CheckDecode(std::span<const std::uint8_t> file) {
  const std::optional<std::vector<std::uint8_t>> got = DecodeAskImage(file);
  const std::optional<Reference> want = ReferenceDecode(file);
  if (!got) {
    FUZZ_CHECK(!want || !want->wellFormed);
    return;
  }
  FUZZ_CHECK(want.has_value());
  FUZZ_CHECK(got->size() == want->size);
  if (want->wellFormed) {
    FUZZ_CHECK(*got == want->decoded);
  } else {
    // A damaged file kept: what was decoded before the damage stands at the start.
    FUZZ_CHECK(std::equal(want->decoded.begin(), want->decoded.end(), got->begin()));
  }
}

void CheckRoundTrip(std::span<const std::uint8_t> data) {
  if (data.size() < 3) return;
  const std::vector<std::uint8_t> file = EncodeAskImage(data);
  const std::optional<Reference> reference = ReferenceDecode(file);
  FUZZ_CHECK(reference && reference->wellFormed);
  FUZZ_CHECK(std::equal(data.begin(), data.end(), reference->decoded.begin(), reference->decoded.end()));
  const std::optional<std::vector<std::uint8_t>> decoded = DecodeAskImage(file);
  FUZZ_CHECK(decoded && std::equal(data.begin(), data.end(), decoded->begin(), decoded->end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1) {
    CheckRoundTrip(rest);
  } else {
    CheckDecode(rest);
  }
  return 0;
}
