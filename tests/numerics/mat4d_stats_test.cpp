#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/support/mat4d_pattern.h"

namespace {

double StatsPattern(Integer x, Integer y, Integer z, Integer t) {
  return std::sin(1.0 * x + 7.0 * y + 0.3 * z) * 100 + t * 0.25 + (x == 2 ? 1e-9 : 0.0);
}

void FillStatsPattern(TMat4D& m, Integer nx, Integer ny, Integer nz, Integer nt) {
  m.Resize(nx, ny, nz, nt);
  testsupport::FillCells(m, StatsPattern);
}

int gSteps = 0;
void CountStep(double) { ++gSteps; }

struct ProgressScope {
  ProgressScope() {
    gSteps = 0;
    FeedbackHook = CountStep;
  }
  ~ProgressScope() { FeedbackHook = nullptr; }
};

TEST(Mat4DStats, LayerStatisticsPerPixelMatchTheirDefinitions) {
  TMat4D m(nullptr);
  FillStatsPattern(m, 4, 3, 5, 2);
  TMatrix dest(nullptr);
  int changes = 0;
  dest.OnChange = [&](TObject*) { ++changes; };
  // Columns 2..4, rows 1..3, layers 2..4, time slots 1..2.
  const Integer lc = 2, hc = 4, lr = 0, hr = 0, ll = 4, hl = 2, lt = 0, ht = 0;
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    if (kind == 0) m.MeanOfLayersToMatrix(&dest, lc, hc, lr, hr, ll, hl, lt, ht);
    if (kind == 1) m.MaximumOfLayersToMatrix(&dest, lc, hc, lr, hr, ll, hl, lt, ht);
    if (kind == 2) m.MinimumOfLayersToMatrix(&dest, lc, hc, lr, hr, ll, hl, lt, ht);
    if (kind == 3) m.StdDevOfLayersToMatrix(&dest, lc, hc, lr, hr, ll, hl, lt, ht);
    ASSERT_EQ(dest.NrOfColumns(), 3);
    ASSERT_EQ(dest.NrOfRows(), 3);
    for (Integer x = 2; x <= 4; ++x)
      for (Integer y = 1; y <= 3; ++y) {
        double s = 0, q = 0, mx = -MaxReal, mn = MaxReal;
        for (Integer z = 2; z <= 4; ++z)
          for (Integer t = 1; t <= 2; ++t) {
            const double v = StatsPattern(x, y, z, t);
            s += v;
            q += v * v;
            mx = std::max(mx, v);
            mn = std::min(mn, v);
          }
        const double expected[] = {s / 6, mx, mn, std::sqrt(std::max(0.0, q / 6 - (s / 6) * (s / 6)))};
        EXPECT_EQ(dest.GetVal(x - 1, y), expected[kind]) << x << "," << y;
      }
  }
  EXPECT_GE(changes, 4 * 9);
}

TEST(Mat4DStats, LayerStatisticsOfSmallCases) {
  TMat4D m(nullptr);
  m.Resize(2, 1, 2, 1);
  m.SetVal(1, 1, 1, 1, 1);
  m.SetVal(1, 1, 2, 1, 3);
  TMatrix dest(nullptr);
  m.MeanOfLayersToMatrix(&dest, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(dest.GetVal(1, 1), 2);
  m.StdDevOfLayersToMatrix(&dest, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(dest.GetVal(1, 1), 1);
  m.StdDevOfLayersToMatrix(&dest, 0, 0, 0, 0, 2, 2, 0, 0);
  EXPECT_EQ(dest.GetVal(1, 1), 0);
  EXPECT_EQ(dest.GetVal(2, 1), 0);
}

TEST(Mat4DStats, WholeRangeSumsFollowTheVisitingOrder) {
  TMat4D m(nullptr);
  FillStatsPattern(m, 3, 4, 6, 3);
  double s = 0, q = 0;
  for (Integer x = 1; x <= 3; ++x)
    for (Integer y = 1; y <= 4; ++y)
      for (Integer z = 1; z <= 6; ++z)
        for (Integer t = 1; t <= 3; ++t) {
          s += m.GetVal(x, y, z, t);
          q += m.GetVal(x, y, z, t) * m.GetVal(x, y, z, t);
        }
  EXPECT_EQ(m.Sum(0, 0, 0, 0, 0, 0, 0, 0), s);
  EXPECT_EQ(m.SquaredSum(0, 0, 0, 0, 0, 0, 0, 0), q);
  double mean = 0, var = 0;
  m.MeanVar(0, 0, 0, 0, 0, 0, 0, 0, mean, var);
  EXPECT_EQ(mean, s / 216);
  EXPECT_EQ(var, (q - s * s / 216) / 215);
  double mn = 0, mx = 0;
  m.MinMax(2, 2, 0, 0, 1, 1, 3, 3, mn, mx);
  EXPECT_EQ(mn, std::min({StatsPattern(2, 1, 1, 3), StatsPattern(2, 2, 1, 3), StatsPattern(2, 3, 1, 3), StatsPattern(2, 4, 1, 3)}));
}

TEST(Mat4DStats, ProgressStepsEachPixelBelowAHundredAndAboutAHundredTimesAbove) {
  TMat4D m(nullptr);
  TMatrix dest(nullptr);
  struct Case {
    Integer Cols, Rows;
    int Steps;
  } cases[] = {{10, 5, 50}, {99, 1, 99}, {100, 1, 50}, {250, 4, 90}, {1000, 1000, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Cols << " x " << c.Rows);
    m.Resize(c.Cols, c.Rows, 1, 1);
    double a = 0, b = 0;
    ProgressScope scope;
    m.MeanVar(0, 0, 0, 0, 0, 0, 0, 0, a, b);
    EXPECT_EQ(gSteps, c.Steps);
    gSteps = 0;
    m.MeanOfLayersToMatrix(&dest, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(gSteps, c.Steps);
  }
}

TEST(Mat4DStats, PercentileEqualsTheRankOfAllCells) {
  // A frequent value that is not the smallest: a guess of it must not stand for lower ranks.
  TMat4D m(nullptr);
  m.Resize(10, 10, 1, 1);
  m.Fill(5);
  for (Integer i = 1; i <= 10; ++i) m.SetVal(i, 1, 1, 1, i / 10.0);
  std::vector<double> all;
  for (Integer x = 1; x <= 10; ++x)
    for (Integer y = 1; y <= 10; ++y) all.push_back(m.GetVal(x, y, 1, 1));
  std::sort(all.begin(), all.end());
  for (double prob : {0.0, 3.0, 4.6, 5.0, 9.0, 10.0, 50.0, 99.0, 100.0}) {
    const auto k = std::min<std::size_t>(static_cast<std::size_t>(Round(prob)), 99);
    for (int repeat = 0; repeat < 20; ++repeat) {
      SCOPED_TRACE(prob);
      ASSERT_EQ(m.Percentile(prob, 0, 0, 0, 0, 0, 0, 0, 0), all[k]);
    }
  }
  EXPECT_EQ(m.Percentile(50, 0, 0, 0, 0, 0, 0, 0, 0, 100), 5);
  EXPECT_EQ(m.Percentile(50, 0, 0, 0, 0, 0, 0, 0, 0, 0), 5);
}


}  // namespace
