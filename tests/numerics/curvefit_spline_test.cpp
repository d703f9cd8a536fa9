#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_krdbase.h"
#include "tests/numerics/curvefit_support.h"

namespace {

TEST(CurveFitSpline, NaturalSplineThroughUnsortedPairs) {
  auto fit = FitOf({{2, 0}, {0, 0}, {1, 1}});
  EXPECT_DOUBLE_EQ(fit->CubicSpline(1), 1);
  EXPECT_DOUBLE_EQ(fit->CubicSpline(0.5), 0.6875);
  EXPECT_DOUBLE_EQ(fit->CubicSpline(1.5), 0.6875);
  EXPECT_DOUBLE_EQ(fit->CubicSpline(2), 0);
  // Outside the pairs the end pieces go on: the natural end is straight at x = 0, and the curve falls beyond 2.
  EXPECT_LT(fit->CubicSpline(2.5), 0);
}

TEST(CurveFitSpline, ClampedEndsReproduceACubicAndChangingThemPreparesTheSplineAgain) {
  auto fit = FitOf(Sampled(0, 1, 5, [](double x) { return x * x * x; }));
  const double natural = fit->CubicSpline(0.5);
  EXPECT_NE(natural, 0.125);
  fit->SetSplineNatural1(false);
  fit->SetSplineNaturalN(false);
  fit->SetSplineDerivY1(0);
  fit->SetSplineDerivYN(48);
  for (double x : {0.5, 1.25, 2.5, 3.9}) EXPECT_NEAR(fit->CubicSpline(x), x * x * x, 1e-12) << x;
  fit->SetSplineDerivYN(40);
  EXPECT_GT(std::fabs(fit->CubicSpline(3.5) - 3.5 * 3.5 * 3.5), 0.01);
}

// The second derivatives of the interpolating spline through the pairs (x ascending), from the continuity of
// the slope at the inner knots and the two end conditions, solved as one dense system by Gaussian elimination.
std::vector<double> SplineMoments(const TPairs& p, bool Natural1, bool NaturalN, double D1, double DN) {
  const std::size_t n = p.size();
  std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
  auto h = [&](std::size_t i) { return p[i + 1].first - p[i].first; };
  auto slope = [&](std::size_t i) { return (p[i + 1].second - p[i].second) / h(i); };
  for (std::size_t i = 1; i + 1 < n; ++i) {
    a[i][i - 1] = h(i - 1);
    a[i][i] = 2 * (h(i - 1) + h(i));
    a[i][i + 1] = h(i);
    a[i][n] = 6 * (slope(i) - slope(i - 1));
  }
  if (Natural1) {
    a[0][0] = 1;
  } else {
    a[0][0] = 2 * h(0);
    a[0][1] = h(0);
    a[0][n] = 6 * (slope(0) - D1);
  }
  if (NaturalN) {
    a[n - 1][n - 1] = 1;
  } else {
    a[n - 1][n - 2] = h(n - 2);
    a[n - 1][n - 1] = 2 * h(n - 2);
    a[n - 1][n] = 6 * (DN - slope(n - 2));
  }
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t r = k + 1; r < n; ++r)
      if (std::fabs(a[r][k]) > std::fabs(a[pivot][k])) pivot = r;
    std::swap(a[k], a[pivot]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == k) continue;
      const double f = a[r][k] / a[k][k];
      for (std::size_t c = k; c <= n; ++c) a[r][c] -= f * a[k][c];
    }
  }
  std::vector<double> m(n);
  for (std::size_t i = 0; i < n; ++i) m[i] = a[i][n] / a[i][i];
  return m;
}

TEST(CurveFitSpline, UnequallySpacedPairsMatchADenseSolution) {
  const TPairs pairs{{0, 1}, {0.3, -0.5}, {1, 2}, {2.5, 0.5}, {2.7, 3}, {4, 1}};
  struct Case {
    bool Natural1, NaturalN;
    double D1, DN;
  };
  for (const Case& c : {Case{true, true, 0, 0}, Case{false, false, 2, -3}, Case{false, true, -1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.Natural1 << c.NaturalN);
    TPairs shuffled(pairs.rbegin(), pairs.rend());
    auto fit = FitOf(shuffled);
    fit->SetSplineNatural1(c.Natural1);
    fit->SetSplineNaturalN(c.NaturalN);
    fit->SetSplineDerivY1(c.D1);
    fit->SetSplineDerivYN(c.DN);
    const std::vector<double> m = SplineMoments(pairs, c.Natural1, c.NaturalN, c.D1, c.DN);
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
      const auto [x0, y0] = pairs[i];
      const auto [x1, y1] = pairs[i + 1];
      const double h = x1 - x0;
      for (double t : {0.25, 0.5, 0.9}) {
        const double x = x0 + t * h;
        const double expected = m[i] * std::pow(x1 - x, 3) / (6 * h) + m[i + 1] * std::pow(x - x0, 3) / (6 * h) +
                                (y0 - m[i] * h * h / 6) * (x1 - x) / h + (y1 - m[i + 1] * h * h / 6) * (x - x0) / h;
        EXPECT_NEAR(fit->CubicSpline(x), expected, 1e-12) << x;
      }
    }
  }
}

TEST(CurveFitSpline, SplineRefusesEqualXAndFewerThanTwoPoints) {
  auto fit = FitOf({{0, 1}, {1, 2}, {2, 0}});
  fit->CubicSpline(0.5);
  fit->EnterStatValue(1, 3);
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { fit->CubicSpline(0.5); }),
            "CubicSpline: two or more x-values are identical");
  auto one = FitOf({{1, 1}});
  one->SetName("fit1");
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { one->CubicSpline(1); }),
            "Component \"fit1\": the tabulated values are not distinct");
  TCurveFit none(nullptr);
  EXPECT_THROW(none.CubicSpline(1), EKRDMath2Error);
}

TEST(CurveFitSpline, SmoothingSplineBetweenTheLineAndThePoints) {
  const std::vector<double> noise{0.3, -0.2, 0.25, -0.35, 0.1, 0.2, -0.3, 0.15, -0.1, 0.05, -0.25};
  auto fit = FitOf(Sampled(0, 0.5, 11, [&](double x) { return std::sin(x) + noise[static_cast<std::size_t>(x * 2)]; }));
  double lineK = 0, lineD = 0, lineQ = 0;
  fit->CalcLinFit(lineK, lineD, lineQ);
  double lineRSS = 0, RSSdefault = 0, RSSatTenth = 0, spread = 0;
  double q = 0;
  bool valid = false;
  for (Integer i = 1; i <= fit->NumData(); ++i) {
    const double x = fit->GetDataX(i), y = fit->GetDataY(i);
    lineRSS += std::pow(y - lineK * x - lineD, 2);
    RSSdefault += std::pow(y - fit->SmoothedSpline(x, q, valid), 2);
    EXPECT_TRUE(valid);
    spread += std::pow(y - fit->MeanY(), 2);
  }
  // The residual of the smoothing spline is bounded by the line's residual times the square root of the factor.
  EXPECT_LE(RSSdefault, std::sqrt(0.5) * lineRSS * (1 + 1e-9));
  EXPECT_GT(RSSdefault, 0);
  EXPECT_NEAR(q, (spread - RSSdefault) / spread, 1e-12);
  fit->SetSplineSmoothingFactor(0.01);
  double qTenth = 0;
  for (Integer i = 1; i <= fit->NumData(); ++i)
    RSSatTenth += std::pow(fit->GetDataY(i) - fit->SmoothedSpline(fit->GetDataX(i), qTenth, valid), 2);
  EXPECT_LE(RSSatTenth, 0.1 * lineRSS * (1 + 1e-9));
  EXPECT_GT(qTenth, q);
  // Outside the pairs: no value, the fit quality all the same.
  double outside = -1;
  EXPECT_EQ(fit->SmoothedSpline(-0.1, outside, valid), 0);
  EXPECT_FALSE(valid);
  EXPECT_EQ(outside, qTenth);
  EXPECT_EQ(fit->SmoothedSpline(5.01, outside, valid), 0);
  EXPECT_FALSE(valid);
  fit->SmoothedSpline(5, outside, valid);
  EXPECT_TRUE(valid);

  auto line = FitOf(Sampled(1, 1, 5, [](double x) { return 3 - x; }));
  EXPECT_NEAR(line->SmoothedSpline(2.5, q, valid), 0.5, 1e-12);
  auto one = FitOf({{1, 1}});
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { one->SmoothedSpline(1, q, valid); }), "CalcLinFit: not enough data points");
}

TEST(CurveFitSpline, BothSplinesShareTheSortedPairsWithoutMixingUp) {
  auto fit = FitOf({{3, 1}, {1, 0}, {2, 4}, {0, 2}});
  const double interpolated = fit->CubicSpline(1.5);
  double q = 0;
  bool valid = false;
  fit->SmoothedSpline(1.5, q, valid);
  EXPECT_DOUBLE_EQ(fit->CubicSpline(1.5), interpolated);
  EXPECT_DOUBLE_EQ(fit->CubicSpline(2), 4);
}

TEST(PenalizedCubicSpline, PiecesJoinAndZeroBoundInterpolates) {
  const std::vector<double> x{0, 0, 1, 2.5, 3, 4.5}, y{0, 1, 3, 2, 2.5, 0}, dy{1, 1, 1, 1, 1, 1};
  for (double s : {0.0, 0.5, 3.0}) {
    SCOPED_TRACE(s);
    std::vector<double> a(6), b(6), c(6), d(6);
    PenalizedCubicSpline(1, 5, s, x, y, dy, a, b, c, d);
    double rss = 0;
    for (int i = 1; i <= 5; ++i) rss += (y[i] - a[i]) * (y[i] - a[i]);
    EXPECT_LE(rss, s * (1 + 1e-9) + 1e-12);
    if (s == 0) {
      for (int i = 1; i <= 5; ++i) EXPECT_NEAR(a[i], y[i], 1e-12) << i;
    }
    EXPECT_NEAR(c[1], 0, 1e-12);  // natural ends
    EXPECT_NEAR(c[5], 0, 1e-12);
    for (int i = 1; i < 5; ++i) {
      const double h = x[i + 1] - x[i];
      EXPECT_NEAR(a[i] + b[i] * h + c[i] * h * h + d[i] * h * h * h, a[i + 1], 1e-12) << i;
      // b is written up to n2 - 1 only: the slope at the last knot has nothing to be compared with.
      if (i < 4) {
        EXPECT_NEAR(b[i] + 2 * c[i] * h + 3 * d[i] * h * h, b[i + 1], 1e-12) << i;
      }
      EXPECT_NEAR(c[i] + 3 * d[i] * h, c[i + 1], 1e-12) << i;
    }
  }
}

TEST(PenalizedCubicSpline, RefusesBadKnots) {
  struct TCase {
    Integer n1, n2;
    std::vector<double> x;
    const char* Message;
  };
  const TCase cases[] = {
      {1, 1, {0, 1, 2}, "PenalizedCubicSpline: n1 must not be greater than n2"},
      {2, 1, {0, 1, 2}, "PenalizedCubicSpline: n1 must not be greater than n2"},
      {0, 2, {0, 0, 1}, "PenalizedCubicSpline: two or more x-values are identical"},
      {0, 2, {1, 0, 2}, "PenalizedCubicSpline: x-values must be increasing"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    const std::vector<double> y{1, 2, 3}, dy{1, 1, 1};
    std::vector<double> a(3), b(3), cc(3), d(3);
    EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { PenalizedCubicSpline(c.n1, c.n2, 1, c.x, y, dy, a, b, cc, d); }),
              c.Message);
  }
}

}  // namespace
