#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "suite/numerics/KRD_math2.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/numerics/linalg_support.h"

namespace {

// The factors of A: U (in place of A's copy), V and W; True when the decomposition succeeded.
struct TFactors {
  TMatrix U{nullptr}, V{nullptr};
  TVector W{nullptr};
  bool ok = false;
  explicit TFactors(const TMatrix& A) {
    U.Clone(&A);
    V.Resize(A.NrOfColumns(), A.NrOfColumns());
    W.Resize(A.NrOfColumns());
    ok = SVDecomposition(&U, &V, &W);
  }
};

// The design matrix of the polynomial c1 + c2 x + ... (Degree + 1 columns) at the points Xs, and its values.
void PolynomialDesign(const std::vector<double>& Xs, const std::vector<double>& Coeffs, TMatrix& A, TVector& y) {
  const auto m = static_cast<Integer>(Xs.size());
  const auto n = static_cast<Integer>(Coeffs.size());
  A.Resize(n, m);
  y.Resize(m);
  for (Integer r = 1; r <= m; ++r) {
    double p = 1, v = 0;
    for (Integer c = 1; c <= n; ++c) {
      A.SetVal(c, r, p);
      v += Coeffs[c - 1] * p;
      p *= Xs[r - 1];
    }
    y.SetVal(r, v);
  }
}

TEST(SVDecomposition, FactorsReconstructTheMatrixWithOrthonormalColumns) {
  TMatrix tall(nullptr), wide(nullptr), rankOne(nullptr);
  SetRows<TMatrix, double>(tall, {{2, -1, 0.5}, {1, 3, -2}, {0, 1, 4}, {-3, 2, 1}, {1, 1, 1}});
  SetRows<TMatrix, double>(wide, {{1, 2, 0, -1, 3}, {0, 1, 5, 2, -2}, {4, 0, 1, 1, 1}});
  SetRows<TMatrix, double>(rankOne, {{1, 2}, {2, 4}, {-1, -2}});
  for (const TMatrix* A : {&tall, &wide, &rankOne}) {
    SCOPED_TRACE(A->NrOfRows());
    TFactors f(*A);
    ASSERT_TRUE(f.ok);
    const Integer m = A->NrOfRows(), n = A->NrOfColumns();
    for (Integer j = 1; j <= n; ++j) EXPECT_GE(f.W.GetVal(j), 0);
    for (Integer r = 1; r <= m; ++r)
      for (Integer c = 1; c <= n; ++c) {
        double s = 0;
        for (Integer k = 1; k <= n; ++k) s += f.U.GetVal(k, r) * f.W.GetVal(k) * f.V.GetVal(k, c);
        EXPECT_NEAR(s, A->GetVal(c, r), 1e-12) << r << "," << c;
      }
    // V is orthogonal; the columns of U that belong to a non-zero value are orthonormal (with fewer rows than
    // columns, U has only m of its n rows).
    for (Integer i = 1; i <= n; ++i)
      for (Integer j = 1; j <= n; ++j) {
        double vv = 0, uu = 0;
        for (Integer k = 1; k <= n; ++k) vv += f.V.GetVal(i, k) * f.V.GetVal(j, k);
        for (Integer k = 1; k <= m; ++k) uu += f.U.GetVal(i, k) * f.U.GetVal(j, k);
        EXPECT_NEAR(vv, i == j ? 1 : 0, 1e-12);
        if (m >= n && f.W.GetVal(i) > 1e-9 && f.W.GetVal(j) > 1e-9) {
          EXPECT_NEAR(uu, i == j ? 1 : 0, 1e-12);
        }
      }
  }
}

TEST(SVDecomposition, KnownSingularValues) {
  TMatrix A(nullptr);
  SetRows<TMatrix, double>(A, {{3, 0}, {4, 5}});
  TFactors f(A);
  ASSERT_TRUE(f.ok);
  std::vector<double> w{f.W.GetVal(1), f.W.GetVal(2)};
  std::sort(w.begin(), w.end());
  EXPECT_NEAR(w[0], std::sqrt(5.0), 1e-13);
  EXPECT_NEAR(w[1], std::sqrt(45.0), 1e-13);
}

TEST(SVDecomposition, NonFiniteCellsReportFailure) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    TMatrix A(nullptr);
    SetRows<TMatrix, double>(A, {{1, 2}, {bad, 4}, {5, 6}});
    EXPECT_FALSE(TFactors(A).ok);
  }
}

TEST(SVDLeastSquares, RecoversCoefficientsAndTheirStandardErrors) {
  const std::vector<double> xs{-2, -1, 0, 0.5, 1, 2, 3};
  TMatrix A(nullptr), AtA(nullptr);
  TVector y(nullptr), coef(nullptr), err(nullptr);
  PolynomialDesign(xs, {2, 3, -0.5}, A, y);
  // The standard errors are the roots of the diagonal of (A^T A)^-1.
  ASSERT_TRUE(A.Square(&AtA, 1));
  ASSERT_TRUE(AtA.Invert());
  coef.Resize(3);
  err.Resize(3);
  bool nearSingular = true;
  ASSERT_TRUE(SVDLeastSquares(&A, &y, &coef, &err, nearSingular));
  EXPECT_FALSE(nearSingular);
  const double expected[] = {2, 3, -0.5};
  for (Integer j = 1; j <= 3; ++j) {
    EXPECT_NEAR(coef.GetVal(j), expected[j - 1], 1e-12);
    EXPECT_NEAR(err.GetVal(j), std::sqrt(AtA.GetVal(j, j)), 1e-12);
  }
}

TEST(SVDLeastSquares, DependentColumnsGiveTheMinimumNormSolution) {
  TMatrix A(nullptr);
  TVector y(nullptr), coef(nullptr), shortCoef(nullptr);
  // Columns 1, x, x: y = 1 + 4 x splits the slope evenly between the two equal columns.
  SetRows<TMatrix, double>(A, {{1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 3}});
  y.Resize(4);
  for (Integer r = 1; r <= 4; ++r) y.SetVal(r, 1 + 4.0 * (r - 1));
  coef.Resize(3);
  bool nearSingular = false;
  ASSERT_TRUE(SVDLeastSquares(&A, &y, &coef, nullptr, nearSingular));
  EXPECT_TRUE(nearSingular);
  EXPECT_NEAR(coef.GetVal(1), 1, 1e-12);
  EXPECT_NEAR(coef.GetVal(2), 2, 1e-12);
  EXPECT_NEAR(coef.GetVal(3), 2, 1e-12);
  // A result vector shorter than the columns receives only its own elements.
  SetRows<TMatrix, double>(A, {{1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 3}});
  ASSERT_TRUE(SVDLeastSquares(&A, &y, &shortCoef, nullptr, nearSingular));
  EXPECT_EQ(shortCoef.NrOfElem(), 1);
  EXPECT_NEAR(shortCoef.GetVal(1), 1, 1e-12);
}

TEST(SVDLeastSquares, ZeroAndEmptyDesigns) {
  TMatrix zero(nullptr), empty(nullptr);
  zero.Resize(3, 4);
  zero.Fill(0);
  empty.Resize(0, 4);
  TVector y(nullptr), coef(nullptr), err(nullptr);
  y.Resize(4);
  y.Fill(7);
  coef.Resize(3);
  coef.Fill(9);
  err.Resize(3);
  err.Fill(9);
  bool nearSingular = true;
  ASSERT_TRUE(SVDLeastSquares(&zero, &y, &coef, &err, nearSingular));
  EXPECT_FALSE(nearSingular);
  for (Integer j = 1; j <= 3; ++j) {
    EXPECT_EQ(coef.GetVal(j), 0);
    EXPECT_EQ(err.GetVal(j), 0);
  }
  coef.Fill(9);
  int writes = 0;
  coef.OnChange = [&](TObject*) { ++writes; };
  EXPECT_TRUE(SVDLeastSquares(&empty, &y, &coef, &err, nearSingular));
  EXPECT_EQ(writes, 0);
}

TEST(SVDLeastSquares, CountsFourStepsPerColumnAndStopsOnAbort) {
  const std::vector<double> xs{0, 1, 2, 3, 4};
  TMatrix A(nullptr);
  TVector y(nullptr), coef(nullptr), err(nullptr);
  coef.Resize(3);
  err.Resize(3);
  bool nearSingular = false;
  {
    ProgressProbe probe;
    PolynomialDesign(xs, {1, 1, 1}, A, y);
    ASSERT_TRUE(SVDLeastSquares(&A, &y, &coef, &err, nearSingular));
    EXPECT_EQ(ProgressProbe::Calls, 12);
  }
  // The flag set on a step stops the decomposition at that step; the results stay as they were.
  for (int abortAt : {1, 5, 12}) {
    SCOPED_TRACE(abortAt);
    ProgressProbe probe(abortAt);
    PolynomialDesign(xs, {1, 1, 1}, A, y);
    coef.Fill(-1);
    err.Fill(-1);
    EXPECT_FALSE(SVDLeastSquares(&A, &y, &coef, &err, nearSingular));
    EXPECT_EQ(ProgressProbe::Calls, abortAt);
    EXPECT_FALSE(nearSingular);
    for (Integer j = 1; j <= 3; ++j) {
      EXPECT_EQ(coef.GetVal(j), -1);
      EXPECT_EQ(err.GetVal(j), -1);
    }
  }
}

}  // namespace
