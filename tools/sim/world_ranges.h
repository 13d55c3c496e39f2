#pragma once
// The ranges that the game rules keep between ticks, for long runs to check after every one:
// the ship on the 16-pixel grid inside 0-480 x 0-640; a shot in flight at y 0 or more and at the x
// of a ship position plus 8; an enemy that is not free of a known kind inside 0-480 x 0-640; a star
// inside 0-479 x 0-640.

#include <string>

#include "game/world.h"

// The first range the world breaks ("player position", "shot 3", "enemy 12", "star 7"), or an
// empty string.
std::string BrokenRange(const GameWorld& world);
