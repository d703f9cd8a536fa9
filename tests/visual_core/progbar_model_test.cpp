#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_krdcolors.h"
#include "suite/visual/KRD_ProgBar.h"

namespace {

using namespace detail;

TEST(ProgBarModel, BarLengthScalesTheValueOntoTheTrack) {
  struct Case {
    double value, min, max;
    Integer extent;
    Int64 expected;
  };
  const Case cases[] = {
      {10, 0, 100, 292, 29},          // default bar: 29.2
      {0, 0, 100, 292, 0},            // Value = Min
      {100, 0, 100, 292, 292},        // Value = Max fills the track exactly
      {150, 0, 100, 292, 438},        // beyond Max: not clamped
      {-50, 0, 100, 292, -146},       // below Min: negative
      {5, 0, 20, 10, 2},              // 2.5 rounds to the even neighbour
      {7.5, 0, 20, 10, 4},            // 3.75
      {15, 10, 20, 100, 50},          // Min other than 0
      {42, 7, 7, 100, 0},             // Max = Min: empty, no division by zero
      {1e9, 0, 100, 292, 2920000000}, // huge but exact
      {1e300, 0, 1e-300, 292, Int64{1} << 52},  // limited
      {-1e300, 0, 1, 292, -(Int64{1} << 52)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(BarLength(c.value, c.min, c.max, c.extent), c.expected);
  }
  EXPECT_THROW(BarLength(std::nan(""), 0, 100, 292), EInvalidOp);
}

TEST(ProgBarModel, BarRectGrowsFromTheTrackEdgeOfEachDirection) {
  struct Case {
    TDirection direction;
    Int64 length;
    TBarRect expected;
  };
  // 60 x 40 control, margins left 1, top 2, right 3, bottom 4: track (1, 2, 57, 36).
  const Case cases[] = {
      {dirRightward, 10, {1, 2, 11, 36}},  {dirLeftward, 10, {47, 2, 57, 36}},
      {dirDownward, 10, {1, 2, 57, 12}},   {dirUpward, 10, {1, 26, 57, 36}},
      {dirRightward, -5, {1, 2, -4, 36}},  {dirUpward, 0, {1, 36, 57, 36}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.length);
    const TBarLayout layout{60, 40, 1, 2, 3, 4, c.direction};
    const TBarRect r = BarRect(layout, c.length);
    EXPECT_EQ(r.Left, c.expected.Left);
    EXPECT_EQ(r.Top, c.expected.Top);
    EXPECT_EQ(r.Right, c.expected.Right);
    EXPECT_EQ(r.Bottom, c.expected.Bottom);
  }
  EXPECT_EQ(TrackExtent({60, 40, 1, 2, 3, 4, dirUpward}), 34);
  EXPECT_EQ(TrackExtent({60, 40, 1, 2, 3, 4, dirLeftward}), 56);
}

TEST(ProgBarModel, GradientIndexFollowsTheMapMode) {
  struct Case {
    TColorMapping mode;
    Int64 k, length;
    Integer full;
    Integer expected;
  };
  const Case cases[] = {
      {cgmCover, 0, 50, 100, 0},
      {cgmCover, 49, 50, 100, 501},     // half a track ends near the middle colour
      {cgmCover, 99, 100, 100, 1013},
      {cgmCover, 300, 400, 100, 1023},  // beyond the track: limited
      {cgmStretch, 0, 26, 52, 0},
      {cgmStretch, 25, 26, 52, 984},    // 983.65
      {cgmStretch, 1, 2, 100, 512},     // 511.5 rounds to even
      {cgmMove, 25, 26, 52, 1023},      // the tip is always the last colour
      {cgmMove, 0, 26, 52, 531},        // 0 - 492 + 1023
      {cgmMove, 0, 100, 50, 0},         // beyond the track the base falls below 0: limited
      {cgmCover, 0, 1, 0, 0},           // no track
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " k " << c.k << " len " << c.length);
    EXPECT_EQ(GradientIndex(c.mode, c.k, c.length, c.full), c.expected);
  }
}

TEST(ProgBarModel, OnlyTheGradientLinesInsideTheControlAreListed) {
  struct Case {
    TDirection direction;
    Int64 length;
    Int64 first, last;
  };
  // 100 x 50 control, margins 4: track (4, 4, 96, 46).
  const Case cases[] = {
      {dirRightward, 20, 0, 20},        {dirRightward, 1'000'000'000, 0, 96},
      {dirLeftward, 1'000'000'000, 0, 96}, {dirUpward, 1'000'000'000, 0, 46},
      {dirDownward, 1'000'000'000, 0, 46}, {dirRightward, 0, 0, 0},
      {dirRightward, -10, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.length);
    const TBarLayout layout{100, 50, 4, 4, 4, 4, c.direction};
    const TBarRect bar = BarRect(layout, c.length);
    const TLineRange r = VisibleGradientLines(layout, bar, c.length);
    if (c.last == 0) {
      EXPECT_LE(r.Last, r.First);
      continue;
    }
    EXPECT_EQ(r.First, c.first);
    EXPECT_EQ(r.Last, c.last);
    // The first and last listed lines lie on the control's pixels.
    const Int64 extent = (c.direction == dirUpward || c.direction == dirDownward) ? 50 : 100;
    for (Int64 k : {r.First, r.Last - 1}) {
      const Int64 p = GradientLinePosition(c.direction, bar, k);
      EXPECT_GE(p, 0);
      EXPECT_LT(p, extent);
    }
  }
}

TEST(ProgBarModel, GridLinesStartAtTheTrackEdgeAndStopAtTheBarsEnd) {
  struct Case {
    TDirection direction;
    TBarLayout layout;
    Int64 length;
    Integer dist;
    std::vector<Integer> expected;
  };
  const Case cases[] = {
      {dirRightward, {60, 20, 0, 4, 4, 4}, 28, 10, {0, 10, 20}},
      {dirRightward, {60, 20, 0, 4, 4, 4}, 30, 10, {0, 10, 20, 30}},  // a line on the bar's end
      {dirRightward, {60, 20, 0, 4, 4, 4}, 28, 1, {}},
      {dirRightward, {60, 20, 0, 4, 4, 4}, 1'000'000'000, 25, {0, 25, 50}},
      {dirRightward, {60, 20, -7, 4, 4, 4}, 40, 5, {3, 8, 13, 18, 23, 28, 33}},  // lines left of 0 skipped
      {dirLeftward, {60, 20, 4, 4, 4, 4}, 12, 5, {56, 51, 46}},  // from Width - MarginRight
      {dirUpward, {20, 40, 4, 4, 4, 4}, 9, 4, {35, 31, 27}},     // from Height - MarginBottom - 1
      {dirUpward, {20, 40, 4, 4, 4, -20}, 40, 10, {39, 29}},  // lines below the control skipped
      {dirDownward, {20, 40, 4, 4, 4, 4}, 9, 4, {4, 8, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.direction) << " len " << c.length << " dist " << c.dist);
    TBarLayout layout = c.layout;
    layout.Direction = c.direction;
    EXPECT_EQ(GridLinePositions(layout, BarRect(layout, c.length), c.dist), c.expected);
  }
}

TEST(ProgBarModel, InterpolationBlendsEachColourByteAndTruncates) {
  struct Case {
    TColor c1, c2;
    double t;
    TColor expected;
  };
  const Case cases[] = {
      {clBlue, clRed, 0, clBlue},
      {clBlue, clRed, 1, clRed},
      {clBlue, clRed, 0.5, 0x7F007F},   // 127.5 truncated on both ends
      {0x000000, 0x0A0A0A, 0.99, 0x090909},
      {clBlue, clRed, -1, clBlue},      // t clamped
      {clBlue, clRed, 2, clRed},
      {clBtnFace, clRed, 0, 0x00000F},  // raw bytes of a system colour, high byte dropped
      {clBtnFace, clRed, 0.5, 0x000087},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(InterpolateColor(c.c1, c.c2, c.t), c.expected);
  }
}

TEST(ProgBarModel, ValueTextExchangesTheTwoScientificForms) {
  struct Case {
    double value;
    Integer decimals;
    std::string expected;
  };
  const Case cases[] = {
      {10, 0, "10"},
      {2.5, 2, "2.50"},
      {10, -1, " 1.0E+01"},      // two-digit exponent
      {10, -2, " 1.0E+0001"},    // four-digit exponent
      {-3.5, 1, "-3.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ProgBarValueText(c.value, c.decimals), c.expected);
  }
}

TEST(ProgBarModel, TextStartPutsTheAlignedPointOnTheAnchor) {
  struct Case {
    TAlignment alignment;
    Integer angle;
    TPoint expected;
  };
  // A text of 21 x 13 pixels (hw 10, hh 6) anchored at (50, 40).
  const Case cases[] = {
      {taCenter, 0, {40, 34}},      {taLeftJustify, 0, {50, 34}},  {taRightJustify, 0, {30, 34}},
      {taCenter, 90, {44, 50}},     {taLeftJustify, 90, {44, 40}}, {taRightJustify, 90, {44, 60}},
      {taCenter, 180, {60, 46}},    {taCenter, 360, {40, 34}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.alignment) << " " << c.angle);
    EXPECT_EQ(ProgBarTextStart(c.alignment, 50, 40, 21, 13, c.angle), c.expected);
  }
}

}  // namespace
