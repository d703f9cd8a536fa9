#include <cmath>

#include <gtest/gtest.h>

#include "suite/numerics/KRD_matrix.h"
#include "tests/numerics/linalg_support.h"

namespace {

TEST(MatrixDistance, ModesBetweenTwoRows) {
  TMatrix m(nullptr);
  SetRows<TMatrix, double>(m, {{1, 2, 3}, {2, 0, 4}, {0, 0, 0}});
  struct {
    TDistMode mode;
    double rows12, rows33;
  } cases[] = {
      {dmJaccard, 14.0 / 20, 1},   {dmManhattan, 4, 0}, {dmEuclid, std::sqrt(6.0), 0},
      {dmEuclidSqr, 6, 0},         {dmDice, 28.0 / 34, 1}, {dmUserDef, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.mode));
    EXPECT_DOUBLE_EQ(m.DistanceOfObjects(k.mode, 1, 2), k.rows12);
    EXPECT_DOUBLE_EQ(m.DistanceOfObjects(k.mode, 3, 3), k.rows33);
  }
  // A row outside the matrix reads as zeros.
  EXPECT_DOUBLE_EQ(m.DistanceOfObjects(dmManhattan, 1, 9), 6);
  m.OnCalcDistance = [&](TObject* Sender, Integer Row1, Integer Row2, double& Distance) {
    EXPECT_EQ(Sender, &m);
    EXPECT_EQ(Distance, 0);
    Distance = Row1 * 10 + Row2;
  };
  EXPECT_EQ(m.DistanceOfObjects(dmUserDef, 2, 3), 23);
}

TEST(MatrixDistance, DistanceMatrixAndItsSizeErrors) {
  TMatrix m(nullptr), d(nullptr);
  SetRows<TMatrix, double>(m, {{0, 0}, {3, 4}, {6, 8}});
  d.Resize(3, 3);
  d.Fill(-1);
  ASSERT_EQ(m.CalcDistMat(dmEuclid, &d), 0);
  const double expected[3][3] = {{0, 5, 10}, {5, 0, 5}, {10, 5, 0}};
  for (Integer c = 1; c <= 3; ++c)
    for (Integer r = 1; r <= 3; ++r) EXPECT_DOUBLE_EQ(d.GetVal(c, r), expected[r - 1][c - 1]);
  // Into the matrix itself: every distance is taken from the original rows.
  TMatrix s(nullptr);
  SetRows<TMatrix, double>(s, {{0, 0, 0}, {3, 4, 0}, {6, 8, 0}});
  ASSERT_EQ(s.CalcDistMat(dmEuclid, &s), 0);
  for (Integer c = 1; c <= 3; ++c)
    for (Integer r = 1; r <= 3; ++r) EXPECT_DOUBLE_EQ(s.GetVal(c, r), expected[r - 1][c - 1]);
  struct {
    Integer cols, rows, expected;
  } sizes[] = {{3, 4, -1}, {4, 4, -2}, {4, 3, -2}, {2, 2, -2}};
  for (const auto& k : sizes) {
    SCOPED_TRACE(k.cols * 10 + k.rows);
    d.Resize(k.cols, k.rows);
    d.Fill(7);
    EXPECT_EQ(m.CalcDistMat(dmEuclid, &d), k.expected);
    EXPECT_EQ(d.GetVal(1, 1), 7);
  }
  EXPECT_EQ(m.CalcDistMat(dmEuclid, nullptr), -1);
}

}  // namespace
