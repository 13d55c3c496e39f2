// The title picture's compressed format, AskImage, through DecodeAskImage, and the image tool's
// writer. The first input byte chooses the check: even, the rest is a file to decode; odd, the rest
// is data to store and read back.
//
// Decoding, whatever the bytes: nothing or exactly N bytes (N from the file's first four bytes).
// A reader that follows the format of render/ask_image.h item by item, one byte at a time, says
// which: the file decodes exactly when that reader finds it well-formed, to the same bytes, and
// a file refused is refused for the same reason (the status the image tool reports).
//
// Storing: data of fewer than 3 bytes cannot be stored; any other is stored, and the file reads
// back as the data by both readers. It is the smallest file the format allows: its size is that of
// the cheapest parse over the copies available at each position, which are checked against a
// search of the whole window. (The greedy parse, a baseline only, is left to the tests: each parse
// costs the writer's fixed set-up of its search trees, most of this target's time.)

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "render/ask_image.h"
#include "tools/askimage/ask_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Reference {
  AskImageStatus status = AskImageStatus::kOk;
  Bytes decoded;  // when kOk, exactly N bytes
};

// The rules as written down, checked in the order the items come: the 7 bytes of N and the stored
// bytes; N of at least 3 (the stored bytes fit) and at most 9 bytes out per byte of items; then per
// item a literal (cut off by the end, or past N) or a copy (cut off, before the first byte, past
// N); after a group's item the file may end; at the end, exactly N bytes.
Reference ReferenceDecode(std::span<const std::uint8_t> in) {
  Reference r;
  const auto fail = [&r](AskImageStatus why) {
    r.status = why;
    r.decoded.clear();
    return r;
  };
  if (in.size() < 7) return fail(AskImageStatus::kStoredBytesCutOff);
  const std::uint64_t n = in[0] | in[1] << 8 | in[2] << 16 | std::uint64_t{in[3]} << 24;
  if (n == 0) return fail(AskImageStatus::kNoDecodedBytes);
  if (n < 3) return fail(AskImageStatus::kPastDecodedSize);
  if (n > 3 + 9 * std::uint64_t{in.size() - 7}) return fail(AskImageStatus::kShortOfDecodedSize);
  r.decoded.assign(in.begin() + 4, in.begin() + 7);
  std::size_t at = 7;
  while (at < in.size()) {
    const std::uint8_t flags = in[at++];
    for (int bit = 0; bit < 8; ++bit) {
      if (!(flags >> bit & 1)) {
        if (at == in.size()) return fail(AskImageStatus::kItemCutOff);
        if (r.decoded.size() == n) return fail(AskImageStatus::kPastDecodedSize);
        r.decoded.push_back(in[at++]);
      } else {
        if (in.size() - at < 2) return fail(AskImageStatus::kItemCutOff);
        const std::size_t distance = in[at] + 256 * (in[at + 1] & 0x0F) + 1;
        const std::size_t length = (in[at + 1] >> 4) + 3;
        at += 2;
        if (distance > r.decoded.size()) return fail(AskImageStatus::kCopyBeforeStart);
        if (r.decoded.size() + length > n) return fail(AskImageStatus::kPastDecodedSize);
        for (std::size_t i = 0; i < length; ++i) r.decoded.push_back(r.decoded[r.decoded.size() - distance]);
      }
      if (at == in.size()) break;
    }
  }
  if (r.decoded.size() != n) return fail(AskImageStatus::kShortOfDecodedSize);
  return r;
}

void CheckDecode(std::span<const std::uint8_t> file) {
  AskImageStatus status = AskImageStatus::kCannotOpen;
  const std::optional<WBuffer> got = DecodeAskImage(file.data(), file.size(), &status);
  const Reference want = ReferenceDecode(file);
  FUZZ_CHECK(status == want.status);
  FUZZ_CHECK(got.has_value() == (want.status == AskImageStatus::kOk));
  if (got) {
    const std::size_t n = file[0] | file[1] << 8 | file[2] << 16 | std::size_t{file[3]} << 24;
    FUZZ_CHECK(got->size() == n);
    FUZZ_CHECK(*got == want.decoded);
  }
}

// The longest copy at `p` by trying every distance of the window. Left out of the coverage
// hooks: the fuzzer learns nothing from this loop's comparisons, and they would cost most of its
// time.
__attribute__((no_sanitize("coverage"))) askimage::Match LongestCopy(std::span<const std::uint8_t> data, std::size_t p) {
  askimage::Match best;
  const std::size_t limit = std::min(askimage::kMaxCopy, data.size() - p);
  for (std::size_t d = 1; d <= std::min(p, askimage::kWindow); ++d) {
    std::size_t k = 0;
    while (k < limit && data[p + k] == data[p + k - d]) ++k;
    if (k > best.length) best = {static_cast<std::uint8_t>(k), static_cast<std::uint16_t>(d)};
    if (k == limit) break;
  }
  if (best.length < askimage::kMinCopy) best = {};
  return best;
}

void CheckMatches(std::span<const std::uint8_t> data, const std::vector<askimage::Match>& matches) {
  FUZZ_CHECK(matches.size() == data.size());
  for (std::size_t p = 0; p < data.size(); ++p) {
    const askimage::Match m = matches[p];
    if (p < 3 || m.length == 0) continue;
    // Whatever it claims is a copy the format can write, and one the data holds.
    FUZZ_CHECK(m.length >= askimage::kMinCopy && m.length <= askimage::kMaxCopy);
    FUZZ_CHECK(m.distance >= 1 && m.distance <= std::min(p, askimage::kWindow));
    FUZZ_CHECK(p + m.length <= data.size());
    for (std::size_t k = 0; k < m.length; ++k) FUZZ_CHECK(data[p + k] == data[p + k - m.distance]);
  }
  // That it is the longest: everywhere in small data, at spread-out positions in larger data (the
  // full search is quadratic), and at the last few, which the writer searches on their own.
  const std::size_t step = std::max<std::size_t>(1, data.size() / 32);
  for (std::size_t p = 3; p < data.size(); p += step) {
    FUZZ_CHECK(matches[p].length == LongestCopy(data, p).length);
  }
  for (std::size_t p = std::max<std::size_t>(3, data.size() - std::min(data.size(), askimage::kMaxCopy));
       p < data.size(); ++p) {
    FUZZ_CHECK(matches[p].length == LongestCopy(data, p).length);
  }
  for (std::size_t p = 0; p < std::min<std::size_t>(3, data.size()); ++p) FUZZ_CHECK(matches[p].length == 0);
}

// 7 bytes, then per item one flag bit and 8 bits (literal) or 16 (copy), rounded up to bytes: the
// cheapest parse, taking at each position a literal or a copy of any length available there.
std::size_t SmallestFileSize(std::span<const std::uint8_t> data, const std::vector<askimage::Match>& matches) {
  std::vector<std::uint64_t> bits(data.size() + 1, 0);
  for (std::size_t p = data.size(); p-- > 3;) {
    bits[p] = 9 + bits[p + 1];
    for (std::size_t length = askimage::kMinCopy; length <= matches[p].length; ++length) {
      bits[p] = std::min(bits[p], 17 + bits[p + length]);
    }
  }
  return 7 + static_cast<std::size_t>((bits[3] + 7) / 8);
}

void CheckStored(std::span<const std::uint8_t> data, const Bytes& file) {
  const Reference reference = ReferenceDecode(file);
  FUZZ_CHECK(reference.status == AskImageStatus::kOk);
  FUZZ_CHECK(std::equal(data.begin(), data.end(), reference.decoded.begin(), reference.decoded.end()));
  const std::optional<WBuffer> decoded = DecodeAskImage(file.data(), file.size());
  FUZZ_CHECK(decoded && std::equal(data.begin(), data.end(), decoded->begin(), decoded->end()));
}

void CheckRoundTrip(std::span<const std::uint8_t> data) {
  const std::optional<Bytes> optimal = askimage::Encode(data);
  FUZZ_CHECK(optimal.has_value() == (data.size() >= 3));
  if (!optimal) return;
  CheckStored(data, *optimal);

  const std::vector<askimage::Match> matches = askimage::FindLongestMatches(data);
  CheckMatches(data, matches);
  FUZZ_CHECK(optimal->size() == SmallestFileSize(data, matches));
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
