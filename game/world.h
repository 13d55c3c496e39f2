#pragma once
// The complete mutable state of one game and its encodings.

#include <array>
#include <cstdint>

// A playfield position in one 32-bit word: x in the low signed 16 bits, y in the high signed 16
// bits. Rules read each half sign-extended and write each half back as 16 bits, so a change to x
// never carries into y.
struct PackedPoint {
  std::uint32_t word = 0;

  constexpr PackedPoint() = default;
  constexpr PackedPoint(int x, int y) { Set(x, y); }

  constexpr int X() const { return static_cast<std::int16_t>(word & 0xFFFF); }
  constexpr int Y() const { return static_cast<std::int16_t>(word >> 16); }
  constexpr void SetX(int x) { word = (word & 0xFFFF0000u) | (static_cast<std::uint32_t>(x) & 0xFFFF); }
  constexpr void SetY(int y) { word = (word & 0x0000FFFFu) | (static_cast<std::uint32_t>(y) << 16); }
  constexpr void Set(int x, int y) { SetX(x); SetY(y); }
  friend constexpr bool operator==(PackedPoint, PackedPoint) = default;
};

// An enemy's state byte: EnemyKind in bits 0-4, EnemyPhase in bits 5-7 (state = phase x 32 + kind).
// Phase 0 is a free slot, 1 alive, 2-7 exploding.
constexpr int EnemyKind(std::uint8_t state) { return state & 31; }
constexpr int EnemyPhase(std::uint8_t state) { return state >> 5; }
constexpr std::uint8_t EnemyState(int phase, int kind) {
  return static_cast<std::uint8_t>(phase * 32 + kind);
}

constexpr int kShotCount = 10;
constexpr int kEnemyCount = 20;
constexpr int kStarCount = 20;

// HeldKeys, in this order; nonzero while the key bound to the action is down.
enum HeldKey { kHeldUp, kHeldDown, kHeldLeft, kHeldRight, kHeldShot, kHeldKeyCount };

// The tables are parallel arrays, flags or states in one and positions in the other, processed in
// ascending index order: that order is part of the rules.
struct GameWorld {
  std::array<std::uint8_t, kHeldKeyCount> HeldKeys{};
  std::uint32_t score = 0;
  PackedPoint player;
  std::uint8_t DeathCounter = 0;  // 0 while the ship lives, 1-255 while its explosion runs

  std::array<std::uint8_t, kShotCount> shotActive{};
  std::array<PackedPoint, kShotCount> shotPos{};  // upper end of the shot's 16-pixel line

  std::array<std::uint8_t, kEnemyCount> enemyState{};
  std::array<PackedPoint, kEnemyCount> enemyPos{};  // centre of the sprite or explosion

  std::array<PackedPoint, kStarCount> starPos{};  // top-left corner of the star's square
};

struct GameOptions {
  std::uint8_t musicOn = 1;
  std::uint8_t soundEffectsOn = 1;
  std::uint8_t screenFlashOn = 1;
  std::uint8_t tickInterval = 10;  // milliseconds
};

// Virtual-key codes in the order of HeldKeys: up, down, left, right, shot.
struct KeyBindings {
  std::array<std::uint32_t, kHeldKeyCount> keys{38, 40, 37, 39, 90};
};
