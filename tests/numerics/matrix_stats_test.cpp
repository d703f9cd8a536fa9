#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"

namespace {

// A matrix of nc columns whose cells, column by column, are Values.
template <class M, class T>
void Fill(M& m, Integer nc, std::initializer_list<T> values) {
  const auto nr = static_cast<Integer>(values.size()) / nc;
  m.Resize(nc, nr);
  auto it = values.begin();
  for (Integer c = 1; c <= nc; ++c)
    for (Integer r = 1; r <= nr; ++r) m.SetVal(c, r, *it++);
}

TEST(MatrixStats, PercentileSelectsWithoutInterpolation) {
  TMatrix m(nullptr);
  Fill(m, 2, {40.0, 10.0, 30.0, 20.0});
  for (auto [prob, expected] :
       {std::pair{50.0, 30.0}, {62.5, 30.0}, {87.5, 40.0}, {100.0, 40.0}, {0.0, 10.0}, {-1.0, 10.0},
        {20.0, 20.0}, {70.0, 40.0}}) {  // ranks 0.8 and 2.8 round up
    SCOPED_TRACE(prob);
    EXPECT_EQ(m.Percentile(prob, 0, 0, 0, 0), expected);
    EXPECT_EQ(m.Percentile(prob, 0, 0, 0, 0, 0), expected);
    EXPECT_EQ(m.Percentile(prob, 0, 0, 0, 0, 4), expected);
    EXPECT_EQ(m.Percentile(prob, 0, 0, 0, 0, -3), expected);
  }
  EXPECT_EQ(m.Percentile(50, 1, 1, 1, 2), 40);  // column 1 only: 40, 10
}

TEST(MatrixStats, SampledPercentileDrawsFromTheRange) {
  TMatrix m(nullptr);
  m.Resize(20, 20);
  for (Integer c = 1; c <= 20; ++c)
    for (Integer r = 1; r <= 20; ++r) m.SetVal(c, r, c <= 10 ? 1.0 : 2.0);
  // Columns 11..20 hold 2 only.
  EXPECT_EQ(m.Percentile(0, 11, 1, 20, 20, 5), 2);
  const double p = m.Percentile(50, 0, 0, 0, 0, 50);
  EXPECT_TRUE(p == 1 || p == 2);
}

TEST(MatrixStats, MomentsAndMeansOfTheCells) {
  TMatrix m(nullptr);
  Fill(m, 2, {1.0, 2.0, 3.0, 10.0});
  double mean = 0, var = 0, s = 0, k = 0;
  m.MeanVar(0, 0, 0, 0, mean, var);
  EXPECT_DOUBLE_EQ(mean, 4);
  EXPECT_DOUBLE_EQ(var, 50.0 / 3);
  m.SkewKurtSample(0, 0, 0, 0, s, k);
  EXPECT_NEAR(s, 1.7636326148038879, 1e-12);
  EXPECT_NEAR(k, 3.228, 1e-12);
  // The matrices compute the moments for every count (the vectors stop below four).
  m.SkewKurt(1, 1, 2, 1, s, k);
  EXPECT_NE(k, 0);
  EXPECT_DOUBLE_EQ(m.Sum(0, 0, 0, 0), 16);
  EXPECT_DOUBLE_EQ(m.Trace(), 11);
  EXPECT_DOUBLE_EQ(m.GeometricMean(0, 0, 0, 0), std::pow(60.0, 0.25));
  EXPECT_DOUBLE_EQ(m.HarmonicMean(1, 1, 2, 1), 2 / (1 + 1 / 3.0));
  double q1 = 0, q2 = 0, q3 = 0;
  EXPECT_TRUE(m.Quartiles(0, 0, 0, 0, q1, q2, q3));
  EXPECT_DOUBLE_EQ(q1, 1.25);
  EXPECT_DOUBLE_EQ(q3, 8.25);
  double mn = 0, mx = 0;
  m.MinMax(2, 1, 2, 2, mn, mx);
  EXPECT_EQ(mn, 3);
  EXPECT_EQ(mx, 10);
  TMatrix big(nullptr);
  Fill(big, 1, {2e38, 3e38});
  big.MinMax(0, 0, 0, 0, mn, mx);
  EXPECT_EQ(mn, 1.7e38);
  m.SetName("mm");
  m.SetVal(1, 2, -1);
  try {
    m.GeometricMean(0, 0, 0, 0);
    FAIL();
  } catch (const EKRDMatrixError& e) {
    EXPECT_EQ(e.Message(), "Component \"mm\": negative argument passed to GeometricMean");
  }
  EXPECT_THROW(m.HarmonicMean(0, 0, 0, 0), EKRDMatrixError);
}

TEST(MatrixStats, MeanVecOfColumnsAndRows) {
  TMatrix m(nullptr);
  Fill(m, 3, {1.0, 3.0, 5.0, 7.0, 9.0, 11.0});
  TVector means(nullptr);
  m.MeanVec(dimX, &means);
  ASSERT_EQ(means.NrOfElem(), 3);
  EXPECT_EQ(means.GetVal(1), 2);
  EXPECT_EQ(means.GetVal(3), 10);
  m.MeanVec(dimY, &means);
  ASSERT_EQ(means.NrOfElem(), 2);
  EXPECT_EQ(means.GetVal(2), 7);
  m.MeanVec(dimL, &means);
  EXPECT_EQ(means.NrOfElem(), 2);
}

TEST(MatrixStats, MatrixWithoutCellsGivesEmptyResults) {
  TMatrix m(nullptr);
  m.Resize(0, 3);
  double mean = -1, var = -1, q1 = -1, q2 = -1, q3 = -1, mn = 0, mx = 0, s = -1, k = -1;
  m.MeanVar(0, 0, 0, 0, mean, var);
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(var, 1);
  m.MeanVar(1, 1, 1, 1, mean, var);
  EXPECT_EQ(mean, 0);
  EXPECT_FALSE(m.Quartiles(0, 0, 0, 0, q1, q2, q3));
  EXPECT_EQ(m.Percentile(50, 0, 0, 0, 0), 0);
  EXPECT_EQ(m.Percentile(50, 0, 0, 0, 0, 10), 0);
  EXPECT_EQ(m.GeometricMean(0, 0, 0, 0), 0);
  EXPECT_EQ(m.HarmonicMean(0, 0, 0, 0), 0);
  m.SkewKurtSample(0, 0, 0, 0, s, k);
  EXPECT_EQ(s + k, 0);
  m.MinMax(0, 0, 0, 0, mn, mx);
  EXPECT_EQ(mn, MaxReal);
  TVector means(nullptr);
  m.MeanVec(dimY, &means);
  EXPECT_EQ(means.NrOfElem(), 3);
  EXPECT_EQ(means.GetVal(1), 0);
}

TEST(MatrixStats, HistogramOverTheValidatedRange) {
  TMatrix m(nullptr);
  Fill(m, 2, {-1.0, 0.5, 9.5, 30.0});
  TIntVector h(nullptr);
  Integer under = 0, over = 0, maxCnt = 0;
  ASSERT_TRUE(m.Histogram(0, 0, 0, 0, 0, 10, 2, &h, under, over, maxCnt));
  EXPECT_EQ(h.NrOfElem(), 5);
  EXPECT_EQ(h.GetVal(1), 1);
  EXPECT_EQ(h.GetVal(5), 1);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
  EXPECT_FALSE(m.Histogram(0, 0, 0, 0, 0, 10, 0, &h, under, over, maxCnt));
}

TEST(IntMatrixStats, DenseFormLikeTheRealMatrix) {
  TIntMatrix m(nullptr);
  Fill(m, 2, {4, 1, 3, 2});
  Integer mn = 0, mx = 0;
  m.MinMax(0, 0, 0, 0, mn, mx);
  EXPECT_EQ(mn, 1);
  EXPECT_EQ(mx, 4);
  EXPECT_EQ(m.Trace(), 6);
  EXPECT_EQ(m.Percentile(50, 0, 0, 0, 0), 3);
  double q1 = 0, q2 = 0, q3 = 0;
  EXPECT_TRUE(m.Quartiles(0, 0, 0, 0, q1, q2, q3));
  EXPECT_EQ(q2, 2.5);
  Fill(m, 1, {INT_MAX, 1});
  EXPECT_EQ(m.Sum(0, 0, 0, 0), INT_MIN);
}

TEST(IntMatrixStats, SparseFormRules) {
  std::unique_ptr<TIntMatrix> m(TIntMatrix::CreateSparse(nullptr, 4));
  m->SetVal(1, 1, 5);
  m->SetVal(3, 3, 7);
  m->SetVal(2, 3, -2);  // counts 3 x 3; six cells not held
  Integer mn = 0, mx = 0;
  m->MinMax(0, 0, 0, 0, mn, mx);
  EXPECT_EQ(mn, -2);
  EXPECT_EQ(mx, 7);
  m->MinMax(1, 1, 1, 2, mn, mx);  // stored elements only: the 0 cell (1, 2) is not considered
  EXPECT_EQ(mn, 5);
  EXPECT_EQ(m->Sum(0, 0, 0, 0), 10);
  EXPECT_EQ(m->Trace(), 12);
  double mean = 0, var = 0;
  m->MeanVar(0, 0, 0, 0, mean, var);
  EXPECT_DOUBLE_EQ(mean, 10.0 / 9);
  double q1 = 1, q2 = 1, q3 = 1;
  EXPECT_FALSE(m->Quartiles(0, 0, 0, 0, q1, q2, q3));
  EXPECT_EQ(q1 + q2 + q3, 0);
  EXPECT_EQ(m->Percentile(50, 0, 0, 0, 0), 0);
  EXPECT_EQ(m->GeometricMean(0, 0, 0, 0), 0);
  TVector means(nullptr);
  m->MeanVec(dimX, &means);
  EXPECT_DOUBLE_EQ(means.GetVal(3), 7.0 / 3);
  m->SetVal(4, 1, 1);  // highest stored column 4, row 3
  EXPECT_EQ(m->Trace(), 0);
}

TEST(Mat3DStats, MinMaxAndPercentile) {
  TMat3D m(nullptr);
  m.Resize(2, 2, 3);
  for (Integer x = 1; x <= 2; ++x)
    for (Integer y = 1; y <= 2; ++y)
      for (Integer z = 1; z <= 3; ++z) m.SetVal(x, y, z, 100.0 * x + 10.0 * y + z);
  double mn = 0, mx = 0;
  m.MinMax(0, 0, 0, 0, 2, 3, mn, mx);
  EXPECT_EQ(mn, 112);
  EXPECT_EQ(mx, 223);
  EXPECT_EQ(m.Percentile(0, 2, 2, 0, 0, 0, 0), 211);
  EXPECT_EQ(m.Percentile(100, 0, 0, 0, 0, 0, 0), 223);
  EXPECT_EQ(m.Percentile(50, 0, 0, 0, 0, 0, 0), 211);  // k = 6 of 12
  EXPECT_EQ(m.Percentile(40, 0, 0, 0, 0, 0, 0), 123);  // k = 4.8 rounds to 5
  EXPECT_EQ(m.Percentile(50, 0, 0, 0, 0, 0, 0, 12), 211);
  const double sampled = m.Percentile(50, 1, 1, 1, 1, 0, 0, 2);
  EXPECT_TRUE(sampled >= 111 && sampled <= 113);
}

}  // namespace
