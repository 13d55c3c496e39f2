#pragma once
// GameRandom: the one random source, a 32-bit linear congruential generator. These constants and
// the output shift are those of the original generator; recorded games and tests rely on the exact
// sequence, so they must never change.

#include <cstdint>

class GameRandom {
 public:
  void Seed(std::uint32_t seed) { seed_ = seed; }
  // The next value, 0 to 32767.
  int Next() {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 16) & 0x7FFF);
  }
  // One draw, taken modulo n.
  int Next(int n) { return Next() % n; }
  std::uint32_t State() const { return seed_; }

 private:
  std::uint32_t seed_ = 0;
};
