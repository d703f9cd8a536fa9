#include <gtest/gtest.h>

#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/matrix/range.h"

namespace {

struct RangeCase {
  Integer Low, High, Count;
  Integer WantLow, WantHigh;
};

TEST(MatrixRange, MakeValidRangeFollowsTheConvention) {
  const RangeCase cases[] = {
      {0, 0, 3, 1, 3},   // whole dimension
      {0, 0, 0, 1, 0},   // whole of an empty dimension is empty
      {0, 2, 0, 0, 0},   // any other pair on an empty dimension
      {5, 7, 0, 0, 0},
      {0, 5, 3, 1, 3},   // low below 1, high beyond the count
      {7, 9, 3, 3, 3},   // both beyond: the last entry
      {5, 2, 3, 2, 3},   // reversed after clamping
      {3, 1, 5, 1, 3},   // reversed
      {-4, -1, 5, 1, 1}, // both below 1
      {2, 2, 5, 2, 2},
      {0, 1, 1, 1, 1},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Low << ", " << c.High << " on " << c.Count);
    Integer lo = c.Low, hi = c.High;
    detail::MakeValidRange(lo, hi, c.Count);
    EXPECT_EQ(lo, c.WantLow);
    EXPECT_EQ(hi, c.WantHigh);
  }
}

TEST(MatrixRange, EachClassValidatesAgainstItsOwnCounts) {
  auto whole = [](auto validate) {
    Integer lo = 0, hi = 0;
    validate(lo, hi);
    EXPECT_EQ(lo, 1);
    return hi;
  };
  TMatrix m(nullptr);
  m.Resize(2, 3);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { m.MakeValidColRange(l, h); }), 2);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { m.MakeValidRowRange(l, h); }), 3);

  TMat4D c(nullptr);
  c.Resize(2, 3, 4, 5);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { c.MakeValidColRange(l, h); }), 2);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { c.MakeValidRowRange(l, h); }), 3);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { c.MakeValidLayerRange(l, h); }), 4);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { c.MakeValidTSlotRange(l, h); }), 5);

  TMat3D d(nullptr);
  d.Resize(2, 3, 4);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { d.MakeValidColRange(l, h); }), 2);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { d.MakeValidRowRange(l, h); }), 3);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { d.MakeValidLayerRange(l, h); }), 4);

  TIntMatrix im(nullptr);
  im.Resize(2, 3);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { im.MakeValidColRange(l, h); }), 2);
  EXPECT_EQ(whole([&](Integer& l, Integer& h) { im.MakeValidRowRange(l, h); }), 3);
}

TEST(MatrixRange, SourceBoundsClampEachOnItsOwnWithoutWholeDimension) {
  Integer lo = 0, hi = 0;
  detail::ClampSourceRange(lo, hi, 4);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 1);
  lo = 9, hi = 2;
  detail::ClampSourceRange(lo, hi, 4);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 4);
  lo = 0, hi = 3;
  detail::ClampSourceRange(lo, hi, 0);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
}

}  // namespace
