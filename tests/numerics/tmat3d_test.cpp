#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/numerics/change_counter.h"

namespace {

double Pattern(Integer x, Integer y, Integer z) { return 100.0 * x + 10.0 * y + z; }

void FillPattern(TMat3D& m) {
  for (Integer x = 1; x <= m.NrOfColumns(); ++x)
    for (Integer y = 1; y <= m.NrOfRows(); ++y)
      for (Integer z = 1; z <= m.NrOfLayers(); ++z) m.SetVal(x, y, z, Pattern(x, y, z));
}

TEST(TMat3D, StorageRunsLayerFastestAndResizeKeepsCells) {
  TMat3D m(nullptr);
  EXPECT_EQ(m.GetVal(1, 1, 1), 0);
  m.Resize(2, 3, 4);
  FillPattern(m);
  const double* d = m.Data();
  std::size_t i = 0;
  for (Integer x = 1; x <= 2; ++x)
    for (Integer y = 1; y <= 3; ++y)
      for (Integer z = 1; z <= 4; ++z, ++i) ASSERT_EQ(d[i], Pattern(x, y, z));

  ChangeCounter changes(m);
  EXPECT_TRUE(m.Resize(2, 3, 0));
  EXPECT_EQ(changes.Take(), 0);
  m.Resize(3, 2, 5);
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(m.GetVal(2, 2, 4), Pattern(2, 2, 4));
  EXPECT_EQ(m.GetVal(2, 2, 5), 0);
  EXPECT_EQ(m.GetVal(3, 1, 1), 0);
  EXPECT_EQ(m.GetVal(1, 3, 1), 0);
  m.SetNrOfRows(-1);
  EXPECT_EQ(m.NrOfRows(), 1);
}

TEST(TMat3D, FillFiresNothingWhileTheOtherFillsFireOnce) {
  TMat3D m(nullptr);
  m.Resize(2, 2, 3);
  ChangeCounter changes(m);
  m.Fill(3);
  m.Fill(0);
  m.ResizeAndClear(2, 2, 3);
  m.SetVal(1, 1, 1, 5);
  EXPECT_EQ(changes.Take(), 0);
  m.FillDiag(9);
  EXPECT_EQ(m.GetVal(2, 2, 2), 9);
  EXPECT_EQ(m.GetVal(2, 2, 3), 0);
  EXPECT_EQ(changes.Take(), 1);
  SetRandSeed(5);
  m.FillRandomUniform(0, 10);
  EXPECT_EQ(changes.Take(), 1);
  SetRandSeed(5);
  for (Integer x = 1; x <= 2; ++x)
    for (Integer y = 1; y <= 2; ++y)
      for (Integer z = 1; z <= 3; ++z) ASSERT_EQ(m.GetVal(x, y, z), 10 * Random());
}

TEST(TMat3D, CloneCopiesThroughSetValAndAssignIsNotSupported) {
  TMat3D src(nullptr);
  src.Resize(2, 2, 2);
  FillPattern(src);
  TMat3D dst(nullptr);
  ChangeCounter changes(dst);
  dst.Clone(&src);
  EXPECT_EQ(changes.Take(), 2);
  EXPECT_EQ(dst.GetVal(2, 1, 2), Pattern(2, 1, 2));
  EXPECT_THROW(dst.Assign(&src), EConvertError);
}

TEST(TMat3D, FindTakesTheFirstNearestCell) {
  TMat3D m(nullptr);
  m.Resize(2, 2, 2);
  m.Fill(4);
  Integer x, y, z;
  m.Find(0, 0, 0, 0, 0, 0, 0, x, y, z);
  EXPECT_EQ(std::tuple(x, y, z), std::tuple(1, 1, 1));
  m.SetVal(1, 2, 2, 1);
  m.SetVal(2, 1, 1, 1);
  m.Find(0, 0, 0, 0, 0, 0, 1, x, y, z);
  EXPECT_EQ(std::tuple(x, y, z), std::tuple(1, 2, 2));
  m.Find(2, 2, 0, 0, 0, 0, 1, x, y, z);
  EXPECT_EQ(std::tuple(x, y, z), std::tuple(2, 1, 1));
}

}  // namespace
