#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_sline.h"

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectError(const std::function<void()>& F, const std::string& Message) {
  try {
    F();
    ADD_FAILURE() << "no error, expected: " << Message;
  } catch (const EKRDSLineError& e) {
    EXPECT_EQ(e.Message(), Message);
  }
}

TEST(SLine, NewLineIsTheXAxis) {
  TSLine l(nullptr);
  EXPECT_EQ(l.ParA(), 0);
  EXPECT_EQ(l.ParB(), 1);
  EXPECT_EQ(l.ParC(), 0);
  EXPECT_FALSE(l.SubstituteInf());
  EXPECT_EQ(l.Slope(), 0);
  EXPECT_EQ(l.Intercept(), 0);
  EXPECT_EQ(l.Direction(), 0);
  EXPECT_EQ(l.CalcY(5), 0);
  ExpectError([&] { l.CalcX(0); }, "cannot calculate x");
  l.SetSubstituteInf(true);
  EXPECT_EQ(l.CalcX(0), 0);
  EXPECT_DOUBLE_EQ(l.CalcX(1), -1e100);
}

TEST(SLine, CoefficientWritersKeepAAndBFromBothBeingZero) {
  TSLine l(nullptr);
  ExpectError([&] { l.SetParB(0); }, "parameter A and B must not both be zero");
  EXPECT_EQ(l.ParB(), 1);
  l.SetParA(1);
  l.SetParB(0);
  ExpectError([&] { l.SetParA(0); }, "parameter A and B must not both be zero");
  EXPECT_EQ(l.ParA(), 1);
  // The vertical line x = 0.
  EXPECT_DOUBLE_EQ(l.Direction(), 3 * kPi / 2);
  ExpectError([&] { l.Slope(); }, "slope is infinite");
  ExpectError([&] { l.Intercept(); }, "cannot calculate intercept (line is parallel to y axis)");
  ExpectError([&] { l.CalcY(1); }, "cannot calculate y");
  double k = 7, d = 8;
  ExpectError([&] { l.CalcKDForm(k, d); }, "cannot convert to k-d-form if ParB is zero");
  EXPECT_EQ(k, 7);
  EXPECT_EQ(d, 8);
  l.SetSubstituteInf(true);
  EXPECT_EQ(l.CalcY(0), 0);
  static_assert(!std::is_base_of_v<EKRDError, EKRDSLineError>);
}

TEST(SLine, BuildersSetTheCoefficients) {
  TSLine l(nullptr);
  EXPECT_TRUE(l.LineFrom2Points(0, 0, 2, 2));
  EXPECT_EQ(l.ParA(), -2);
  EXPECT_EQ(l.ParB(), 2);
  EXPECT_EQ(l.ParC(), 0);
  EXPECT_EQ(l.Slope(), 1);
  EXPECT_EQ(l.Intercept(), 0);
  EXPECT_DOUBLE_EQ(l.Distance(0, 2), std::sqrt(2.0));
  EXPECT_FALSE(l.LineFrom2Points(3, 3, 3, 3));
  EXPECT_EQ(l.ParA(), -2);

  l.LineFromSlopeIcpt(2, 1);
  EXPECT_EQ(l.ParA(), 2);
  EXPECT_EQ(l.ParB(), -1);
  EXPECT_EQ(l.ParC(), 1);
  EXPECT_EQ(l.Slope(), 2);
  EXPECT_EQ(l.Intercept(), 1);
  EXPECT_EQ(l.CalcY(3), 7);
  EXPECT_DOUBLE_EQ(l.Direction(), std::atan(2.0) + kPi);
  double k = 0, d = 0;
  l.CalcKDForm(k, d);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(d, 1);

  l.LineThroughPoint(1, 1, kPi / 2);
  EXPECT_EQ(l.ParA(), -1);
  EXPECT_NE(l.ParB(), 0);
  EXPECT_GT(l.Slope(), 1e15) << "a nearly vertical line has a huge slope, not an error";
}

TEST(SLine, DirectionGivesBackTheAngleOfLineThroughPoint) {
  TSLine l(nullptr);
  for (double angle : {0.0, 0.3, kPi / 4, 2.0, kPi + 0.1, 4.5, 2 * kPi - 0.2}) {
    SCOPED_TRACE(angle);
    l.LineThroughPoint(3, -2, angle);
    EXPECT_NEAR(l.Direction(), angle, 1e-12);
    EXPECT_NEAR(l.Distance(3, -2), 0, 1e-12);
  }
}

TEST(SLine, IntersectionsAndAngles) {
  TSLine a(nullptr), b(nullptr);
  a.LineFromSlopeIcpt(1, 0);
  b.LineFromSlopeIcpt(-1, 2);
  double x = 9, y = 9;
  EXPECT_TRUE(a.InterSection(b, x, y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  b.LineFromSlopeIcpt(1, 5);
  x = y = 9;
  EXPECT_FALSE(a.InterSection(b, x, y));
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 9);

  TSLine axis(nullptr), vertical(nullptr);
  vertical.SetParA(1);
  vertical.SetParB(0);
  EXPECT_DOUBLE_EQ(axis.AngleBetweenLines(a), kPi / 4);
  EXPECT_EQ(axis.AngleBetweenLines(vertical), 1.5707963267948966);
  EXPECT_EQ(a.AngleBetweenLines(a), 0);
}

TEST(SLine, NormalAndParallelThroughAPointAlsoOnItself) {
  TSLine l(nullptr), n(nullptr);
  l.LineFromSlopeIcpt(1, 0);
  n.NormalLine(0, 0, l);
  EXPECT_DOUBLE_EQ(n.Slope(), -1);
  EXPECT_EQ(n.Intercept(), 0);
  l.NormalLine(0, 0, l);
  EXPECT_EQ(l.ParA(), n.ParA());
  EXPECT_EQ(l.ParB(), n.ParB());
  EXPECT_EQ(l.ParC(), n.ParC());
  l.ParallelLine(0, 3, l);
  EXPECT_DOUBLE_EQ(l.Slope(), -1);
  EXPECT_DOUBLE_EQ(l.Intercept(), 3);
}

struct ClipCase {
  const char* Name;
  double A, B, C;  // the line
  bool Result;
  double X1, Y1, X2, Y2;
};

TEST(SLine, ClipBoxToTheSquare0To10) {
  const ClipCase cases[] = {
      {"y = 0.5 x + 1", 0.5, -1, 1, true, 0, 1, 10, 6},
      {"y = 20", 0, 1, -20, false, 0, 0, 0, 0},
      {"y = 2 x through the corner (0, 0)", 2, -1, 0, true, 0, 0, 5, 10},
      {"the diagonal through two corners", 1, -1, 0, true, 0, 0, 10, 10},
      {"along the bottom edge", 0, 1, 0, true, 0, 0, 10, 0},
      {"vertical x = 4", 1, 0, -4, true, 4, 0, 4, 10},
      {"touching the corner (0, 10) only", 1, -1, 10, false, 0, 0, 0, 0},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSLine l(nullptr);
    l.SetParA(c.A);
    l.SetParB(c.B);
    l.SetParC(c.C);
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    EXPECT_EQ(l.ClipBox(0, 0, 10, 10, x1, y1, x2, y2), c.Result);
    EXPECT_FALSE(l.SubstituteInf()) << "restored";
    if (!c.Result) continue;
    EXPECT_NEAR(x1, c.X1, 1e-12);
    EXPECT_NEAR(y1, c.Y1, 1e-12);
    EXPECT_NEAR(x2, c.X2, 1e-12);
    EXPECT_NEAR(y2, c.Y2, 1e-12);
  }
}

TEST(SLine, ClipBoxWithBothCornersSwappedFindsNothing) {
  TSLine l(nullptr);
  l.LineFromSlopeIcpt(0.5, 1);
  double x1, y1, x2, y2;
  EXPECT_FALSE(l.ClipBox(10, 10, 0, 0, x1, y1, x2, y2));
}

TEST(SLine, IsAnOwnedComponent) {
  TComponent owner(nullptr);
  auto* l = new TSLine(&owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(l->Owner(), &owner);
}

}  // namespace
