#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_krdbase.h"
#include "tests/numerics/curvefit_support.h"

namespace {

// What the running sums give: every closed-form result that reads them.
std::vector<double> SumsProbe(TCurveFit& f) {
  double k0 = 0, k1 = 0, k2 = 0, q = 0, q2 = 0, a = 0, b = 0, r = 0, dx = 0, dy = 0;
  f.CalcHoerlFit(k0, k1, k2, q);
  f.CalcReciHyperbolFit(a, b, q2);
  f.CalcCircleFit(r, dx, dy);
  Integer n = 0;
  double mx, my, sx, sy, md, sd, rxy;
  f.CalcStatistics(n, mx, my, sx, sy, md, sd, rxy);
  return {k0, k1, k2, q, a, b, q2, r, dx, dy, double(n), mx, my, sx, sy, md, sd, rxy};
}

void ExpectSame(const std::vector<double>& a, const std::vector<double>& b, double tol) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tol * (1 + std::fabs(b[i]))) << "value " << i;
}

TEST(CurveFitData, EnteringKeepsPairsExtremesAndCountAndInitEmptiesForReuse) {
  TCurveFit fit(nullptr);
  EXPECT_EQ(fit.MinX(), std::numeric_limits<double>::max());
  EXPECT_EQ(fit.MaxY(), -std::numeric_limits<double>::max());
  for (int i = 1; i <= 1001; ++i) EXPECT_EQ(fit.EnterStatValue(i, -i), i);
  EXPECT_EQ(fit.NumData(), 1001);
  EXPECT_EQ(fit.GetDataX(1001), 1001);
  EXPECT_EQ(fit.GetDataY(1001), -1001);
  EXPECT_EQ(fit.GetDataX(0), 0);
  EXPECT_EQ(fit.GetDataY(1002), 0);
  EXPECT_EQ(fit.MinX(), 1);
  EXPECT_EQ(fit.MaxX(), 1001);
  EXPECT_EQ(fit.MinY(), -1001);
  EXPECT_EQ(fit.MaxY(), -1);

  fit.Init();
  EXPECT_EQ(fit.NumData(), 0);
  EXPECT_EQ(fit.MeanX(), 0);
  EXPECT_EQ(fit.MinX(), std::numeric_limits<double>::max());
  // Reuse after Init sees only the new pairs: the indicators of the old negative y are gone too.
  for (const auto& [x, y] : TPairs{{1, 2}, {2, 4}, {3, 6}}) fit.EnterStatValue(x, y);
  double k0 = 0, k1 = 0, q = 0;
  fit.CalcPowerFit(k0, k1, q);
  EXPECT_NEAR(k0, 2, 1e-12);
  EXPECT_NEAR(k1, 1, 1e-12);
  EXPECT_NEAR(fit.CorrCoeff(), 1, 1e-12);
}

TEST(CurveFitData, RemovingAPairTakesItOutOfEverySumAndMovesTheLaterPairsUp) {
  TPairs pairs;
  for (int i = 0; i < 300; ++i) pairs.emplace_back(0.5 + i * 0.01, 1 + std::sin(i * 0.1) * 0.3 + i * 0.002);
  auto fit = FitOf(pairs);
  const double minX = fit->MinX();
  fit->RemoveStatValue(1);
  EXPECT_EQ(fit->NumData(), 299);
  EXPECT_EQ(fit->GetDataX(1), pairs[1].first);
  EXPECT_EQ(fit->GetDataY(299), pairs[299].second);
  EXPECT_EQ(fit->GetDataX(300), 0);
  EXPECT_EQ(fit->MinX(), minX);
  auto fresh = FitOf(TPairs(pairs.begin() + 1, pairs.end()));
  ExpectSame(SumsProbe(*fit), SumsProbe(*fresh), 1e-9);

  fit->RemoveStatValue(0);
  fit->RemoveStatValue(300);
  EXPECT_EQ(fit->NumData(), 299);
}

TEST(CurveFitData, RemovingAPairWithZeroValuesKeepsItsIndicators) {
  auto fit = FitOf({{1, 2}, {0, 0}, {2, 3}, {3, 5}, {4, 4}});
  fit->RemoveStatValue(2);
  auto fresh = FitOf({{1, 2}, {2, 3}, {3, 5}, {4, 4}});
  double r = 0, dx = 0, dy = 0, fr = 0, fdx = 0, fdy = 0;
  fit->CalcCircleFit(r, dx, dy);
  fresh->CalcCircleFit(fr, fdx, fdy);
  EXPECT_NEAR(r, fr, 1e-9);
  // The indicators stay: the zero x is still remembered.
  double a = 0, b = 0, q = 0;
  EXPECT_THROW(fit->CalcHyperbolFit(a, b, q), EKRDMath2Error);
}

TEST(CurveFitData, FlippingExchangesTheRolesOfXAndYAndTwiceRestoresEverything) {
  const TPairs pairs{{0.5, 2}, {1, 0}, {2, 1.5}, {3, 4}, {5, 3.5}};
  auto fit = FitOf(pairs);
  const std::vector<double> before{fit->MinX(), fit->MaxX(), fit->MinY(), fit->MaxY(), fit->MeanX(), fit->StdDevY()};
  fit->FlipXY();
  TPairs swapped;
  for (const auto& [x, y] : pairs) swapped.emplace_back(y, x);
  auto reference = FitOf(swapped);
  EXPECT_EQ(fit->MinX(), 0);
  EXPECT_EQ(fit->MaxY(), 5);
  EXPECT_EQ(fit->GetDataX(2), 0);
  EXPECT_EQ(fit->GetDataY(2), 1);
  EXPECT_DOUBLE_EQ(fit->MeanDiff(), reference->MeanDiff());
  double a = 0, b = 0, q = 0, ra = 0, rb = 0, rq = 0;
  fit->CalcReciLinFit(a, b, q);  // y has no zero any more
  reference->CalcReciLinFit(ra, rb, rq);
  EXPECT_DOUBLE_EQ(a, ra);
  EXPECT_DOUBLE_EQ(b, rb);
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { fit->CalcLogFit(a, b, q); }),
            "CalcLogFit: x values must not be negative or zero");
  ExpectSame(std::vector<double>{fit->CorrCoeff(), fit->SkewnessX(), fit->MeanY()},
             std::vector<double>{reference->CorrCoeff(), reference->SkewnessX(), reference->MeanY()}, 1e-15);

  fit->FlipXY();
  EXPECT_EQ((std::vector<double>{fit->MinX(), fit->MaxX(), fit->MinY(), fit->MaxY(), fit->MeanX(), fit->StdDevY()}),
            before);
  auto original = FitOf(pairs);
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { fit->CalcReciLinFit(a, b, q); }),
            "CalcReciLinFit: y values must not be zero");
  fit->CalcHyperbolFit(a, b, q);
  original->CalcHyperbolFit(ra, rb, rq);
  EXPECT_EQ(a, ra);
  EXPECT_EQ(b, rb);
}

TEST(CurveFitData, StatisticsFromTheSums) {
  auto fit = FitOf({{1, 2}, {2, 4}, {3, 3}, {4, 7}});
  Integer n = 0;
  double mx, my, sx, sy, md, sd, rxy;
  fit->CalcStatistics(n, mx, my, sx, sy, md, sd, rxy);
  EXPECT_EQ(n, 4);
  EXPECT_DOUBLE_EQ(mx, 2.5);
  EXPECT_DOUBLE_EQ(my, 4);
  EXPECT_DOUBLE_EQ(md, -1.5);
  EXPECT_DOUBLE_EQ(sx, std::sqrt(5.0 / 3));
  EXPECT_DOUBLE_EQ(sy, std::sqrt(14.0 / 3));
  EXPECT_DOUBLE_EQ(sd, std::sqrt(5.0 / 3));  // differences -1, -2, 0, -3
  EXPECT_DOUBLE_EQ(rxy, fit->CorrCoeff());
  EXPECT_NEAR(rxy, 7 / std::sqrt(5.0 * 14), 1e-15);
  EXPECT_EQ(sx, fit->StdDevX());

  auto two = FitOf({{1, 2}, {3, 5}});
  two->CalcStatistics(n, mx, my, sx, sy, md, sd, rxy);
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(mx, 2);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(rxy, 0);
  EXPECT_EQ(two->StdDevY(), 0);
}

}  // namespace
