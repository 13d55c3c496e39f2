// Where the main window opens: a stored place within reach is kept to the pixel, one that no
// display shows any more is brought onto the nearest display.

#include <gtest/gtest.h>

#include <vector>

#include "app/window_placement.h"

namespace {

constexpr WRect kMain{0, 0, 1920, 1080};
constexpr WRect kRight{1920, 0, 1280, 1024};
constexpr WRect kLeft{-1280, 0, 1280, 1024};

struct PlacementCase {
  const char* name;
  int left, top;
  std::vector<WRect> displays;
  WindowPlacement want;
};

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, KeepsAReachablePlaceAndMovesAnUnreachableOne) {
  const PlacementCase& c = GetParam();
  // The main window's outer size, and the caption bar as the platform's non-client height.
  EXPECT_EQ(PlaceOnDisplays(WRect{c.left, c.top, 485, 665}, c.displays, 25), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    testing::Values(
        PlacementCase{"TheDefault", 200, 20, {kMain}, {200, 20}},
        PlacementCase{"PartlyOffTheRight", 1800, 100, {kMain}, {1800, 100}},
        PlacementCase{"PartlyOffTheLeft", -400, 300, {kMain}, {-400, 300}},
        PlacementCase{"CaptionJustOnTheTopRow", 200, -24, {kMain}, {200, -24}},
        PlacementCase{"BodyBelowTheTopEdgeCaptionAbove", 200, -30, {kMain}, {200, 0}},
        PlacementCase{"FarOffBelowRight", 3000, 2000, {kMain}, {1435, 415}},
        PlacementCase{"FarOffLeft", -5000, 500, {kMain}, {0, 415}},
        PlacementCase{"OnASecondDisplay", 2500, 100, {kMain, kRight}, {2500, 100}},
        PlacementCase{"SecondDisplayRemoved", 2500, 100, {kMain}, {1435, 100}},
        PlacementCase{"OffTheLeftDisplay", -2000, 50, {kMain, kLeft}, {-1280, 50}},
        PlacementCase{"NearestIsTheSecond", 2500, 1300, {kMain, kRight}, {2500, 359}},
        PlacementCase{"LargerThanTheDisplay", 1000, 1000, {WRect{0, 0, 400, 300}}, {0, 0}},
        PlacementCase{"TieGoesToTheEarlier", 500, 0,
                      {WRect{-600, 0, 100, 100}, WRect{1985, 0, 100, 100}}, {-600, 0}},
        PlacementCase{"NoDisplayKnown", 3000, 2000, {}, {3000, 2000}},
        PlacementCase{"DisplaysOfNoArea", 3000, 2000, {WRect{0, 0, 0, 1080}}, {3000, 2000}},
        PlacementCase{"ExtremePosition", -32768, 32767, {kMain}, {0, 415}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
