#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/exceptions.h"
#include "suite/foundation/KRD_krdbase.h"
#include "tests/numerics/curvefit_support.h"
#include "tests/numerics/linalg_support.h"

namespace {

// A fit that reports its coefficients in a fixed order and its fit quality last.
using TFitCall = std::function<std::vector<double>(TCurveFit&)>;

TFitCall TwoParameters(void (TCurveFit::*Fit)(double&, double&, double&)) {
  return [Fit](TCurveFit& f) {
    double k0 = 0, k1 = 0, q = 0;
    (f.*Fit)(k0, k1, q);
    return std::vector<double>{k0, k1, q};
  };
}

TFitCall ThreeParameters(void (TCurveFit::*Fit)(double&, double&, double&, double&)) {
  return [Fit](TCurveFit& f) {
    double k0 = 0, k1 = 0, k2 = 0, q = 0;
    (f.*Fit)(k0, k1, k2, q);
    return std::vector<double>{k0, k1, k2, q};
  };
}

TEST(CurveFit, EveryModelRecoversItsParametersFromExactSamples) {
  struct TCase {
    const char* Model;
    TPairs Pairs;
    TFitCall Fit;
    std::vector<double> Expected;  // the coefficients, then the fit quality
  };
  const TCase cases[] = {
      {"line", Sampled(1, 1, 3, [](double x) { return 2 * x; }),
       [](TCurveFit& f) {
         double k = 0, d = 0, q = 0;
         f.CalcLinFit(k, d, q);
         return std::vector<double>{k, d, q};
       },
       {2, 0, 1}},
      {"power through a line", Sampled(1, 1, 3, [](double x) { return 2 * x; }),
       TwoParameters(&TCurveFit::CalcPowerFit), {2, 1, 1}},
      {"parabola through a line", Sampled(1, 1, 3, [](double x) { return 2 * x; }),
       ThreeParameters(&TCurveFit::CalcParabolFit), {0, 2, 0, 1}},
      {"parabola", Sampled(-2, 0.5, 9, [](double x) { return 1 - 2 * x + 0.5 * x * x; }),
       ThreeParameters(&TCurveFit::CalcParabolFit), {1, -2, 0.5, 1}},
      {"reciprocal line", Sampled(1, 1, 6, [](double x) { return 1 / (0.5 + 0.25 * x); }),
       TwoParameters(&TCurveFit::CalcReciLinFit), {0.5, 0.25, 1}},
      {"hyperbola", Sampled(1, 1, 6, [](double x) { return 3 + 2 / x; }), TwoParameters(&TCurveFit::CalcHyperbolFit),
       {3, 2, 1}},
      {"reciprocal hyperbola", Sampled(1, 1, 6, [](double x) { return 1 / (0.5 + 2 / x); }),
       TwoParameters(&TCurveFit::CalcReciHyperbolFit), {0.5, 2, 1}},
      {"logarithm", Sampled(1, 1, 6, [](double x) { return 1.5 + 2 * std::log(x); }),
       TwoParameters(&TCurveFit::CalcLogFit), {1.5, 2, 1}},
      {"reciprocal logarithm", Sampled(1, 1, 6, [](double x) { return 1 / (1 + 0.5 * std::log(x)); }),
       TwoParameters(&TCurveFit::CalcReciLogFit), {1, 0.5, 1}},
      {"power", Sampled(1, 1, 6, [](double x) { return 2 * std::pow(x, 1.5); }),
       TwoParameters(&TCurveFit::CalcPowerFit), {2, 1.5, 1}},
      {"exponential", Sampled(1, 1, 6, [](double x) { return 3 * std::exp(0.2 * x); }),
       TwoParameters(&TCurveFit::CalcExponentialFit), {3, 0.2, 1}},
      {"Hoerl", Sampled(1, 1, 6, [](double x) { return 2 * std::pow(1.1, x) * std::sqrt(x); }),
       ThreeParameters(&TCurveFit::CalcHoerlFit), {2, 1.1, 0.5, 1}},
      {"Gaussian", Sampled(0, 1, 5, [](double x) { return 5 * std::exp(-(x - 2) * (x - 2) / 3); }),
       ThreeParameters(&TCurveFit::CalcGaussFit), {5, 2, 3, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Model);
    auto fit = FitOf(c.Pairs);
    const std::vector<double> got = c.Fit(*fit);
    ASSERT_EQ(got.size(), c.Expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.Expected[i], 1e-9) << "output " << i;
  }
}

TEST(CurveFit, NoisyLineAndParabolaAgreeWithTheSingularValueSolutionAndStayNearTheTruth) {
  const std::array<double, 10> noise{0.05, -0.03, 0.02, -0.04, 0.01, 0.03, -0.02, -0.01, 0.04, -0.05};
  auto line = FitOf(Sampled(0, 1, 10, [&noise](double x) { return 2 * x - 1 + noise[static_cast<int>(x)]; }));
  double k = 0, d = 0, q = 0;
  line->CalcLinFit(k, d, q);
  EXPECT_NEAR(k, 2, 0.01);
  EXPECT_NEAR(d, -1, 0.05);
  EXPECT_GT(q, 0.999);
  EXPECT_LT(q, 1);
  std::array<double, 2> poly{};
  double pq = 0, shift = 0, cq = 0;
  bool nearSingular = true;
  ASSERT_TRUE(line->CalcPolyFit(1, poly, pq, nearSingular));
  EXPECT_FALSE(nearSingular);
  EXPECT_NEAR(poly[1], k, 1e-10);
  EXPECT_NEAR(poly[0], d, 1e-10);
  EXPECT_NEAR(pq, q, 1e-10);
  std::array<double, 2> centred{};
  ASSERT_TRUE(line->CalcCenteredPolyFit(1, centred, shift, cq, nearSingular));
  EXPECT_DOUBLE_EQ(shift, 4.5);
  EXPECT_NEAR(centred[1], k, 1e-10);
  EXPECT_NEAR(centred[0], d + k * shift, 1e-10);
  EXPECT_NEAR(cq, q, 1e-10);

  auto parabola = FitOf(
      Sampled(0, 1, 10, [&noise](double x) { return 1 + 0.5 * x - 0.2 * x * x + noise[static_cast<int>(x)]; }));
  double k0 = 0, k1 = 0, k2 = 0;
  parabola->CalcParabolFit(k0, k1, k2, q);
  std::array<double, 3> p2{};
  ASSERT_TRUE(parabola->CalcPolyFit(2, p2, pq, nearSingular));
  EXPECT_NEAR(p2[0], k0, 1e-10);
  EXPECT_NEAR(p2[1], k1, 1e-10);
  EXPECT_NEAR(p2[2], k2, 1e-10);
  EXPECT_NEAR(pq, q, 1e-10);
  EXPECT_NEAR(k2, -0.2, 0.01);
}

TEST(CurveFit, CentredPolynomialRecoversSixthOrderInPowersOfTheShift) {
  // A calibration-like axis: world positions of 200 pixels, the pixel index a polynomial of them.
  const std::array<double, 7> truth{100, 0.8, -2e-3, 5e-6, 1e-8, -2e-11, 3e-14};
  const double mean = 1000 + 199 * 2.5 / 2;
  auto fit = FitOf(Sampled(1000, 2.5, 200, [&](double x) {
    double v = 0, p = 1;
    for (double c : truth) {
      v += c * p;
      p *= x - mean;
    }
    return v;
  }));
  std::array<double, 7> k{};
  double shift = 0, q = 0;
  bool nearSingular = true;
  ASSERT_TRUE(fit->CalcCenteredPolyFit(6, k, shift, q, nearSingular));
  EXPECT_NEAR(shift, mean, 1e-9);
  EXPECT_NEAR(q, 1, 1e-12);
  for (std::size_t j = 0; j < truth.size(); ++j) EXPECT_NEAR(k[j], truth[j], 1e-6 * std::fabs(truth[j])) << j;

  std::array<double, 7> again{};
  double given = shift, q2 = 0;
  ASSERT_TRUE(fit->CalcCenteredPolyFit(6, again, given, q2, nearSingular));
  EXPECT_EQ(given, shift);
  for (std::size_t j = 0; j < k.size(); ++j) EXPECT_DOUBLE_EQ(again[j], k[j]) << j;

  // Another shift gives the same polynomial expanded about that point.
  auto value = [](const std::array<double, 7>& c, double dx) {
    double v = 0, p = 1;
    for (double cj : c) {
      v += cj * p;
      p *= dx;
    }
    return v;
  };
  std::array<double, 7> about1000{};
  double s1000 = 1000;
  ASSERT_TRUE(fit->CalcCenteredPolyFit(6, about1000, s1000, q2, nearSingular));
  for (double x : {1000.0, 1234.5, 1497.5}) EXPECT_NEAR(value(about1000, x - 1000), value(truth, x - mean), 1e-6) << x;
}

TEST(CurveFit, PolynomialFitWritesNoFurtherThanTheArrayAndFailsOnAbort) {
  auto fit = FitOf(Sampled(-3, 1, 7, [](double x) { return 1 + x - 2 * x * x + 0.5 * x * x * x; }));
  std::array<double, 5> k{9, 9, 9, 9, 9};
  double q = 0;
  bool nearSingular = true;
  ASSERT_TRUE(fit->CalcPolyFit(3, std::span<double>(k).first(2), q, nearSingular));
  EXPECT_NEAR(k[0], 1, 1e-12);
  EXPECT_NEAR(k[1], 1, 1e-12);
  EXPECT_EQ(k[2], 9);
  EXPECT_NEAR(q, 1, 1e-12);

  ASSERT_TRUE(fit->CalcPolyFit(3, k, q, nearSingular));
  EXPECT_NEAR(k[3], 0.5, 1e-12);
  EXPECT_EQ(k[4], 9);

  ProgressProbe probe(1);
  EXPECT_FALSE(fit->CalcPolyFit(3, k, q, nearSingular));
  for (int j = 0; j <= 3; ++j) EXPECT_EQ(k[static_cast<std::size_t>(j)], 0) << j;
  EXPECT_EQ(q, 0);
}

TEST(CurveFit, PolynomialFitOfNoPairsGivesZeroCoefficients) {
  TCurveFit fit(nullptr);
  std::array<double, 3> k{1, 1, 1};
  double q = 1, shift = 0;
  bool nearSingular = false;
  fit.CalcPolyFit(2, k, q, nearSingular);
  EXPECT_EQ(k, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(q, 0);
  k = {1, 1, 1};
  fit.CalcCenteredPolyFit(2, k, shift, q, nearSingular);
  EXPECT_EQ(k, (std::array<double, 3>{0, 0, 0}));
}

TEST(CurveFit, GuardsRaiseTheirMessagesInOrderAndKeepTheStartValues) {
  struct TCase {
    TPairs Pairs;
    TFitCall Fit;
    const char* Message;
  };
  const TPairs two{{1, 1}, {2, 2}};
  const TPairs xZero{{0, 5}, {1, 6}, {2, 7}};
  const TPairs yZero{{1, 0}, {2, 1}, {3, 2}};
  const TPairs yNegative{{1, -1}, {2, 1}, {3, 2}};
  const TPairs xNegative{{-1, 1}, {2, 1}, {3, 2}};
  const TCase cases[] = {
      {{{1, 1}},
       [](TCurveFit& f) {
         double k, d, q;
         f.CalcLinFit(k, d, q);
         return std::vector<double>{k, d, q};
       },
       "CalcLinFit: not enough data points"},
      {two, ThreeParameters(&TCurveFit::CalcParabolFit), "CalcParabolFit: not enough data points"},
      {two, ThreeParameters(&TCurveFit::CalcGaussFit), "CalcGaussFit: not enough data points"},
      {two, TwoParameters(&TCurveFit::CalcReciLinFit), "CalcReciLinFit: not enough data points"},
      {two, TwoParameters(&TCurveFit::CalcHyperbolFit), "CalcHyperbolFit: not enough data points"},
      {two, TwoParameters(&TCurveFit::CalcReciHyperbolFit), "CalcReciHyperbolFit: not enough data points"},
      {two, TwoParameters(&TCurveFit::CalcLogFit), "CalcLogFit: not enough data points"},
      {two, TwoParameters(&TCurveFit::CalcReciLogFit), "CalcReciLogFit: not enough data points"},
      {two, TwoParameters(&TCurveFit::CalcPowerFit), "CalcPowerFit: not enough data points"},
      {two, TwoParameters(&TCurveFit::CalcExponentialFit), "CalcExponentialFit: not enough data points"},
      {two, ThreeParameters(&TCurveFit::CalcHoerlFit), "CalcHoerlFit: not enough data points"},
      {xZero, TwoParameters(&TCurveFit::CalcLogFit), "CalcLogFit: x values must not be negative or zero"},
      {xZero, TwoParameters(&TCurveFit::CalcHyperbolFit), "CalcHyperbolFit: x values must not be zero"},
      {xZero, TwoParameters(&TCurveFit::CalcReciHyperbolFit), "CalcReciHyperbolFit: x values must not be zero"},
      {xZero, TwoParameters(&TCurveFit::CalcReciLogFit), "CalcReciLogFit: x values must not be negative or zero"},
      {xZero, TwoParameters(&TCurveFit::CalcPowerFit), "CalcPowerFit: x values must not be negative or zero"},
      {xNegative, ThreeParameters(&TCurveFit::CalcHoerlFit), "CalcHoerlFit: x values must not be negative or zero"},
      {xNegative, TwoParameters(&TCurveFit::CalcExponentialFit),
       "CalcExponentialFit: x values must not be negative or zero"},
      {yZero, TwoParameters(&TCurveFit::CalcReciLinFit), "CalcReciLinFit: y values must not be zero"},
      {yZero, TwoParameters(&TCurveFit::CalcReciHyperbolFit), "CalcReciHyperbolFit: y values must not be zero"},
      {yZero, TwoParameters(&TCurveFit::CalcPowerFit), "CalcPowerFit: y values must not be negative or zero"},
      {yNegative, TwoParameters(&TCurveFit::CalcReciLogFit), "CalcReciLogFit: y values must not be negative or zero"},
      {yNegative, ThreeParameters(&TCurveFit::CalcGaussFit), "CalcGaussFit: y values must not be negative"},
      {yNegative, ThreeParameters(&TCurveFit::CalcHoerlFit), "CalcHoerlFit: y values must not be negative or zero"},
      {{{0, 0}, {1, 1}, {2, 2}},
       [](TCurveFit& f) {
         double r, dx, dy;
         f.CalcCircleFit(r, dx, dy);
         return std::vector<double>{r, dx, dy};
       },
       "CalcCircleFit: radius is infinite"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    auto fit = FitOf(c.Pairs);
    EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { c.Fit(*fit); }), c.Message);
  }

  // The outputs hold their start values when a guard raises.
  auto fit = FitOf(yNegative);
  double k0 = 7, k1 = 7, k2 = 7, q = 7;
  EXPECT_THROW(fit->CalcGaussFit(k0, k1, k2, q), EKRDMath2Error);
  EXPECT_EQ(k0, 0);
  EXPECT_EQ(k1, 0);
  EXPECT_EQ(k2, MaxReal);
  EXPECT_EQ(q, 0);
  // A y of 0 marks only the y indicators: the x-guarded fits run.
  auto yz = FitOf(yZero);
  EXPECT_NO_THROW(yz->CalcLogFit(k0, k1, q));
  EXPECT_NO_THROW(yz->CalcHyperbolFit(k0, k1, q));
  // An x of 0 marks only the x indicators.
  auto xz = FitOf(xZero);
  EXPECT_NO_THROW(xz->CalcReciLinFit(k0, k1, q));
  EXPECT_NO_THROW(xz->CalcLinFit(k0, k1, q));
  EXPECT_NEAR(k0, 1, 1e-12);
  EXPECT_NEAR(k1, 5, 1e-12);
}

TEST(CurveFit, PowerAndExponentialFitsStoreTheExponentBeforeRefusingAnUnderflowingFactor) {
  // ln y = -800 + 50 ln x: the factor e^-800 is below the smallest Double.
  TPairs atExp;
  for (double lx : {10.0, 11.0, 12.0}) atExp.emplace_back(std::exp(lx), std::exp(-800 + 50 * lx));
  auto power = FitOf(atExp);
  double k0 = 7, k1 = 7, q = 7;
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { power->CalcPowerFit(k0, k1, q); }), "CalcPowerFit: cannot fit function");
  EXPECT_NEAR(k1, 50, 1e-9);
  EXPECT_EQ(k0, 0);
  EXPECT_EQ(q, 0);

  auto exponential = FitOf(Sampled(10, 1, 3, [](double x) { return std::exp(-800 + 50 * x); }));
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { exponential->CalcExponentialFit(k0, k1, q); }),
            "CalcExponentialFit: cannot fit function");
  EXPECT_NEAR(k1, 50, 1e-9);
}

TEST(CurveFit, LineThroughEqualValues) {
  auto sameX = FitOf({{2, 1}, {2, 3}, {2, 5}});
  double k = 7, d = 7, q = 7;
  sameX->CalcLinFit(k, d, q);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(q, 0);
  auto sameY = FitOf({{1, 5}, {2, 5}, {3, 5}});
  sameY->CalcLinFit(k, d, q);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(q, 1);
}

TEST(CurveFit, DivisionsNoGuardCatchesRaiseTheFloatingPointError) {
  double a, b, q;
  auto sameX = FitOf({{1, 1}, {1, 3}, {1, 5}});
  EXPECT_THROW(sameX->CalcLogFit(a, b, q), EInvalidOp);
  EXPECT_THROW(sameX->CalcExponentialFit(a, b, q), EInvalidOp);
  Integer dfreg, dfres, dftotal;
  double SSE, SSR, SST, MSE, MSR, F;
  EXPECT_THROW(sameX->CalcAnovaReg(2, true, dfreg, dfres, dftotal, SSE, SSR, SST, MSE, MSR, F), EInvalidOp);
  EXPECT_THROW(sameX->CalcAnovaReg(0, false, dfreg, dfres, dftotal, SSE, SSR, SST, MSE, MSR, F), EInvalidOp);
}

TEST(CurveFit, CircleThroughPointsOfAKnownCircle) {
  TPairs pairs;
  for (double t : {0.1, 1.3, 2.0, 3.7, 5.1}) pairs.emplace_back(1 + 2 * std::cos(t), -3 + 2 * std::sin(t));
  auto fit = FitOf(pairs);
  double r = 0, dx = 0, dy = 0;
  fit->CalcCircleFit(r, dx, dy);
  EXPECT_NEAR(r, 2, 1e-9);
  EXPECT_NEAR(dx, 1, 1e-9);
  EXPECT_NEAR(dy, -3, 1e-9);
}

TEST(CurveFit, AnovaOfObservedAndEstimatedValues) {
  Integer dfreg = 0, dfres = 0, dftotal = 0;
  double SSE, SSR, SST, MSE, MSR, F;
  // Perfect estimates without a constant: zero residual, so F is the stand-in for infinity.
  auto exact = FitOf({{1, 1}, {2, 2}, {3, 3}});
  exact->CalcAnovaReg(1, false, dfreg, dfres, dftotal, SSE, SSR, SST, MSE, MSR, F);
  EXPECT_EQ(dftotal, 3);
  EXPECT_EQ(dfres, 2);
  EXPECT_EQ(SSE, 0);
  EXPECT_EQ(SSR, 14);
  EXPECT_EQ(F, 1e10);

  auto fit = FitOf({{1, 1.5}, {2, 1.5}, {4, 3.5}, {5, 5.5}});
  fit->CalcAnovaReg(1, true, dfreg, dfres, dftotal, SSE, SSR, SST, MSE, MSR, F);
  EXPECT_EQ(dfreg, 1);
  EXPECT_EQ(dftotal, 3);
  EXPECT_EQ(dfres, 2);
  EXPECT_DOUBLE_EQ(SSE, 0.25 + 0.25 + 0.25 + 0.25);
  EXPECT_DOUBLE_EQ(SST, 4 + 1 + 1 + 4);                    // about the mean of x, 3
  EXPECT_DOUBLE_EQ(SSR, 2.25 + 2.25 + 0.25 + 6.25);        // y about the same mean
  EXPECT_DOUBLE_EQ(MSE, 0.5);
  EXPECT_DOUBLE_EQ(F, SSR / 0.5);
}

}  // namespace
