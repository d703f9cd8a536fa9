#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "suite/numerics/KRD_matrix.h"
#include "tests/numerics/change_counter.h"
#include "tests/numerics/linalg_support.h"

namespace {

using TRows = std::vector<std::vector<double>>;

void Load(TMatrix& m, const TRows& rows) {
  const auto nr = static_cast<Integer>(rows.size());
  m.Resize(nr == 0 ? 0 : static_cast<Integer>(rows[0].size()), nr);
  for (Integer r = 1; r <= nr; ++r)
    for (Integer c = 1; c <= m.NrOfColumns(); ++c) m.SetVal(c, r, rows[r - 1][c - 1]);
}

// The determinant by expansion along the first row.
double Expansion(const TRows& a) {
  const std::size_t n = a.size();
  if (n == 1) return a[0][0];
  double det = 0;
  for (std::size_t c = 0; c < n; ++c) {
    TRows minor;
    for (std::size_t r = 1; r < n; ++r) {
      std::vector<double> row;
      for (std::size_t k = 0; k < n; ++k)
        if (k != c) row.push_back(a[r][k]);
      minor.push_back(row);
    }
    det += (c % 2 == 0 ? 1 : -1) * a[0][c] * Expansion(minor);
  }
  return det;
}

void ExpectCells(const TMatrix& m, const TRows& rows, double tol) {
  ASSERT_EQ(m.NrOfRows(), static_cast<Integer>(rows.size()));
  for (Integer r = 1; r <= m.NrOfRows(); ++r) {
    ASSERT_EQ(m.NrOfColumns(), static_cast<Integer>(rows[r - 1].size()));
    for (Integer c = 1; c <= m.NrOfColumns(); ++c)
      EXPECT_NEAR(m.GetVal(c, r), rows[r - 1][c - 1], tol) << "column " << c << ", row " << r;
  }
}

const std::vector<TRows> kSquares = {
    {{4}},
    {{0, 1}, {1, 0}},
    {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}},
    {{1e-3, 2, 3}, {4, 5, 6}, {7, 8, 10}},
    {{3, 1, 4, 1}, {5, 9, 2, 6}, {5, 3, 5, 8}, {9, 7, 9, 3}},
    {{1, 1.0 / 2, 1.0 / 3, 1.0 / 4}, {1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5}, {1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6},
     {1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7}},
};

TEST(MatrixLinalg, InverseTimesMatrixIsTheIdentity) {
  for (const TRows& rows : kSquares) {
    SCOPED_TRACE(rows.size());
    TMatrix a(nullptr), inv(nullptr), prod(nullptr);
    Load(a, rows);
    Load(inv, rows);
    ProgressProbe probe;
    ASSERT_TRUE(inv.Invert());
    EXPECT_EQ(ProgressProbe::Calls, 2 * static_cast<int>(rows.size()));
    ASSERT_TRUE(a.Multiply(&inv, &prod));
    const auto n = static_cast<Integer>(rows.size());
    for (Integer c = 1; c <= n; ++c)
      for (Integer r = 1; r <= n; ++r) EXPECT_NEAR(prod.GetVal(c, r), c == r ? 1 : 0, 1e-9);
  }
  TMatrix one(nullptr);
  Load(one, {{4}});
  one.Invert();
  EXPECT_EQ(one.GetVal(1, 1), 0.25);
}

TEST(MatrixLinalg, DeterminantMatchesTheExpansion) {
  for (const TRows& rows : kSquares) {
    SCOPED_TRACE(rows.size());
    TMatrix a(nullptr);
    Load(a, rows);
    const double expected = Expansion(rows);
    EXPECT_NEAR(a.Determinant(), expected, 1e-12 * std::max(1.0, std::fabs(expected)));
  }
  TMatrix a(nullptr);
  Load(a, {{0, 1}, {1, 0}});
  EXPECT_EQ(a.Determinant(), -1);
  for (const TRows& rows : {TRows{{1, 2}, {0, 0}}, TRows{{1, 2, 3}, {4, 5, 6}}, TRows{{1, 2}, {2, 4}}}) {
    Load(a, rows);
    EXPECT_EQ(a.Determinant(), 0);
  }
  // A product beyond the range of Double is an error, not an infinity.
  a.SetName("Big");
  Load(a, {{1e200, 0}, {0, 1e200}});
  try {
    a.Determinant();
    FAIL() << "no error";
  } catch (const EKRDMatrixError& e) {
    EXPECT_EQ(e.Message(), "Component \"Big\": determinant out of range");
  }
}

TEST(MatrixLinalg, LUFactorsMultiplyToTheRowPermutedMatrix) {
  const TRows rows = kSquares[4];
  TMatrix a(nullptr), L(nullptr), U(nullptr), LU(nullptr);
  Load(a, rows);
  ASSERT_TRUE(a.LUdecomposition(&L, &U));
  for (Integer c = 1; c <= 4; ++c)
    for (Integer r = 1; r <= 4; ++r) {
      if (r <= c) {
        EXPECT_EQ(L.GetVal(c, r), r == c ? 1 : 0);
      }
      if (r > c) {
        EXPECT_EQ(U.GetVal(c, r), 0);
      }
    }
  ASSERT_TRUE(L.Multiply(&U, &LU));
  // Every row of L U is a distinct row of the matrix.
  std::vector<bool> used(4, false);
  for (Integer r = 1; r <= 4; ++r) {
    int match = -1;
    for (int k = 0; k < 4; ++k) {
      bool same = !used[k];
      for (Integer c = 1; c <= 4 && same; ++c) same = std::fabs(LU.GetVal(c, r) - rows[k][c - 1]) < 1e-12;
      if (same) match = k;
    }
    ASSERT_NE(match, -1) << "row " << r;
    used[match] = true;
  }
}

TEST(MatrixLinalg, LUOfASingularMatrixLeavesLowerFactorZero) {
  TMatrix a(nullptr), L(nullptr), U(nullptr);
  for (const TRows& rows : {TRows{{1, 2}, {2, 4}}, TRows{{1, 2}, {0, 0}}}) {
    Load(a, rows);
    L.Resize(2, 2);
    L.Fill(5);
    EXPECT_FALSE(a.LUdecomposition(&L, &U));
    ExpectCells(L, {{0, 0}, {0, 0}}, 0);
  }
  EXPECT_FALSE(a.LUdecomposition(&L, &L));
  EXPECT_FALSE(a.LUdecomposition(nullptr, &U));
}

TEST(MatrixLinalg, CholeskyFactor) {
  TMatrix a(nullptr), L(nullptr);
  Load(a, {{4, 2}, {2, 3}});
  ASSERT_TRUE(a.CholeskyDecomp(&L));
  ExpectCells(L, {{2, 0}, {1, std::sqrt(2.0)}}, 1e-15);
  EXPECT_EQ(a.GetVal(2, 1), 1);
  // L L^T gives the matrix back.
  const TRows spd{{6, 3, 4}, {3, 6, 5}, {4, 5, 10}};
  TMatrix b(nullptr), LLt(nullptr);
  Load(b, spd);
  ASSERT_TRUE(b.CholeskyDecomp(&L));
  ASSERT_TRUE(L.MultiplyTransposed(&L, &LLt));
  ExpectCells(LLt, spd, 1e-12);
  // Not positive definite, or not a number on the diagonal: False, the factor untouched.
  for (const TRows& rows : {TRows{{-1, 0}, {0, 1}}, TRows{{1, 2}, {2, 1}},
                            TRows{{std::numeric_limits<double>::quiet_NaN(), 0}, {0, 1}}}) {
    Load(a, rows);
    L.Resize(1, 1);
    L.SetVal(1, 1, 7);
    EXPECT_FALSE(a.CholeskyDecomp(&L));
    EXPECT_EQ(L.NrOfColumns(), 1);
    EXPECT_EQ(L.GetVal(1, 1), 7);
  }
}

TEST(MatrixLinalg, InvertFailuresLeaveTheMatrixAsItWas) {
  TMatrix a(nullptr);
  ChangeCounter changes(a);
  // Empty or not square: no event.
  a.Resize(0, 0);
  changes.Take();
  EXPECT_FALSE(a.Invert());
  Load(a, {{1, 2, 3}, {4, 5, 6}});
  changes.Take();
  EXPECT_FALSE(a.Invert());
  EXPECT_EQ(changes.Take(), 0);
  // Singular, a zero row, a result beyond the range of Double: the event, the cells unchanged.
  for (const TRows& rows : {TRows{{1, 2}, {2, 4}}, TRows{{1, 2}, {0, 0}}, TRows{{1e-50, 1e250}, {0, 1e-50}}}) {
    Load(a, rows);
    changes.Take();
    EXPECT_FALSE(a.Invert());
    EXPECT_EQ(changes.Take(), 1);
    ExpectCells(a, rows, 0);
  }
}

TEST(MatrixLinalg, InvertStopsOnAbortAndPassesHookErrors) {
  const TRows rows = kSquares[2];
  TMatrix a(nullptr);
  for (int abortAt : {1, 3, 6}) {
    SCOPED_TRACE(abortAt);
    Load(a, rows);
    ProgressProbe probe(abortAt);
    EXPECT_FALSE(a.Invert());
    EXPECT_EQ(ProgressProbe::Calls, abortAt);
    ExpectCells(a, rows, 0);
  }
  // The flag already set stops the scaling before any step.
  {
    ProgressProbe probe;
    AbortComputation = true;
    EXPECT_FALSE(a.Invert());
    EXPECT_EQ(ProgressProbe::Calls, 0);
  }
  FeedbackHook = [](double) { throw std::runtime_error("hook"); };
  EXPECT_THROW(a.Invert(), std::runtime_error);
  FeedbackHook = nullptr;
  ExpectCells(a, rows, 0);
}

TEST(MatrixLinalg, SquareIsTheScaledCrossProduct) {
  TMatrix a(nullptr), res(nullptr);
  Load(a, {{1, 3}, {2, 4}});
  ChangeCounter changes(res);
  res.Resize(2, 2);
  changes.Take();
  ASSERT_TRUE(a.Square(&res, 1));
  ExpectCells(res, {{5, 11}, {11, 25}}, 0);
  EXPECT_EQ(changes.Take(), 0);
  ASSERT_TRUE(a.Square(&res, 2));
  ExpectCells(res, {{2.5, 5.5}, {5.5, 12.5}}, 0);
  // Into the matrix itself.
  ASSERT_TRUE(a.Square(&a, 1));
  ExpectCells(a, {{5, 11}, {11, 25}}, 0);
  // A divisor of 0 or nothing to write into: False, nothing changed.
  EXPECT_FALSE(a.Square(&res, 0));
  EXPECT_FALSE(a.Square(nullptr, 1));
  ExpectCells(res, {{2.5, 5.5}, {5.5, 12.5}}, 0);
}

TEST(MatrixLinalg, SquareTestsTheAbortFlagBeforeEachStep) {
  TMatrix a(nullptr), res(nullptr);
  Load(a, {{1, 2, 3}, {4, 5, 6}});
  ProgressProbe probe(1);
  EXPECT_FALSE(a.Square(&res, 1));
  EXPECT_EQ(ProgressProbe::Calls, 1);
  // Column 1 was written before the flag stopped column 2.
  EXPECT_EQ(res.GetVal(1, 1), 17);
  EXPECT_EQ(res.GetVal(3, 1), 27);
  EXPECT_EQ(res.GetVal(2, 2), 0);
}

TEST(MatrixLinalg, BalanceKeepsTheSpectrumAndEvensRowsAndColumns) {
  TMatrix a(nullptr);
  Load(a, {{1, 100, 10000}, {0.01, 2, 100}, {0.0001, 0.01, 3}});
  const double det = a.Determinant(), trace = a.Trace();
  ASSERT_TRUE(a.Balance());
  EXPECT_NEAR(a.Trace(), trace, 1e-12);
  EXPECT_NEAR(a.Determinant(), det, 1e-9 * std::fabs(det));
  for (Integer i = 1; i <= 3; ++i) {
    double r = 0, c = 0;
    for (Integer j = 1; j <= 3; ++j)
      if (j != i) {
        r += std::fabs(a.GetVal(j, i));
        c += std::fabs(a.GetVal(i, j));
      }
    EXPECT_NEAR(r / c, 1, 0.25) << i;
  }
  // Diagonal: one pass without change. A row without off-diagonal weight stays, no 0 / 0.
  for (const TRows& rows : {TRows{{2, 0}, {0, 3}}, TRows{{1, 0}, {5, 2}}}) {
    Load(a, rows);
    EXPECT_TRUE(a.Balance());
    ExpectCells(a, rows, 0);
  }
  Load(a, {{1, 2, 3}, {4, 5, 6}});
  EXPECT_FALSE(a.Balance());
}

TEST(MatrixLinalg, Norms) {
  TMatrix a(nullptr);
  Load(a, {{3, 0}, {-4, 5}});
  struct {
    TNormType nt;
    double expected;
  } cases[] = {{ntColwise, 7}, {ntRowwise, 9}, {ntFrobenius, std::sqrt(50.0)}, {ntSpectral, std::sqrt(45.0)}};
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.nt));
    EXPECT_NEAR(a.Norm(k.nt), k.expected, 1e-13);
  }
  a.Resize(0, 0);
  for (TNormType nt : {ntColwise, ntRowwise, ntFrobenius, ntSpectral}) EXPECT_EQ(a.Norm(nt), 0);
  Load(a, {{1, std::numeric_limits<double>::quiet_NaN()}, {0, 1}});
  try {
    a.Norm(ntSpectral);
    FAIL() << "no error";
  } catch (const EKRDMatrixError& e) {
    EXPECT_EQ(e.Message(), "near singular covariance matrix");
  }
}

}  // namespace
