#include "tools/askimage/ask_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace askimage {
namespace {

constexpr int kHashBits = 16;
constexpr std::uint64_t kLiteralBits = 9;
constexpr std::uint64_t kCopyBits = 17;

std::uint32_t HashOfThree(const std::uint8_t* p) {
  const std::uint32_t key = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  return (key * 2654435761u) >> (32 - kHashBits);
}

// How many bytes from `current` equal those from `earlier`, at most `limit`. The caller keeps
// current + limit within the data; earlier lies before current, so it stays within too.
std::size_t CommonLength(const std::uint8_t* current, const std::uint8_t* earlier, std::size_t limit) {
  std::size_t k = 0;
  while (k + 8 <= limit) {
    std::uint64_t a, b;
    std::memcpy(&a, current + k, 8);
    std::memcpy(&b, earlier + k, 8);
    if (a != b) {
      if constexpr (std::endian::native == std::endian::little) {
        return k + static_cast<std::size_t>(std::countr_zero(a ^ b)) / 8;
      } else {
        return k + static_cast<std::size_t>(std::countl_zero(a ^ b)) / 8;
      }
    }
    k += 8;
  }
  while (k < limit && current[k] == earlier[k]) ++k;
  return k;
}

}  // namespace

std::vector<Match> FindLongestMatches(std::span<const std::uint8_t> data) {
  const std::size_t n = data.size();
  const std::uint8_t* bytes = data.data();
  std::vector<Match> matches(n);
  if (n <= kMinCopy) return matches;

  constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // n < 2^32, so no position has this value
  std::vector<std::uint32_t> root(std::size_t{1} << kHashBits, kNone);
  // Smaller and larger child of each position by its slot. Twice the window's slots, so that the
  // position 4096 back, still in reach, keeps its slot while the new one takes another.
  constexpr std::size_t kSlots = 2 * kWindow;
  std::vector<std::uint32_t> child(2 * kSlots, kNone);

  // Positions with a full 18-byte key go into the trees; the last ones, whose keys the end of the
  // data cuts short, are searched against every distance instead.
  const std::size_t treeEnd = n >= kMaxCopy ? n - kMaxCopy + 1 : 0;
  for (std::size_t i = 0; i < treeEnd; ++i) {
    const std::uint32_t hash = HashOfThree(bytes + i);
    std::uint32_t candidate = root[hash];
    root[hash] = static_cast<std::uint32_t>(i);
    std::uint32_t* smallerSlot = &child[2 * (i % kSlots)];
    std::uint32_t* largerSlot = &child[2 * (i % kSlots) + 1];
    std::size_t smallerLength = 0, largerLength = 0, best = 0, bestDistance = 0;
    // A walk meets each window position at most once; the bound only guards against a damaged
    // tree turning into an endless walk.
    for (std::size_t steps = 0;; ++steps) {
      if (candidate == kNone || candidate + kWindow < i || steps > kWindow) {
        *smallerSlot = *largerSlot = kNone;
        break;
      }
      std::uint32_t* pair = &child[2 * (candidate % kSlots)];
      const std::size_t known = std::min(smallerLength, largerLength);
      const std::size_t length = known + CommonLength(bytes + i + known, bytes + candidate + known, kMaxCopy - known);
      if (length > best) {
        best = length;
        bestDistance = i - candidate;
      }
      if (length == kMaxCopy) {
        // The same key: the new position takes the old one's place and children.
        *smallerSlot = pair[0];
        *largerSlot = pair[1];
        break;
      }
      if (bytes[candidate + length] < bytes[i + length]) {
        *smallerSlot = candidate;
        smallerSlot = &pair[1];
        candidate = *smallerSlot;
        smallerLength = length;
      } else {
        *largerSlot = candidate;
        largerSlot = &pair[0];
        candidate = *largerSlot;
        largerLength = length;
      }
    }
    if (i >= kMinCopy && best >= kMinCopy) {
      matches[i] = {static_cast<std::uint8_t>(best), static_cast<std::uint16_t>(bestDistance)};
    }
  }
  for (std::size_t i = std::max(treeEnd, kMinCopy); i + kMinCopy <= n; ++i) {
    const std::size_t limit = n - i;
    std::size_t best = 0, bestDistance = 0;
    for (std::size_t d = 1; d <= std::min(kWindow, i) && best < limit; ++d) {
      const std::size_t length = CommonLength(bytes + i, bytes + i - d, limit);
      if (length > best) {
        best = length;
        bestDistance = d;
      }
    }
    if (best >= kMinCopy) matches[i] = {static_cast<std::uint8_t>(best), static_cast<std::uint16_t>(bestDistance)};
  }
  return matches;
}

std::optional<std::vector<std::uint8_t>> Encode(std::span<const std::uint8_t> data, Parse parse) {
  const std::size_t n = data.size();
  if (n < kMinCopy || n > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  const std::vector<Match> matches = FindLongestMatches(data);

  // The length of the item chosen at each position; 1 is a literal.
  std::vector<std::uint8_t> chosen(n, 1);
  if (parse == Parse::kGreedy) {
    for (std::size_t i = kMinCopy; i < n; ++i) {
      if (matches[i].length >= kMinCopy) chosen[i] = matches[i].length;
    }
  } else {
    std::vector<std::uint64_t> rest(n + 1, 0);  // the fewest bits that code data[i..n)
    for (std::size_t i = n; i-- > kMinCopy;) {
      std::uint64_t best = kLiteralBits + rest[i + 1];
      std::uint8_t item = 1;
      for (std::size_t length = kMinCopy; length <= matches[i].length; ++length) {
        const std::uint64_t cost = kCopyBits + rest[i + length];
        if (cost < best) {
          best = cost;
          item = static_cast<std::uint8_t>(length);
        }
      }
      rest[i] = best;
      chosen[i] = item;
    }
  }

  std::vector<std::uint8_t> out;
  out.reserve(n / 2 + 16);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
  out.insert(out.end(), data.begin(), data.begin() + kMinCopy);
  std::size_t flagAt = 0;
  unsigned item = 0;
  for (std::size_t i = kMinCopy; i < n; ++item) {
    if (item % 8 == 0) {
      flagAt = out.size();
      out.push_back(0);
    }
    if (chosen[i] == 1) {
      out.push_back(data[i]);
      ++i;
      continue;
    }
    const std::size_t distance = matches[i].distance - 1u;
    const std::size_t length = chosen[i] - kMinCopy;
    out.push_back(static_cast<std::uint8_t>(distance & 0xFF));
    out.push_back(static_cast<std::uint8_t>(length << 4 | distance >> 8));
    out[flagAt] = static_cast<std::uint8_t>(out[flagAt] | 1u << (item % 8));
    i += chosen[i];
  }
  return out;
}

}  // namespace askimage
