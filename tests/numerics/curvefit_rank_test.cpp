#include <cmath>

#include <gtest/gtest.h>

#include "platform/runtime/exceptions.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/foundation/KRD_math1.h"
#include "tests/numerics/curvefit_support.h"

namespace {

TEST(CurveFitStatistics, CorrelationIsZeroForTooFewPairsOrNoSpread) {
  struct TCase {
    const char* Name;
    TPairs Pairs;
    double Expected;
  };
  const TCase cases[] = {
      {"rising", {{1, 1}, {2, 2}, {3, 3}}, 1},
      {"falling", {{1, 3}, {2, 2}, {3, 1}}, -1},
      {"two pairs", {{1, 1}, {2, 2}}, 0},
      {"constant y", {{1, 4}, {2, 4}, {3, 4}}, 0},
      {"all zero x", {{0, 1}, {0, 2}, {0, 3}}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_NEAR(FitOf(c.Pairs)->CorrCoeff(), c.Expected, 1e-12);
  }
}

TEST(CurveFitStatistics, RankCorrelationsOfAMonotonePairing) {
  auto fit = FitOf({{1, 1}, {2, 2}, {3, 3}});
  double p = 0;
  EXPECT_DOUBLE_EQ(fit->KendallsTau(p), 1);
  EXPECT_DOUBLE_EQ(p, 1 - ErrorFunction(1 / std::sqrt(22.0 / 54) / Sqrt2));
  EXPECT_DOUBLE_EQ(fit->KruskalGamma(), 1);
  EXPECT_DOUBLE_EQ(fit->SpearmanRankCorr(), 1);
}

TEST(CurveFitStatistics, TiesEnterTauBAndSpearmansCorrection) {
  // Pairs of pairs: four concordant, one tied in y only, one tied in x only.
  auto fit = FitOf({{1, 1}, {1, 2}, {2, 3}, {3, 3}});
  double p = 0;
  EXPECT_DOUBLE_EQ(fit->KendallsTau(p), 0.8);
  EXPECT_DOUBLE_EQ(fit->KruskalGamma(), 1);
  EXPECT_NEAR(FitOf({{1, 1}, {2, 1}, {3, 2}})->SpearmanRankCorr(), std::sqrt(3.0) / 2, 1e-15);
  // Reversed y, entered unsorted: the ranks follow the values, not the order of entry.
  EXPECT_DOUBLE_EQ(FitOf({{3, 1}, {1, 3}, {4, 0}, {2, 2}})->SpearmanRankCorr(), -1);
  // Every pair tied: no ordering to measure.
  auto flat = FitOf({{1, 5}, {1, 5}, {1, 5}});
  EXPECT_EQ(flat->KendallsTau(p), 0);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(flat->KruskalGamma(), 0);
  EXPECT_EQ(FitOf({{1, 1}, {2, 2}})->SpearmanRankCorr(), 0);
}

TEST(CurveFitStatistics, PairCountsAreCountedAgainAfterTheDataChange) {
  auto fit = FitOf({{1, 1}, {2, 2}, {3, 3}});
  double p = 0;
  EXPECT_DOUBLE_EQ(fit->KendallsTau(p), 1);
  fit->EnterStatValue(4, 0);
  EXPECT_DOUBLE_EQ(fit->KruskalGamma(), 0);  // three concordant, three discordant
  fit->RemoveStatValue(4);
  EXPECT_DOUBLE_EQ(fit->KruskalGamma(), 1);
  fit->FlipXY();
  EXPECT_DOUBLE_EQ(fit->KendallsTau(p), 1);
}

TEST(CurveFitStatistics, MeanAngleTakesTheQuadrantOfTheSummedDirections) {
  struct TCase {
    double A, B, Expected;
  };
  for (const TCase& c : {TCase{350, 30, 10}, TCase{300, 340, 320}, TCase{90, 180, 135}, TCase{10, 50, 30}}) {
    SCOPED_TRACE(c.A);
    auto fit = FitOf({{c.A, c.B}, {c.B, c.A}});
    EXPECT_NEAR(fit->MeanAngleX(), c.Expected, 1e-9);
    EXPECT_NEAR(fit->MeanAngleY(), c.Expected, 1e-9);
  }
  // Opposite directions leave no mean: the cosines cancel exactly.
  EXPECT_THROW(FitOf({{0, 1}, {180, 1}})->MeanAngleX(), EInvalidOp);
}

TEST(CurveFitStatistics, ShapeAndQuartilesOfEachColumn) {
  auto fit = FitOf({{1, 10}, {2, 10}, {3, 20}, {4, 10}, {10, 50}, {5, 10}, {6, 30}});
  double q1 = 0, q2 = 0, q3 = 0;
  EXPECT_TRUE(fit->QuartilesX(q1, q2, q3));
  EXPECT_DOUBLE_EQ(q1, 2);
  EXPECT_DOUBLE_EQ(q2, 4);
  EXPECT_DOUBLE_EQ(q3, 6);
  EXPECT_TRUE(fit->QuartilesY(q1, q2, q3));
  EXPECT_DOUBLE_EQ(q2, 10);
  EXPECT_GT(fit->SkewnessX(), 0);
  EXPECT_GT(fit->SkewnessY(), fit->SkewnessX());
  EXPECT_GT(fit->KurtosisY(), 0);
  auto symmetric = FitOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  EXPECT_NEAR(symmetric->SkewnessX(), 0, 1e-15);
  EXPECT_LT(symmetric->KurtosisX(), 0);
}

}  // namespace
