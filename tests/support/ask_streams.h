#pragma once
// AskImage data written item by item, and a reference decoder that follows the format one byte
// at a time with no fast path, to hold the game's decoder against.

#include <cstdint>
#include <optional>
#include <vector>

namespace ask_streams {

using Bytes = std::vector<std::uint8_t>;

struct Item {
  bool copy = false;
  std::uint8_t literal = 0;
  int distance = 0, length = 0;  // copies: 1..4096, 3..18
};
inline Item Literal(std::uint8_t byte) { return {false, byte, 0, 0}; }
inline Item Copy(int distance, int length) { return {true, 0, distance, length}; }

// N, the three stored bytes, then the items in groups of eight. `unusedFlagBits` is ORed into the
// last flag byte's bits past its last item (which a reader must ignore).
inline Bytes Pack(std::uint32_t n, const std::uint8_t (&stored)[3], const std::vector<Item>& items,
                  std::uint8_t unusedFlagBits = 0) {
  Bytes out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  out.insert(out.end(), stored, stored + 3);
  std::size_t flagAt = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k % 8 == 0) {
      flagAt = out.size();
      out.push_back(0);
    }
    const Item& item = items[k];
    if (item.copy) {
      out[flagAt] = static_cast<std::uint8_t>(out[flagAt] | 1u << (k % 8));
      const int d = item.distance - 1, l = item.length - 3;
      out.push_back(static_cast<std::uint8_t>(d & 0xFF));
      out.push_back(static_cast<std::uint8_t>(l << 4 | d >> 8));
    } else {
      out.push_back(item.literal);
    }
  }
  if (!items.empty() && items.size() % 8 != 0) {
    const unsigned used = (1u << (items.size() % 8)) - 1;
    out[flagAt] = static_cast<std::uint8_t>(out[flagAt] | (unusedFlagBits & ~used));
  }
  return out;
}

// The format read literally: every copy one byte at a time, every bound checked; nothing for a
// file the game must treat as unreadable.
inline std::optional<Bytes> ReferenceDecode(const Bytes& file) {
  if (file.size() < 7) return std::nullopt;
  const std::uint32_t n = file[0] | file[1] << 8 | file[2] << 16 | static_cast<std::uint32_t>(file[3]) << 24;
  if (n < 3 || n > 3 + 9 * (file.size() - 7)) return std::nullopt;
  Bytes out(file.begin() + 4, file.begin() + 7);
  std::size_t in = 7;
  while (in < file.size()) {
    const unsigned flags = file[in++];
    for (int j = 0; j < 8; ++j) {
      if ((flags >> j & 1) == 0) {
        if (in >= file.size() || out.size() >= n) return std::nullopt;
        out.push_back(file[in++]);
      } else {
        if (in + 2 > file.size()) return std::nullopt;
        const std::size_t d = file[in] + 256u * (file[in + 1] & 0x0F) + 1, l = (file[in + 1] >> 4) + 3u;
        in += 2;
        if (d > out.size() || out.size() + l > n) return std::nullopt;
        for (std::size_t k = 0; k < l; ++k) out.push_back(out[out.size() - d]);
      }
      if (in == file.size()) break;
    }
  }
  if (out.size() != n) return std::nullopt;
  return out;
}

}  // namespace ask_streams
