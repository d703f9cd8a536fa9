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
