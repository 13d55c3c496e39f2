#pragma once
// The seven sprites of the game (icons 101-107) and the program icon (100), our own pixel art.

#include <array>

#include "platform/graphics/WCanvas.h"
#include "platform/graphics/WIcon.h"
#include "platform/graphics/WResource.h"

constexpr int kProgramIconId = 100;
constexpr int kShipIconId = 101;
constexpr int kFirstEnemyIconId = 102;  // enemy kind k is icon 102 + k

struct SpriteSet {
  WIcon ship;
  std::array<WIcon, 6> enemy;  // by EnemyKind
};

// The program's icon images by resource number (100-107), nullptr for any other number.
const WIconImage* SpriteImage(int id);

// Draws a sprite 32 x 32 with its top-left corner at (x, y), through its mask; pixels outside the
// frame are dropped and an empty sprite draws nothing.
void DrawSprite(WCanvas& canvas, const WIcon& sprite, int x, int y);
