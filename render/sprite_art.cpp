// The icon pictures. Edit a grid in place; the checks at the end of this file reject a grid that
// the program could not draw. The character key is in sprite_art.h.

#include "render/sprite_art.h"

// clang-format off

// The creature, shared by the program icon and enemy kinds 0-3 and 5: knobbed antennae, a square
// head with slit eyes, arms from one shoulder line (the left hanging, the right raised), a toothed
// mouth under the shoulders and splayed legs.
constexpr SpriteGrid kCreatureGrid = {
    //                1111111111222222222233
    //      01234567890123456789012345678901
    /* 0*/ "................................",
    /* 1*/ "....BBB..................BBB....",
    /* 2*/ "....BBB..................BBB....",
    /* 3*/ "....BBB..................BBB....",
    /* 4*/ "......B..................B......",
    /* 5*/ ".......B................B.......",
    /* 6*/ ".......B................B.......",
    /* 7*/ "........B..............B........",
    /* 8*/ ".........B............B.........",
    /* 9*/ ".........BBBBBBBBBBBBBB.........",
    /*10*/ ".........BBBBBBBBBBBBBB....B.B..",
    /*11*/ ".........BBBBBBBBBBBBBB....BBB..",
    /*12*/ ".........BBBBBBBBBBBBBB......B..",
    /*13*/ ".........BBKKKKBBKKKKBB......B..",
    /*14*/ ".........BBBBBBBBBBBBBB......B..",
    /*15*/ ".........BBBBBBBBBBBBBB......B..",
    /*16*/ "...BBBBBBBBBBBBBBBBBBBBBBBBBBB..",
    /*17*/ "...B....BKWKWKWKWKWKKKKB........",
    /*18*/ "...B....BKWKWKWKWKWKKKKB........",
    /*19*/ "...B....BKWKWKWKWKWKKKKB........",
    /*20*/ "...B....BKKKKKKKKKKWWWKB........",
    /*21*/ "..BBB...BKKKKKKKKKKWWWKB........",
    /*22*/ "..B.B...BKKKKKKKKKKWWWKB........",
    /*23*/ "........BBBBBBBBBBBBBBBB........",
    /*24*/ "..........B..........B..........",
    /*25*/ ".........B............B.........",
    /*26*/ "........B..............B........",
    /*27*/ "......BB................BB......",
    /*28*/ "................................",
    /*29*/ "................................",
    /*30*/ "................................",
    /*31*/ "................................",
};

// The player's ship seen from above: a white disc with a dark rim ring, a light-grey inner ring
// and a small hatch at the inner ring's top.
constexpr SpriteGrid kShipGrid = {
    //                1111111111222222222233
    //      01234567890123456789012345678901
    /* 0*/ "............WWWWWWWW............",
    /* 1*/ ".........WWWWWWWWWWWWWW.........",
    /* 2*/ ".......WWWWKKKKKKKKKKWWWW.......",
    /* 3*/ "......WWWKKWWWWWWWWWWKKWWW......",
    /* 4*/ ".....WWKKWWWWWWWWWWWWWWKKWW.....",
    /* 5*/ "....WWKWWWWWWWWWWWWWWWWWWKWW....",
    /* 6*/ "...WWKWWWWWWLLLLLLLLWWWWWWKWW...",
    /* 7*/ "..WWKWWWWWLLLWWWWWWLLLWWWWWKWW..",
    /* 8*/ "..WWKWWWWLLWWWWWWWWWWLLWWWWKWW..",
    /* 9*/ ".WWKWWWWLLWWWWLLLLWWWWLLWWWWKWW.",
    /*10*/ ".WWKWWWLLWWWWWLWWLWWWWWLLWWWKWW.",
    /*11*/ ".WKWWWWLWWWWWWLWWLWWWWWWLWWWWKW.",
    /*12*/ "WWKWWWLLWWWWWWLLLLWWWWWWLLWWWKWW",
    /*13*/ "WWKWWWLWWWWWWWWWWWWWWWWWWLWWWKWW",
    /*14*/ "WWKWWWLWWWWWWWWWWWWWWWWWWLWWWKWW",
    /*15*/ "WWKWWWLWWWWWWWWWWWWWWWWWWLWWWKWW",
    /*16*/ "WWKWWWLWWWWWWWWWWWWWWWWWWLWWWKWW",
    /*17*/ "WWKWWWLWWWWWWWWWWWWWWWWWWLWWWKWW",
    /*18*/ "WWKWWWLWWWWWWWWWWWWWWWWWWLWWWKWW",
    /*19*/ "WWKWWWLLWWWWWWWWWWWWWWWWLLWWWKWW",
    /*20*/ ".WKWWWWLWWWWWWWWWWWWWWWWLWWWWKW.",
    /*21*/ ".WWKWWWLLWWWWWWWWWWWWWWLLWWWKWW.",
    /*22*/ ".WWKWWWWLLWWWWWWWWWWWWLLWWWWKWW.",
    /*23*/ "..WWKWWWWLLWWWWWWWWWWLLWWWWKWW..",
    /*24*/ "..WWKWWWWWLLLWWWWWWLLLWWWWWKWW..",
    /*25*/ "...WWKWWWWWWLLLLLLLLWWWWWWKWW...",
    /*26*/ "....WWKWWWWWWWWWWWWWWWWWWKWW....",
    /*27*/ ".....WWKKWWWWWWWWWWWWWWKKWW.....",
    /*28*/ "......WWWKKWWWWWWWWWWKKWWW......",
    /*29*/ ".......WWWWKKKKKKKKKKWWWW.......",
    /*30*/ ".........WWWWWWWWWWWWWW.........",
    /*31*/ "............WWWWWWWW............",
};

// Enemy kind 4: a shiny oval with a bar standing apart at its right.
constexpr SpriteGrid kKindFourGrid = {
    //                1111111111222222222233
    //      01234567890123456789012345678901
    /* 0*/ "................................",
    /* 1*/ "................................",
    /* 2*/ "................................",
    /* 3*/ "................................",
    /* 4*/ "................................",
    /* 5*/ "................................",
    /* 6*/ "................................",
    /* 7*/ "..........LLLLLLLL..............",
    /* 8*/ ".......LLLLLLLLLLLLLL...........",
    /* 9*/ ".....LLLLLLLLLLLLWWWLLL......LL.",
    /*10*/ "....LLLLLLLLLLLLLLLLWWLL....LLLL",
    /*11*/ "...LLLLLLLLLLLLLLLLLLLWLL...LLLL",
    /*12*/ "..LLLLLLLLLLLLLLLLLLLLLWLL..LLLL",
    /*13*/ "..LLLLLLLLLLLLLLLLLLLLLWLL..LLLL",
    /*14*/ ".LLLLLLLLLLLLLLLLLLLLLLLLLL.LLLL",
    /*15*/ ".LLLLLLLLLLLLLLLLLLLLLLLLLL.LLLL",
    /*16*/ ".LLLLLLLLLLLLLLLLLLLLLLLLLL.LLLL",
    /*17*/ ".LLLLLLLLLLLLLLLLLLLLLLLLLL.LLLL",
    /*18*/ ".LLLLLLLLLLLLLLLLLLLLLLLLLL.LLLL",
    /*19*/ "..LLLLLLLLLLLLLLLLLLLLLLLL..LLLL",
    /*20*/ "..LLLLLLLLLLLLLLLLLLLLLLLL..LLLL",
    /*21*/ "...LLLLLLLLLLLLLLLLLLLLLL...LLLL",
    /*22*/ "....LLLLLLLLLLLLLLLLLLLL....LLLL",
    /*23*/ ".....LLLLLLLLLLLLLLLLLL......LL.",
    /*24*/ ".......LLLLLLLLLLLLLL...........",
    /*25*/ "..........LLLLLLLL..............",
    /*26*/ "................................",
    /*27*/ "................................",
    /*28*/ "................................",
    /*29*/ "................................",
    /*30*/ "................................",
    /*31*/ "................................",
};
// clang-format on

static_assert(SpriteGridProblem(kCreatureGrid, true) == nullptr, "malformed creature grid");
static_assert(SpriteGridProblem(kShipGrid, false) == nullptr, "malformed ship grid");
static_assert(SpriteGridProblem(kKindFourGrid, false) == nullptr, "malformed kind-4 grid");
