#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/numerics/change_counter.h"

namespace {

// Cell (c, r) := 10 * c + r.
void FillPattern(TMatrix& m) {
  for (Integer c = 1; c <= m.NrOfColumns(); ++c)
    for (Integer r = 1; r <= m.NrOfRows(); ++r) m.SetVal(c, r, 10.0 * c + r);
}

TEST(TMatrix, NewMatrixIsOneCellOfZeroAndIgnoresAccessOutside) {
  TMatrix m(nullptr);
  ChangeCounter changes(m);
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 1);
  EXPECT_EQ(m.GetVal(1, 1), 0);
  EXPECT_EQ(m.GetFPrecis(1), 15);
  EXPECT_EQ(m.GetFPrecis(2), -1);
  for (auto [c, r] : {std::pair{0, 1}, {2, 1}, {1, 2}, {1, 0}, {INT_MIN, INT_MIN}, {INT_MAX, 1}}) {
    m.SetVal(c, r, 5);
    EXPECT_EQ(m.GetVal(c, r), 0);
  }
  EXPECT_EQ(changes.Take(), 0);
  m.SetVal(1, 1, 2.5);
  EXPECT_EQ(m.GetVal(1, 1), 2.5);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(TMatrix, ResizeFiresOnlyOnARealChangeAndClampsNegativeCounts) {
  TMatrix m(nullptr);
  m.Resize(3, 4);
  ChangeCounter changes(m);
  EXPECT_TRUE(m.Resize(3, 4));
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_TRUE(m.Resize(-2, 5));
  EXPECT_EQ(m.NrOfColumns(), 0);
  EXPECT_EQ(m.NrOfRows(), 5);
  EXPECT_EQ(changes.Take(), 1);
  m.SetNrOfRows(-7);
  EXPECT_EQ(m.NrOfRows(), 0);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(TMatrix, GrowingKeepsCellsAndAddsZeros) {
  TMatrix m(nullptr);
  m.Resize(1, 3);
  FillPattern(m);
  m.SetNrOfColumns(2);
  m.SetNrOfRows(10);
  for (Integer r = 1; r <= 10; ++r) {
    EXPECT_EQ(m.GetVal(1, r), r <= 3 ? 10.0 + r : 0.0) << r;
    EXPECT_EQ(m.GetVal(2, r), 0.0) << r;
  }
}

TEST(TMatrix, CellsOfTheFirstColumnReappearAfterAShrinkToZero) {
  TMatrix m(nullptr);
  m.Resize(3, 2);
  FillPattern(m);
  m.Resize(0, 2);
  EXPECT_EQ(m.GetVal(1, 1), 0);
  m.Resize(3, 2);
  EXPECT_EQ(m.GetVal(1, 1), 11);
  EXPECT_EQ(m.GetVal(1, 2), 12);
  // Columns 2 and 3 left the storage: they come back as zeros.
  EXPECT_EQ(m.GetVal(2, 1), 0);
  EXPECT_EQ(m.GetVal(3, 2), 0);
}

TEST(TMatrix, GrowingOneRowOrColumnAtATimeKeepsEveryCellAndClearsRegrownOnes) {
  TMatrix m(nullptr);
  const Integer n = 150;
  // Rows one at a time, as the file reader grows a spectrum; every step writes its new row.
  m.Resize(3, 1);
  for (Integer r = 1; r <= n; ++r) {
    m.SetNrOfRows(r);
    for (Integer c = 1; c <= 3; ++c) m.SetVal(c, r, 1000.0 * c + r);
  }
  // Then columns one at a time.
  for (Integer c = 4; c <= n; ++c) {
    m.SetNrOfColumns(c);
    for (Integer r = 1; r <= n; ++r) EXPECT_EQ(m.GetVal(c, r), 0.0);
    for (Integer r = 1; r <= n; ++r) m.SetVal(c, r, 1000.0 * c + r);
  }
  for (Integer c = 1; c <= n; ++c)
    for (Integer r = 1; r <= n; ++r) ASSERT_EQ(m.GetVal(c, r), 1000.0 * c + r) << c << ", " << r;
  // A shrink and regrowth inside the capacity shows zeros, not the old cells.
  m.Resize(n - 1, n - 2);
  m.Resize(n, n);
  EXPECT_EQ(m.GetVal(n, 1), 0);
  EXPECT_EQ(m.GetVal(1, n), 0);
  EXPECT_EQ(m.GetVal(n - 1, n - 2), 1000.0 * (n - 1) + n - 2);
  // A shrink far below the storage still keeps the cells inside.
  m.Resize(2, 2);
  EXPECT_EQ(m.GetVal(2, 2), 2002);
  m.Resize(3, 3);
  EXPECT_EQ(m.GetVal(3, 3), 0);
}

TEST(TMatrix, ResizeAndClearZeroesEvenAtTheSameSize) {
  TMatrix m(nullptr);
  m.Resize(2, 2);
  FillPattern(m);
  ChangeCounter changes(m);
  EXPECT_TRUE(m.ResizeAndClear(2, 2));
  EXPECT_EQ(m.GetVal(2, 2), 0);
  EXPECT_EQ(changes.Take(), 1);
  FillPattern(m);
  changes.Take();
  EXPECT_TRUE(m.ResizeAndClear(3, 2));
  EXPECT_EQ(m.GetVal(1, 1), 0);
  EXPECT_EQ(changes.Take(), 2);
}

TEST(TMatrix, PrecisionIsClampedAndIndexedByWidthOrDecimals) {
  TMatrix m(nullptr);
  m.SetFPrecis(1, 40);
  EXPECT_EQ(m.GetFPrecis(1), 25);
  m.SetFPrecis(0, -5);
  EXPECT_EQ(m.GetFPrecis(1), -1);
  m.SetFPrecis(9, 4);
  EXPECT_EQ(m.GetFPrecis(2), 4);
  EXPECT_EQ(m.GetFPrecis(7), 4);
  EXPECT_EQ(m.GetFPrecis(-3), -1);
}

TEST(TMatrix, FillsWriteTheCellsAndFireOnce) {
  TMatrix m(nullptr);
  m.Resize(3, 2);
  ChangeCounter changes(m);
  m.Fill(4);
  EXPECT_EQ(m.GetVal(3, 2), 4);
  EXPECT_EQ(changes.Take(), 1);
  m.FillDiag(-1);
  EXPECT_EQ(m.GetVal(1, 1), -1);
  EXPECT_EQ(m.GetVal(2, 2), -1);
  EXPECT_EQ(m.GetVal(3, 2), 4);
  EXPECT_EQ(changes.Take(), 1);

  // The random fills draw columns outer, rows inner.
  SetRandSeed(7);
  m.FillRandomUniform(2, 5);
  EXPECT_EQ(changes.Take(), 1);
  SetRandSeed(7);
  for (Integer c = 1; c <= 3; ++c)
    for (Integer r = 1; r <= 2; ++r) EXPECT_EQ(m.GetVal(c, r), 2 + 3 * Random());
  ResetGaussRandomValue();
  SetRandSeed(8);
  m.FillRandomGauss(10, 2);
  ResetGaussRandomValue();
  SetRandSeed(8);
  for (Integer c = 1; c <= 3; ++c)
    for (Integer r = 1; r <= 2; ++r) EXPECT_EQ(m.GetVal(c, r), 10 + 2 * GaussRandomValue());
}

TEST(TMatrix, AssignCopiesEverythingButFiresNothingAndEmptiesStorageForAZeroCount) {
  TMatrix src(nullptr);
  src.Resize(0, 3);
  src.SetDataID("spectra");
  src.SetFPrecis(1, 9);
  src.SetFPrecis(2, 3);
  int srcEvents = 0;
  src.OnChange = [&](TObject*) { ++srcEvents; };

  TMatrix dst(nullptr);
  dst.Resize(2, 2);
  ChangeCounter changes(dst);
  dst.Assign(&src);
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_EQ(dst.NrOfColumns(), 0);
  EXPECT_EQ(dst.NrOfRows(), 3);
  EXPECT_EQ(dst.DataID(), "spectra");
  EXPECT_EQ(dst.GetFPrecis(1), 9);
  EXPECT_EQ(dst.GetFPrecis(2), 3);
  EXPECT_EQ(dst.GetVal(1, 1), 0);
  // The events came along; an empty storage makes Fill do nothing.
  dst.Fill(1);
  EXPECT_EQ(srcEvents, 0);
  // Regrowing an empty storage gives zero cells.
  dst.Resize(2, 3);
  EXPECT_EQ(srcEvents, 1);
  EXPECT_EQ(dst.GetVal(2, 3), 0);

  TMatrix full(nullptr);
  full.Resize(2, 3);
  FillPattern(full);
  dst.Assign(&full);
  EXPECT_EQ(dst.GetVal(2, 3), 23);
}

TEST(TMatrix, AssignFromAnotherClassFailsAsThePlatformDoes) {
  TMatrix m(nullptr);
  TMat4D cube(nullptr);
  EXPECT_THROW(m.Assign(&cube), EConvertError);
  EXPECT_THROW(cube.Assign(&m), EConvertError);
  EXPECT_THROW(m.Assign(nullptr), EConvertError);
}

TEST(TMatrix, CloneCopiesSizeAndCellsButKeepsOwnSettings) {
  TMatrix src(nullptr);
  src.Resize(2, 3);
  FillPattern(src);
  src.SetDataID("a");
  TMatrix dst(nullptr);
  dst.SetDataID("b");
  dst.SetFPrecis(1, 5);
  ChangeCounter changes(dst);
  dst.Clone(nullptr);
  EXPECT_EQ(changes.Take(), 0);
  dst.Clone(&src);
  // Resize, six cell writes, and one at the end.
  EXPECT_EQ(changes.Take(), 8);
  EXPECT_EQ(dst.NrOfColumns(), 2);
  EXPECT_EQ(dst.NrOfRows(), 3);
  EXPECT_EQ(dst.GetVal(2, 3), 23);
  EXPECT_EQ(dst.DataID(), "b");
  EXPECT_EQ(dst.GetFPrecis(1), 5);
}

struct CopyCase {
  const char* Name;
  Integer ColLo, RowLo, ColHi, RowHi, DestCol, DestRow;
  // Expected cells of a 4 x 3 destination, row by row, after copying from a 3 x 2 source with the pattern.
  double Want[3][4];
  int Events;
};

TEST(TMatrix, CopyFromClampsTheSourceBlockAndSkipsTargetsOutside) {
  const CopyCase cases[] = {
      {"zeros mean the first cell", 0, 0, 0, 0, 2, 2, {{0, 0, 0, 0}, {0, 11, 0, 0}, {0, 0, 0, 0}}, 2},
      {"reversed bounds", 3, 2, 1, 1, 1, 1, {{11, 21, 31, 0}, {12, 22, 32, 0}, {0, 0, 0, 0}}, 7},
      {"beyond the target", 1, 1, 3, 2, 3, 3, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 11, 21}}, 3},
      {"bounds beyond the source", 2, 2, 9, 9, 1, 1, {{22, 32, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 3},
  };
  TMatrix src(nullptr);
  src.Resize(3, 2);
  FillPattern(src);
  for (const CopyCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TMatrix dst(nullptr);
    dst.Resize(4, 3);
    ChangeCounter changes(dst);
    dst.CopyFrom(&src, k.ColLo, k.RowLo, k.ColHi, k.RowHi, k.DestCol, k.DestRow);
    EXPECT_EQ(changes.Take(), k.Events);
    for (Integer r = 1; r <= 3; ++r)
      for (Integer c = 1; c <= 4; ++c) EXPECT_EQ(dst.GetVal(c, r), k.Want[r - 1][c - 1]) << c << ", " << r;
  }
  TMatrix dst(nullptr);
  ChangeCounter changes(dst);
  dst.CopyFrom(static_cast<const TMatrix*>(nullptr), 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(TMatrix, CopyWithinOneMatrixReadsTheBlockBeforeWriting) {
  TMatrix m(nullptr);
  m.Resize(4, 1);
  FillPattern(m);  // 11 21 31 41
  m.CopyFrom(&m, 1, 1, 3, 1, 2, 1);
  EXPECT_EQ(m.GetVal(1, 1), 11);
  EXPECT_EQ(m.GetVal(2, 1), 11);
  EXPECT_EQ(m.GetVal(3, 1), 21);
  EXPECT_EQ(m.GetVal(4, 1), 31);
}

TEST(TMatrix, ASizeBeyondMemoryRaisesTheUnitErrorAndKeepsTheSize) {
  TMatrix m(nullptr);
  m.SetName("Spectra");
  m.Resize(2, 2);
  m.SetVal(2, 2, 5);
  ChangeCounter changes(m);
  try {
    m.Resize(INT_MAX, INT_MAX);
    FAIL() << "no error";
  } catch (const EKRDMatrixError& e) {
    EXPECT_EQ(e.Message(), "Component \"Spectra\": not enough memory on heap");
  }
  EXPECT_EQ(m.NrOfColumns(), 2);
  EXPECT_EQ(m.NrOfRows(), 2);
  EXPECT_EQ(m.GetVal(2, 2), 5);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(TMatrix, FireSortExchangePassesItsArguments) {
  TMatrix m(nullptr);
  m.FireSortExchange(2, 1, 2, 3, 4);
  std::vector<int> got;
  m.OnSortExchange = [&](TObject* s, std::uint8_t w, Integer a, Integer b, Integer f, Integer l) {
    EXPECT_EQ(s, &m);
    got = {w, a, b, f, l};
  };
  m.FireSortExchange(2, 5, 6, 7, 8);
  EXPECT_EQ(got, (std::vector<int>{2, 5, 6, 7, 8}));
}

}  // namespace
