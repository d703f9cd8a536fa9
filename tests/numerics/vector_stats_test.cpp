#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/support/vector_values.h"

namespace {

using testsupport::Set;

TEST(VectorStats, MinMaxKeepsFirstOccurrencesAndStartValues) {
  TVector v(nullptr);
  Set(v, {3.0, 1.0, 1.0, 5.0, 5.0});
  double mn = 0, mx = 0;
  Integer mnIx = -1, mxIx = -1;
  v.MinMax(0, 0, mn, mx, mnIx, mxIx);
  EXPECT_EQ(mn, 1);
  EXPECT_EQ(mnIx, 2);
  EXPECT_EQ(mx, 5);
  EXPECT_EQ(mxIx, 4);
  TIntVector iv(nullptr);
  Set(iv, {INT_MIN, INT_MIN});
  Integer imn = 0, imx = 0;
  iv.MinMax(0, 0, imn, imx, mnIx, mxIx);
  EXPECT_EQ(imn, INT_MIN);
  EXPECT_EQ(imx, -2147483647);
  EXPECT_EQ(mxIx, 0);
}

TEST(VectorStats, MeanVarianceAndMeans) {
  struct Case {
    std::vector<double> Values;
    double Mean, Variance;
  } cases[] = {{{1, 3}, 2, 1}, {{1, 3, 5}, 3, 4}, {{7}, 7, 1}, {{2, 4, 4, 4, 5, 5, 7, 9}, 5, 32.0 / 7}};
  for (const Case& c : cases) {
    TVector v(nullptr);
    v.Resize(static_cast<Integer>(c.Values.size()));
    for (std::size_t i = 0; i < c.Values.size(); ++i) v.SetVal(static_cast<Integer>(i + 1), c.Values[i]);
    double mean = 0, var = 0;
    v.MeanVar(0, 0, mean, var);
    SCOPED_TRACE(c.Values.size());
    EXPECT_DOUBLE_EQ(mean, c.Mean);
    EXPECT_DOUBLE_EQ(var, c.Variance);
  }
  TIntVector iv(nullptr);
  Set(iv, {50000, 50000, 50000});
  double mean = 0, var = -1;
  iv.MeanVar(0, 0, mean, var);
  EXPECT_EQ(var, 0);
  EXPECT_EQ(iv.Sum(0, 0), 150000);
  Set(iv, {INT_MAX, 1});
  EXPECT_EQ(iv.Sum(0, 0), INT_MIN);

  TVector v(nullptr);
  Set(v, {2.0, 8.0});
  EXPECT_DOUBLE_EQ(v.GeometricMean(0, 0), 4);
  Set(v, {2.0, 0.0, 8.0});
  EXPECT_EQ(v.GeometricMean(0, 0), 0);
  Set(v, {1.0, 2.0, 4.0});
  EXPECT_DOUBLE_EQ(v.HarmonicMean(0, 0), 3 / 1.75);
}

TEST(VectorStats, MeansRaiseOnBadValues) {
  TVector v(nullptr);
  v.SetName("vv");
  Set(v, {0.0, -1.0});
  try {
    v.GeometricMean(0, 0);
    FAIL();
  } catch (const EKRDVectorError& e) {
    EXPECT_EQ(e.Message(), "Component \"vv\": negative argument passed to GeometricMean");
  }
  Set(v, {1.0, 0.0});
  try {
    v.HarmonicMean(0, 0);
    FAIL();
  } catch (const EKRDVectorError& e) {
    EXPECT_EQ(e.Message(), "Component \"vv\": negative or zero argument passed to HarmonicMean");
  }
}

TEST(VectorStats, SkewnessAndKurtosis) {
  struct Case {
    std::vector<double> Values;
    bool Sample;
    double Skew, Kurt;
  } cases[] = {
      {{1, 2, 3}, false, 0, 0},
      {{1, 2, 3, 4}, false, 0, -2.0775},
      {{1, 2, 3, 4}, true, 0, -1.2},
      {{1, 2, 3, 10}, true, 1.7636326148038879, 3.228},
      {{5, 5, 5, 5}, false, 0, 0},
  };
  for (const Case& c : cases) {
    TVector v(nullptr);
    v.Resize(static_cast<Integer>(c.Values.size()));
    for (std::size_t i = 0; i < c.Values.size(); ++i) v.SetVal(static_cast<Integer>(i + 1), c.Values[i]);
    double s = -9, k = -9;
    if (c.Sample)
      v.SkewKurtSample(0, 0, s, k);
    else
      v.SkewKurt(0, 0, s, k);
    SCOPED_TRACE(testing::Message() << c.Values.back() << (c.Sample ? " sample" : ""));
    EXPECT_NEAR(s, c.Skew, 1e-12);
    EXPECT_NEAR(k, c.Kurt, 1e-12);
  }
}

TEST(VectorStats, ModeQuartilesAndPercentiles) {
  TIntVector iv(nullptr);
  Set(iv, {3, 1, 2, 3, 2});
  EXPECT_EQ(iv.Mode(0, 0), 2);
  Set(iv, {5, 4, 6});
  EXPECT_EQ(iv.Mode(0, 0), 4);
  Set(iv, {1, 7, 7, 2, 2, 2});
  EXPECT_EQ(iv.Mode(0, 0), 2);

  struct Q {
    std::vector<double> Values;
    double Q1, Q2, Q3;
  } quartiles[] = {
      {{2, 1}, 1, 1.5, 2}, {{1, 2, 3}, 1, 2, 3}, {{7, 6, 5, 4, 3, 2, 1}, 2, 4, 6}, {{4.5}, 4.5, 4.5, 4.5},
      {{1, 2, 3, 4}, 1.25, 2.5, 3.75},
  };
  for (const Q& c : quartiles) {
    TVector v(nullptr);
    v.Resize(static_cast<Integer>(c.Values.size()));
    for (std::size_t i = 0; i < c.Values.size(); ++i) v.SetVal(static_cast<Integer>(i + 1), c.Values[i]);
    double q1 = 0, q2 = 0, q3 = 0;
    SCOPED_TRACE(c.Values.size());
    EXPECT_TRUE(v.Quartiles(0, 0, q1, q2, q3));
    EXPECT_DOUBLE_EQ(q1, c.Q1);
    EXPECT_DOUBLE_EQ(q2, c.Q2);
    EXPECT_DOUBLE_EQ(q3, c.Q3);
  }

  TVector v(nullptr);
  Set(v, {40.0, 10.0, 30.0, 20.0});
  for (auto [prob, expected] : {std::pair{50.0, 25.0}, {0.0, 10.0}, {100.0, 40.0}, {150.0, 40.0}, {-5.0, 10.0},
                                {NAN, 10.0}, {90.0, 37.0}}) {
    SCOPED_TRACE(prob);
    EXPECT_DOUBLE_EQ(v.Percentile(prob, 0, 0), expected);
  }
  EXPECT_DOUBLE_EQ(v.Percentile(50, 2, 3), 20);
}

TEST(VectorStats, RealHistogramCountsEveryValueOfItsRange) {
  TVector v(nullptr);
  Set(v, {-1.0, 11.0, 3.5, 0.0, 9.99, 10.0, 10.5});
  TIntVector h(nullptr);
  Integer under = -1, over = -1, maxCnt = -1;
  ASSERT_TRUE(v.Histogram(1, 7, 0, 10, 1, &h, under, over, maxCnt));
  EXPECT_EQ(h.NrOfElem(), 10);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(h.GetVal(1), 1);
  EXPECT_EQ(h.GetVal(4), 1);
  EXPECT_EQ(h.GetVal(10), 3);  // 9.99, and 10 and 10.5 below LastBin + BinWidth
  EXPECT_EQ(maxCnt, 3);
  // Element numbers outside the vector count as 0; a reversed pair counts nothing.
  ASSERT_TRUE(v.Histogram(8, 9, 0, 10, 1, &h, under, over, maxCnt));
  EXPECT_EQ(h.GetVal(1), 2);
  ASSERT_TRUE(v.Histogram(7, 1, 0, 10, 1, &h, under, over, maxCnt));
  EXPECT_EQ(under + over + maxCnt, 0);
}

TEST(VectorStats, RealHistogramRefusesBadBinsWithoutTouchingAnything) {
  TVector v(nullptr);
  TIntVector h(nullptr);
  Set(h, {7, 7});
  struct Case {
    double First, Last, Width;
  } cases[] = {{0, 501, 1}, {0, 10, 0}, {0, 10, -1}, {5, 5, 1}, {0, 10, NAN}, {0, 1e300, 1e-300}, {0, 0.2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.First << " " << c.Last << " " << c.Width);
    Integer under = -1, over = -1, maxCnt = -1;
    EXPECT_FALSE(v.Histogram(1, 1, c.First, c.Last, c.Width, &h, under, over, maxCnt));
    EXPECT_EQ(h.NrOfElem(), 2);
    EXPECT_EQ(h.GetVal(1), 7);
    EXPECT_EQ(under, -1);
  }
}

TEST(VectorStats, IntegerHistogram) {
  TIntVector v(nullptr);
  v.SetName("hv");
  Set(v, {0, 9, 10, -1, 5, INT_MAX, INT_MIN});
  TIntVector h(nullptr);
  Integer under = 0, over = 0, maxCnt = 0;
  ASSERT_TRUE(v.Histogram(1, 7, 0, 9, 0, &h, under, over, maxCnt));
  EXPECT_EQ(h.NrOfElem(), 10);
  EXPECT_EQ(h.GetVal(1), 1);
  EXPECT_EQ(h.GetVal(10), 1);
  EXPECT_EQ(h.GetVal(6), 1);
  EXPECT_EQ(over, 2);
  EXPECT_EQ(under, 2);
  // Width 3 over 0..9: three bins; 9, 10 and 11 lie below LastBin + BinWidth and go to the last bin.
  Set(v, {9, 10, 11, 12});
  ASSERT_TRUE(v.Histogram(1, 4, 0, 9, 3, &h, under, over, maxCnt));
  EXPECT_EQ(h.NrOfElem(), 3);
  EXPECT_EQ(h.GetVal(3), 3);
  EXPECT_EQ(over, 1);
  for (auto [first, last] : {std::pair{0, 600}, {5, 4}, {INT_MIN, INT_MAX}}) {
    try {
      v.Histogram(1, 4, first, last, 1, &h, under, over, maxCnt);
      ADD_FAILURE() << first << " " << last;
    } catch (const EKRDVectorError& e) {
      EXPECT_EQ(e.Message(), "Component \"hv.Histogram\": invalid number of bins");
    }
  }
}

TEST(VectorStats, CorrelationOfTwoVectors) {
  TVector x(nullptr), y(nullptr);
  Set(x, {1.0, 2.0, 3.0});
  Set(y, {2.0, 4.0, 6.0});
  EXPECT_DOUBLE_EQ(x.PearsonCorrCoeff(&y), 1);
  Set(y, {3.0, 2.0, 1.0});
  EXPECT_DOUBLE_EQ(x.PearsonCorrCoeff(&y), -1);
  Set(y, {3.0, 3.0, 3.0});
  EXPECT_EQ(x.PearsonCorrCoeff(&y), 0);
  Set(y, {1.0, 2.0});
  EXPECT_EQ(x.PearsonCorrCoeff(&y), 0);
  Set(y, {4.0, 5.0, 6.0});
  EXPECT_EQ(x.Correlate(&y, 1), 17);
  EXPECT_EQ(x.Correlate(&y, -1), 2 * 4 + 3 * 5);
  EXPECT_EQ(x.Correlate(nullptr, 0), 0);
  TIntVector a(nullptr), b(nullptr);
  Set(a, {65536});
  Set(b, {65536});
  EXPECT_EQ(a.Correlate(&b, 0), 0);
}

}  // namespace
