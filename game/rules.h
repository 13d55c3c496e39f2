#pragma once
// Rules shared by the enemy pass and the ship's steps. Each lives here once so that the two sides
// of a collision cannot drift apart.

#include "game/world.h"

// b - n < a < b + n. Every hit test of the game has exclusive bounds; one helper keeps them alike.
constexpr bool StrictlyWithin(int a, int b, int n) { return b - n < a && a < b + n; }

// The full radius of an explosion of `kind`: what it reaches in its odd phases, and what an
// exploding slot reaches of the ship in every phase. Kinds without a radius of their own, also
// those no enemy has, take 16.
constexpr int FullRadius(int kind) { return kind == 4 ? 64 : kind == 5 ? 128 : 16; }

// Switches the living enemy in `slot` to the first exploding phase, its kind kept, for one point.
// A shot's hit and a chain explosion score alike; whether a sound goes with it is the caller's
// choice, since shots destroy silently.
inline void DestroyEnemy(GameWorld& world, int slot) {
  world.enemyState[slot] = EnemyState(2, EnemyKind(world.enemyState[slot]));
  ++world.score;
}
