#pragma once
// The AskImage writer (the format is described in render/ask_image.h).
//
// The file's size is 7 bytes, then one flag bit and 8 bits per literal, one flag bit and 16 bits
// per copy, rounded up to whole bytes at the end. So the optimal parse, the one that minimises
// 9 x literals + 17 x copies bits, gives the smallest file the format allows, to the byte.
//
// Parsing runs in two passes over the data:
//   1. For every position from 3 on, the longest copy available there: the longest prefix of the
//      bytes from that position (at most 18, never past the end) that also begins 1 to 4096 bytes
//      back, overlaps allowed. Every shorter length is available at the same distance, since a
//      prefix of a match is a match. The window's positions are kept in binary search trees
//      ordered by their next 18 bytes, one tree per hash of the first three, the newest position
//      at the root and every node newer than its children. Inserting a position walks from the
//      root exactly as a search for its bytes does, so it meets its neighbours in sorted order,
//      and the longest common prefix with any key in a search tree is found at one of them: the
//      walk gives the exact longest match, and it splits the tree around the new root as it goes.
//      Nodes older than the window hang below newer ones and are cut off where the walk meets
//      them; a key equal to the new one is replaced. Each position's walk starts from the work of
//      all the positions before it, and is about as deep as the tree, a few dozen nodes. The last
//      17 positions, whose keys the end cuts short, are compared against every distance.
//   2. Backwards from the end, the cheapest cost of coding the rest from each position: a literal
//      (9 bits) or a copy of any available length (17 bits), then the cheapest rest after it.
// The greedy parse, which takes the longest copy wherever there is one, is kept as the benchmark's
// baseline and for tests; the optimal parse is never larger.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace askimage {

constexpr std::size_t kWindow = 4096;
constexpr std::size_t kMinCopy = 3;
constexpr std::size_t kMaxCopy = 18;

// The longest copy available at a position: length 0 when no copy of 3 bytes or more is.
struct Match {
  std::uint8_t length = 0;
  std::uint16_t distance = 0;
};

// One entry per position of `data`; positions 0 to 2 (the stored bytes) get none.
std::vector<Match> FindLongestMatches(std::span<const std::uint8_t> data);

enum class Parse { kOptimal, kGreedy };

// The AskImage file of `data`; nothing when the data cannot be stored (shorter than 3 bytes, or
// longer than a 32-bit size). Throws std::bad_alloc when the work arrays do not fit in memory.
std::optional<std::vector<std::uint8_t>> Encode(std::span<const std::uint8_t> data,
                                                Parse parse = Parse::kOptimal);

}  // namespace askimage
