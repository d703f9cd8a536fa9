#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/mat4d_pattern.h"

namespace {

using testsupport::FillPattern;
using testsupport::Pattern;

TEST(TMat4D, NewMatrixIsOneCellAndSetValFiresNothing) {
  TMat4D m(nullptr);
  ChangeCounter changes(m);
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 1);
  EXPECT_EQ(m.NrOfLayers(), 1);
  EXPECT_EQ(m.NrOfTimeSlots(), 1);
  EXPECT_EQ(m.GetVal(1, 1, 1, 1), 0);
  m.SetVal(2, 1, 1, 1, 5);
  m.SetVal(1, 1, 1, 0, 5);
  m.SetVal(1, INT_MIN, 1, 1, 5);
  EXPECT_EQ(m.GetVal(2, 1, 1, 1), 0);
  EXPECT_EQ(m.GetVal(1, 1, 1, 1), 0);
  m.SetVal(1, 1, 1, 1, 3);
  EXPECT_EQ(m.GetVal(1, 1, 1, 1), 3);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(TMat4D, CellsLieInTheOrderOfTheCubeFile) {
  TMat4D m(nullptr);
  m.Resize(3, 2, 4, 2);
  FillPattern(m);
  const double* d = m.Data();
  std::size_t i = 0;
  for (Integer t = 1; t <= 2; ++t)
    for (Integer z = 1; z <= 4; ++z)
      for (Integer y = 1; y <= 2; ++y)
        for (Integer x = 1; x <= 3; ++x, ++i) ASSERT_EQ(d[i], Pattern(x, y, z, t)) << i;
  EXPECT_EQ(m.CellCount(), 48);
}

TEST(TMat4D, ResizeIgnoresNonPositiveSizesAndKeepsCellsAtTheirIndices) {
  TMat4D m(nullptr);
  m.Resize(2, 3, 2, 2);
  FillPattern(m);
  ChangeCounter changes(m);
  for (auto [c, r, l, t] : {std::tuple{0, 5, 5, 5}, {5, 5, 5, -1}, {2, 3, 2, 2}}) {
    EXPECT_TRUE(m.Resize(c, r, l, t));
    EXPECT_EQ(m.CellCount(), 24);
  }
  EXPECT_EQ(changes.Take(), 0);

  EXPECT_TRUE(m.Resize(3, 4, 3, 2));
  EXPECT_EQ(changes.Take(), 1);
  for (Integer x = 1; x <= 3; ++x)
    for (Integer y = 1; y <= 4; ++y)
      for (Integer z = 1; z <= 3; ++z)
        for (Integer t = 1; t <= 2; ++t) {
          const bool old = x <= 2 && y <= 3 && z <= 2;
          ASSERT_EQ(m.GetVal(x, y, z, t), old ? Pattern(x, y, z, t) : 0.0) << x << y << z << t;
        }
  m.Resize(1, 2, 3, 1);
  EXPECT_EQ(m.GetVal(1, 2, 2, 1), Pattern(1, 2, 2, 1));
  EXPECT_EQ(m.GetVal(1, 2, 3, 1), 0);
  EXPECT_EQ(m.GetVal(1, 2, 2, 2), 0);

  m.SetNrOfLayers(0);
  EXPECT_EQ(m.NrOfLayers(), 1);
  m.SetNrOfTimeSlots(4);
  m.SetNrOfColumns(-3);
  m.SetNrOfRows(7);
  EXPECT_EQ(m.NrOfTimeSlots(), 4);
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 7);
  EXPECT_EQ(m.GetVal(1, 2, 1, 1), Pattern(1, 2, 1, 1));
}

TEST(TMat4D, ResizeAndClearZeroesEvenAtTheSameSize) {
  TMat4D m(nullptr);
  m.Resize(2, 2, 2, 1);
  FillPattern(m);
  ChangeCounter changes(m);
  m.ResizeAndClear(2, 2, 2, 1);
  EXPECT_EQ(m.GetVal(2, 2, 2, 1), 0);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(TMat4D, FillsAndWhichOfThemFireOnChange) {
  TMat4D m(nullptr);
  m.Resize(2, 2, 2, 2);
  ChangeCounter changes(m);
  m.Fill(7);
  EXPECT_EQ(m.GetVal(2, 1, 2, 1), 7);
  EXPECT_EQ(changes.Take(), 1);
  m.Fill(-0.0);
  EXPECT_FALSE(std::signbit(m.GetVal(1, 2, 1, 2)));
  EXPECT_EQ(m.GetVal(1, 2, 1, 2), 0);
  EXPECT_EQ(changes.Take(), 1);
  m.Fill(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(m.GetVal(2, 2, 2, 2)));
  m.Fill(0);
  changes.Take();

  m.FillLayer(2, 4);
  m.FillLayer(3, 9);
  m.FillLayer(0, 9);
  EXPECT_EQ(changes.Take(), 0);
  for (Integer x = 1; x <= 2; ++x)
    for (Integer y = 1; y <= 2; ++y)
      for (Integer t = 1; t <= 2; ++t) {
        EXPECT_EQ(m.GetVal(x, y, 1, t), 0);
        EXPECT_EQ(m.GetVal(x, y, 2, t), 4);
      }

  m.Resize(3, 2, 2, 2);
  changes.Take();
  m.FillDiag(-1);
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(m.GetVal(1, 1, 1, 1), -1);
  EXPECT_EQ(m.GetVal(2, 2, 2, 2), -1);
  EXPECT_EQ(m.GetVal(2, 2, 2, 1), 4);
}

TEST(TMat4D, RandomFillsDrawColumnOutermostAndTimeSlotInnermost) {
  TMat4D m(nullptr);
  m.Resize(2, 3, 2, 2);
  ChangeCounter changes(m);
  auto expectDraws = [&](auto draw) {
    for (Integer x = 1; x <= 2; ++x)
      for (Integer y = 1; y <= 3; ++y)
        for (Integer z = 1; z <= 2; ++z)
          for (Integer t = 1; t <= 2; ++t) ASSERT_EQ(m.GetVal(x, y, z, t), draw()) << x << y << z << t;
  };
  SetRandSeed(11);
  m.FillRandomUniform(-1, 3);
  SetRandSeed(11);
  expectDraws([] { return -1 + 4 * Random(); });
  ResetGaussRandomValue();
  SetRandSeed(12);
  m.FillRandomGauss(5, 0.5);
  ResetGaussRandomValue();
  SetRandSeed(12);
  expectDraws([] { return 5 + 0.5 * GaussRandomValue(); });
  EXPECT_EQ(changes.Take(), 2);
}

TEST(TMat4D, LinearAddressesRunLayersFastestThenColumnsThenRows) {
  TMat4D m(nullptr);
  m.Resize(3, 2, 4, 2);
  EXPECT_EQ(m.Lin3DAddr(1, 1, 1), 0);
  EXPECT_EQ(m.Lin3DAddr(1, 1, 2), 1);
  EXPECT_EQ(m.Lin3DAddr(2, 1, 1), 4);
  EXPECT_EQ(m.Lin3DAddr(1, 2, 1), 12);
  EXPECT_EQ(m.Lin3DAddr(3, 2, 4), 23);
  for (auto [x, y, l] : {std::tuple{0, 1, 1}, {4, 1, 1}, {1, 3, 1}, {1, 1, 5}, {1, 1, 0}})
    EXPECT_EQ(m.Lin3DAddr(x, y, l), -1);

  // Every address converts back to its indices; addresses outside leave the outputs alone.
  for (Integer a = 0; a < 24; ++a) {
    Integer x = 0, y = 0, l = 0;
    ASSERT_TRUE(m.ConvertLinTo3DAddr(a, x, y, l));
    ASSERT_EQ(m.Lin3DAddr(x, y, l), a);
  }
  for (Integer a : {-1, 24, INT_MAX}) {
    Integer x = 7, y = 8, l = 9;
    EXPECT_FALSE(m.ConvertLinTo3DAddr(a, x, y, l));
    EXPECT_EQ(x * 100 + y * 10 + l, 789);
  }
}

TEST(TMat4D, FindTakesTheFirstNearestCellOfTheRanges) {
  TMat4D m(nullptr);
  m.Resize(3, 3, 2, 2);
  m.Fill(5);
  Integer x, y, z, t;
  m.Find(0, 0, 0, 0, 0, 0, 0, 0, 1, x, y, z, t);
  EXPECT_EQ(std::tuple(x, y, z, t), std::tuple(1, 1, 1, 1));
  m.Find(2, 3, 3, 2, 2, 9, 2, 2, 1, x, y, z, t);
  EXPECT_EQ(std::tuple(x, y, z, t), std::tuple(2, 2, 2, 2));

  // Equally near cells: the one visited first (column outermost, time slot innermost) wins.
  m.SetVal(3, 1, 1, 1, 1.5);
  m.SetVal(2, 3, 2, 2, 0.5);
  m.SetVal(2, 3, 1, 2, 1.5);
  m.Find(0, 0, 0, 0, 0, 0, 0, 0, 1, x, y, z, t);
  EXPECT_EQ(std::tuple(x, y, z, t), std::tuple(2, 3, 1, 2));

  // Cells at MaxRealDouble or beyond, and NaN, are never taken.
  m.Fill(std::numeric_limits<double>::quiet_NaN());
  m.Find(0, 0, 0, 0, 0, 0, 0, 0, 1, x, y, z, t);
  EXPECT_EQ(std::tuple(x, y, z, t), std::tuple(0, 0, 0, 0));
  m.Fill(MaxRealDouble);
  m.Find(0, 0, 0, 0, 0, 0, 0, 0, 0, x, y, z, t);
  EXPECT_EQ(x, 0);
}

TEST(TMat4D, CountValuesCountsTheClosedRangeWithinTheRanges) {
  TMat4D m(nullptr);
  m.Resize(2, 2, 3, 1);
  FillPattern(m);  // values 1111 .. 2231
  EXPECT_EQ(m.CountValues(0, 0, 0, 0, 0, 0, 0, 0, 1121, 2111), 6);
  EXPECT_EQ(m.CountValues(2, 2, 0, 0, 3, 3, 0, 0, 0, 1e9), 2);
  EXPECT_EQ(m.CountValues(0, 0, 0, 0, 0, 0, 0, 0, 5, 4), 0);
}

TEST(TMat4D, AssignCopiesSizeCellsAndEventsWithoutFiring) {
  TMat4D src(nullptr);
  src.Resize(2, 3, 2, 2);
  FillPattern(src);
  src.SetDataID("cube");
  int percent = 0;
  src.OnPercentDone = [&](TObject*, Integer p) { percent = p; };
  TMat4D dst(nullptr);
  ChangeCounter changes(dst);
  dst.Assign(&src);
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(dst.CellCount(), 24);
  EXPECT_EQ(dst.GetVal(2, 3, 2, 2), Pattern(2, 3, 2, 2));
  EXPECT_EQ(dst.DataID(), "cube");
  dst.FirePercentDone(42);
  EXPECT_EQ(percent, 42);
  // The copy's OnChange is now the source's (none).
  dst.Fill(1);
  EXPECT_EQ(changes.Count, 0);
}

TEST(TMat4D, CloneCopiesCellsInAboutAHundredProgressSteps) {
  TMat4D src(nullptr);
  src.Resize(30, 20, 3, 2);
  FillPattern(src);
  src.SetDataID("src");
  TMat4D dst(nullptr);
  dst.SetDataID("dst");
  ChangeCounter changes(dst);
  const double before = ProgressCounter;
  dst.Clone(&src);
  // 600 pixels: a step every 7th pixel.
  EXPECT_EQ(ProgressCounter - before, 600 / 7);
  EXPECT_EQ(changes.Take(), 2);
  EXPECT_EQ(dst.GetVal(30, 20, 3, 2), Pattern(30, 20, 3, 2));
  EXPECT_EQ(dst.GetVal(7, 11, 2, 1), Pattern(7, 11, 2, 1));
  EXPECT_EQ(dst.DataID(), "dst");
  dst.Clone(nullptr);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(TMat4D, MemoryConsumedIsTheStorageInMebibytes) {
  TMat4D m(nullptr);
  m.Resize(128, 128, 16, 2);
  EXPECT_DOUBLE_EQ(m.MemoryConsumed(), 4.0);
}

TEST(TMat4D, ASizeBeyondMemoryRaisesTheUnitErrorAndKeepsTheSize) {
  TMat4D m(nullptr);
  m.SetName("Cube");
  m.Resize(2, 1, 1, 1);
  try {
    m.Resize(65536, 65536, 65536, 65536);
    FAIL() << "no error";
  } catch (const EKRDMatrixError& e) {
    EXPECT_EQ(e.Message(), "Component \"Cube\": not enough memory on heap");
  }
  EXPECT_EQ(m.NrOfColumns(), 2);
  EXPECT_EQ(m.CellCount(), 2);
}

}  // namespace
