#include "render/ask_image.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kHeaderSize = 7;  // N and the three stored bytes
constexpr std::size_t kStoredBytes = 3;
constexpr std::size_t kMaxCopyLength = 18;
// A group of eight copies is 17 input bytes for 144 output bytes, the most any input can give.
constexpr std::uint64_t kMaxOutputPerInputByte = 9;

// One copy where at least kSlack bytes of output follow it: bytes past its length may be written
// too (later items write them again), so that every copy moves whole 8-byte pieces whatever its
// length. The result is that of copying one byte at a time, front to back.
constexpr std::size_t kSlack = 32 - 3;
inline void CopyWithSlack(std::uint8_t* out, std::size_t distance) {
  const std::uint8_t* from = out - distance;
  if (distance >= 8) {
    // Each piece reads only bytes already final, since they lie at least 8 back.
    std::memcpy(out, from, 8);
    std::memcpy(out + 8, from + 8, 8);
    std::memcpy(out + 16, from + 16, 8);
  } else if constexpr (std::endian::native == std::endian::little) {
    // A short distance repeats its few bytes: they are gathered into a word and stored at steps of
    // the largest multiple of the distance that fits in 8 bytes. (Reading the bytes just written
    // back as whole words would stall on every copy.)
    std::uint64_t pattern = 0;
    for (std::size_t k = 0; k < distance; ++k) pattern |= std::uint64_t{from[k]} << (8 * k);
    for (std::size_t shift = 8 * distance; shift < 64; shift *= 2) pattern |= pattern << shift;
    static constexpr std::uint8_t kStep[8] = {0, 8, 8, 6, 8, 5, 6, 7};
    const std::size_t step = kStep[distance];
    for (std::size_t k = 0; k < 4; ++k) std::memcpy(out + k * step, &pattern, 8);
  } else {
    for (std::size_t k = 0; k < kMaxCopyLength; ++k) out[k] = from[k];
  }
}

// Groups far from both ends run without per-item bounds: a group reads at most 17 bytes and
// writes at most 144, and the pieces below reach at most 8 and kSlack bytes further. Within such a
// group the literals up to the next copy move as one 8-byte piece, so the only branches left are
// one per copy. Near the ends every item is checked on its own.
AskImageStatus DecodeItems(const std::uint8_t* in, const std::uint8_t* end, std::uint8_t* begin,
                           std::uint8_t* out, std::uint8_t* outEnd) {
  constexpr std::ptrdiff_t kGroupInput = 17 + 8, kGroupOutput = 8 * kMaxCopyLength + kSlack;
  while (in < end) {
    if (end - in >= kGroupInput && outEnd - out >= kGroupOutput) {
      const unsigned copies = *in++ | 0x100u;  // a stop bit past the eighth item
      unsigned item = 0;
      for (;;) {
        const auto literals = static_cast<unsigned>(std::countr_zero(copies >> item));
        std::memcpy(out, in, 8);
        in += literals;
        out += literals;
        item += literals;
        if (item == 8) break;
        const std::size_t distance = in[0] + 256u * (in[1] & 0x0Fu) + 1;
        const std::size_t length = (in[1] >> 4) + 3u;
        in += 2;
        if (distance > static_cast<std::size_t>(out - begin)) return AskImageStatus::kCopyBeforeStart;
        CopyWithSlack(out, distance);
        out += length;
        ++item;
      }
      continue;  // 17 bytes were there: the end of the input can only come after the group
    }
    const unsigned flags = *in++;
    for (int j = 0; j < 8; ++j) {
      if ((flags >> j & 1u) == 0) {
        if (in == end) return AskImageStatus::kItemCutOff;
        if (out == outEnd) return AskImageStatus::kPastDecodedSize;
        *out++ = *in++;
      } else {
        if (end - in < 2) return AskImageStatus::kItemCutOff;
        const std::size_t distance = in[0] + 256u * (in[1] & 0x0Fu) + 1;
        const std::size_t length = (in[1] >> 4) + 3u;
        in += 2;
        if (distance > static_cast<std::size_t>(out - begin)) return AskImageStatus::kCopyBeforeStart;
        if (length > static_cast<std::size_t>(outEnd - out)) return AskImageStatus::kPastDecodedSize;
        const std::uint8_t* from = out - distance;
        for (std::size_t k = 0; k < length; ++k) out[k] = from[k];
        out += length;
      }
      if (in == end) break;
    }
  }
  return out == outEnd ? AskImageStatus::kOk : AskImageStatus::kShortOfDecodedSize;
}

std::optional<WBuffer> Fail(AskImageStatus* status, AskImageStatus why) {
  if (status) *status = why;
  return std::nullopt;
}

}  // namespace

const char* DescribeAskImageStatus(AskImageStatus status) {
  switch (status) {
    case AskImageStatus::kOk: return "decoded";
    case AskImageStatus::kCannotOpen: return "cannot be opened";
    case AskImageStatus::kCannotRead: return "cannot be read";
    case AskImageStatus::kOutOfMemory: return "does not fit in memory";
    case AskImageStatus::kNoDecodedBytes: return "holds a decoded size of 0";
    case AskImageStatus::kStoredBytesCutOff: return "is shorter than its 7-byte start";
    case AskImageStatus::kItemCutOff: return "is damaged: an item is cut off by the end of the file";
    case AskImageStatus::kCopyBeforeStart:
      return "is damaged: a copy reaches back before the first decoded byte";
    case AskImageStatus::kPastDecodedSize:
      return "is damaged: its items make more bytes than its decoded size";
    case AskImageStatus::kShortOfDecodedSize:
      return "is damaged: its items end before its decoded size is reached";
  }
  return "is not a readable AskImage file";
}

std::optional<WBuffer> DecodeAskImage(const std::uint8_t* data, std::size_t size,
                                      AskImageStatus* status) {
  if (size < kHeaderSize) return Fail(status, AskImageStatus::kStoredBytesCutOff);
  const std::uint32_t n = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                          std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24;
  if (n == 0) return Fail(status, AskImageStatus::kNoDecodedBytes);
  if (n < kStoredBytes) return Fail(status, AskImageStatus::kPastDecodedSize);
  if (n > kStoredBytes + kMaxOutputPerInputByte * (size - kHeaderSize)) {
    return Fail(status, AskImageStatus::kShortOfDecodedSize);
  }

  WBuffer out;
  try {
    out.resize(n);
  } catch (const std::bad_alloc&) {
    return Fail(status, AskImageStatus::kOutOfMemory);
  }
  std::memcpy(out.data(), data + 4, kStoredBytes);
  const AskImageStatus decoded = DecodeItems(data + kHeaderSize, data + size, out.data(),
                                             out.data() + kStoredBytes, out.data() + out.size());
  if (decoded != AskImageStatus::kOk) return Fail(status, decoded);
  if (status) *status = AskImageStatus::kOk;
  return out;
}

std::optional<WBuffer> LoadAskImage(const std::string& fileName, AskImageStatus* status) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) return Fail(status, AskImageStatus::kCannotOpen);
  // Read in pieces until the end, so that a file whose length the system reports wrongly (a
  // folder, a pipe) is read as it is rather than by its reported length.
  WBuffer input;
  bool failed = false;
  try {
    constexpr std::size_t kPiece = 1 << 16;
    for (;;) {
      const std::size_t had = input.size();
      input.resize(had + kPiece);
      const std::size_t got = std::fread(input.data() + had, 1, kPiece, file);
      input.resize(had + got);
      if (got < kPiece) break;
    }
    failed = std::ferror(file) != 0;
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    return Fail(status, AskImageStatus::kOutOfMemory);
  }
  std::fclose(file);
  if (failed) return Fail(status, AskImageStatus::kCannotRead);
  return DecodeAskImage(input.data(), input.size(), status);
}
