#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/mat4d_pattern.h"

namespace {

using testsupport::FillPattern;
using testsupport::Pattern;

// Every cell of m equals Expected(x, y, z, t), and the counts are as given.
void ExpectCells(const TMat4D& m, Integer nx, Integer ny, Integer nz, Integer nt,
                 const std::function<double(Integer, Integer, Integer, Integer)>& Expected) {
  ASSERT_EQ(m.NrOfColumns(), nx);
  ASSERT_EQ(m.NrOfRows(), ny);
  ASSERT_EQ(m.NrOfLayers(), nz);
  ASSERT_EQ(m.NrOfTimeSlots(), nt);
  for (Integer x = 1; x <= nx; ++x)
    for (Integer y = 1; y <= ny; ++y)
      for (Integer z = 1; z <= nz; ++z)
        for (Integer t = 1; t <= nt; ++t)
          ASSERT_EQ(m.GetVal(x, y, z, t), Expected(x, y, z, t)) << x << "," << y << "," << z << "," << t;
}

TEST(Mat4DReshape, MirrorsReverseOneDimensionEach) {
  TMat4D m(nullptr);
  FillPattern(m, 3, 2, 4, 3);
  ChangeCounter changes(m);
  m.MirrorColumns();
  ExpectCells(m, 3, 2, 4, 3, [](Integer x, Integer y, Integer z, Integer t) { return Pattern(4 - x, y, z, t); });
  m.MirrorRows();
  m.MirrorLayers();
  m.MirrorTimeSlots();
  ExpectCells(m, 3, 2, 4, 3,
              [](Integer x, Integer y, Integer z, Integer t) { return Pattern(4 - x, 3 - y, 5 - z, 4 - t); });
  EXPECT_EQ(changes.Take(), 4);
}

TEST(Mat4DReshape, CutKeepsTheBlockOfTheRanges) {
  TMat4D m(nullptr);
  FillPattern(m, 4, 2, 3, 1);
  ChangeCounter changes(m);
  m.Cut(2, 3, 1, 1, 0, 0, 0, 0);
  ExpectCells(m, 2, 1, 3, 1, [](Integer x, Integer y, Integer z, Integer t) { return Pattern(x + 1, y, z, t); });
  EXPECT_EQ(changes.Take(), 1);

  FillPattern(m, 5, 4, 3, 3);
  m.Cut(4, 2, 9, 3, 2, 2, 3, 2);
  ExpectCells(m, 3, 2, 1, 2,
              [](Integer x, Integer y, Integer z, Integer t) { return Pattern(x + 1, y + 2, z + 1, t + 1); });
}

TEST(Mat4DReshape, ResampleKeepsEveryNthCellOrAveragesFullBlocks) {
  TMat4D m(nullptr);
  FillPattern(m, 5, 5, 2, 2);
  m.Resample(2, 0, 2, 0, 1, 0, 1, 0, false);
  ExpectCells(m, 3, 3, 2, 2,
              [](Integer x, Integer y, Integer z, Integer t) { return Pattern(2 * x - 1, 2 * y - 1, z, t); });

  // Offset 3 with divisor 2 is offset 1, and -1 is offset 1 as well.
  for (Integer offset : {3, -1}) {
    SCOPED_TRACE(offset);
    FillPattern(m, 5, 1, 1, 1);
    m.Resample(2, offset, 1, 0, 1, 0, 1, 0, false);
    ExpectCells(m, 2, 1, 1, 1, [](Integer x, Integer y, Integer z, Integer t) { return Pattern(2 * x, y, z, t); });
  }

  // Every cell 4 in a 5 x 5 plane: inner blocks average 4, the edge blocks hold 2 or 1 cells of the 4.
  m.Resize(5, 5, 1, 1);
  m.Fill(4);
  ChangeCounter changes(m);
  m.Resample(2, 0, 2, 0, 1, 0, 1, 0, true);
  ExpectCells(m, 3, 3, 1, 1,
              [](Integer x, Integer y, Integer, Integer) { return (x < 3 ? 2 : 1) * (y < 3 ? 2 : 1) * 1.0; });
  EXPECT_EQ(changes.Take(), 1);

  FillPattern(m, 2, 2, 2, 2);
  m.Resample(1, 0, 1, 0, 2, 1, 2, 0, true);
  ExpectCells(m, 2, 2, 1, 1,
              [](Integer x, Integer y, Integer, Integer) { return (Pattern(x, y, 2, 1) + Pattern(x, y, 2, 2)) / 4; });
}

TEST(Mat4DReshape, ResampleWithADivisorBelowOneRaisesAndKeepsTheMatrix) {
  TMat4D m(nullptr);
  m.SetName("Cube");
  FillPattern(m, 3, 3, 2, 1);
  ChangeCounter changes(m);
  for (Integer bad : {0, -2}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(m.Resample(1, 0, 1, 0, bad, 0, 1, 0, false), EKRDMatrixError);
  }
  ExpectCells(m, 3, 3, 2, 1, Pattern);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(Mat4DReshape, TransposeExchangesColumnsAndRowsInEveryLayerAndTimeSlot) {
  TMat4D m(nullptr);
  FillPattern(m, 3, 2, 2, 3);
  ChangeCounter changes(m);
  EXPECT_TRUE(m.Transpose());
  ExpectCells(m, 2, 3, 2, 3, [](Integer x, Integer y, Integer z, Integer t) { return Pattern(y, x, z, t); });
  EXPECT_EQ(changes.Take(), 1);
}

TEST(Mat4DReshape, ProgressCountsPlannedStepsInPercent) {
  TMat4D m(nullptr);
  std::vector<Integer> percents;
  m.OnPercentDone = [&](TObject*, Integer p) { percents.push_back(p); };
  // Transpose of 3 x 2 pixels: 12 steps, one event each.
  FillPattern(m, 3, 2, 1, 1);
  m.Transpose();
  EXPECT_EQ(percents, (std::vector<Integer>{8, 17, 25, 33, 42, 50, 58, 67, 75, 83, 92, 100}));
  // Cut to 1 layer and 3 time slots: 6 steps.
  percents.clear();
  FillPattern(m, 2, 2, 4, 3);
  m.Cut(0, 0, 0, 0, 2, 2, 0, 0);
  EXPECT_EQ(percents, (std::vector<Integer>{17, 33, 50, 67, 83, 100}));
  // Resample to 250 x 1 planes: 250 steps, an event every second one.
  percents.clear();
  FillPattern(m, 1, 1, 500, 1);
  m.Resample(1, 0, 1, 0, 2, 0, 1, 0, false);
  ASSERT_EQ(percents.size(), 125u);
  EXPECT_EQ(percents.front(), 1);
  EXPECT_EQ(percents[1], 2);
  EXPECT_EQ(percents.back(), 100);
}

TEST(Mat4DBlockCopies, CopyFromTakesTheWholeSourceAndSkipsTargetsOutside) {
  TMat4D src(nullptr);
  FillPattern(src, 2, 2, 2, 2);
  TMat4D m(nullptr);
  m.Resize(3, 3, 2, 2);
  ChangeCounter changes(m);
  const double before = ProgressCounter;
  m.CopyFrom(&src, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 1, 2);
  EXPECT_EQ(ProgressCounter - before, 4);
  ExpectCells(m, 3, 3, 2, 2, [](Integer x, Integer y, Integer z, Integer t) {
    return x >= 2 && y == 3 && t == 2 ? Pattern(x - 1, 1, z, 1) : 0.0;
  });
  EXPECT_EQ(changes.Take(), 1);
  m.CopyFrom(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(Mat4DBlockCopies, CopyFromWithinOneMatrixReadsTheBlockFirst) {
  TMat4D m(nullptr);
  FillPattern(m, 4, 1, 1, 1);
  m.CopyFrom(&m, 1, 3, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1);
  ExpectCells(m, 4, 1, 1, 1, [](Integer x, Integer y, Integer z, Integer t) {
    return x == 1 ? Pattern(1, y, z, t) : Pattern(x - 1, y, z, t);
  });
}

TEST(Mat4DBlockCopies, LayersAndTimeSlotsIntoTheTwoAndThreeDimensionalMatrices) {
  TMat4D m(nullptr);
  FillPattern(m, 3, 2, 3, 2);
  TMatrix layer(nullptr);
  ChangeCounter layerChanges(layer);
  m.CopyLayerToMatrix(&layer, 2, 3, 0, 0, 3, 2);
  ASSERT_EQ(layer.NrOfColumns(), 2);
  ASSERT_EQ(layer.NrOfRows(), 2);
  EXPECT_EQ(layer.GetVal(1, 2), Pattern(2, 2, 3, 2));
  EXPECT_EQ(layer.GetVal(2, 1), Pattern(3, 1, 3, 2));
  EXPECT_EQ(layerChanges.Take(), 1 + 4);

  TMat3D slot(nullptr);
  m.CopyTimeSlotToMat3D(&slot, 0, 0, 2, 2, 3, 2, 1);
  ASSERT_EQ(slot.NrOfColumns(), 3);
  ASSERT_EQ(slot.NrOfRows(), 1);
  ASSERT_EQ(slot.NrOfLayers(), 2);
  EXPECT_EQ(slot.GetVal(3, 1, 2), Pattern(3, 2, 3, 1));

  TMat3D cube(nullptr);
  cube.Resize(2, 2, 2);
  cube.SetVal(2, 1, 2, 5);
  cube.CopyLayerToMatrix(&layer, 0, 0, 0, 0, 2);
  EXPECT_EQ(layer.GetVal(2, 1), 5);
}

TEST(Mat4DBlockCopies, IndexChecksRaiseInOrderAndChangeNothing) {
  TMat4D m(nullptr);
  m.SetName("Cube");
  FillPattern(m, 2, 2, 2, 2);
  TMatrix dest(nullptr);
  dest.Resize(1, 1);
  dest.SetVal(1, 1, 9);
  TMat3D cube(nullptr);
  TMatrix src(nullptr);
  ChangeCounter changes(m);
  ChangeCounter destChanges(dest);
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* reason;
  };
  const Case cases[] = {
      {"layer 0", [&] { m.CopyLayerToMatrix(&dest, 0, 0, 0, 0, 0, 1); }, "specified layer beyond data range"},
      {"layer before slot", [&] { m.CopyLayerToMatrix(&dest, 0, 0, 0, 0, 3, 3); }, "specified layer beyond data range"},
      {"slot", [&] { m.CopyLayerToMatrix(&dest, 0, 0, 0, 0, 1, 3); }, "specified time slot beyond data range"},
      {"to layer", [&] { m.CopyMatrixToLayer(&src, 0, 0, 0, 0, 1, 0, 1, 1); }, "specified time slot beyond data range"},
      {"slot to 3D", [&] { m.CopyTimeSlotToMat3D(&cube, 0, 0, 0, 0, 0, 0, 5); },
       "specified time slot beyond data range"},
      {"3D to slot", [&] { m.CopyMat3DToTimeSlot(&cube, 0, 0, 0, 0, 0, 0, -1, 1, 1, 1); },
       "specified time slot beyond data range"},
      {"pixel column", [&] { m.CopyArrayToPixel({1}, 3, 9, 9, 9); }, "specified column beyond data range"},
      {"pixel row", [&] { m.CopyArrayToPixel({1}, 1, 0, 9, 9); }, "specified row beyond data range"},
      {"pixel layer", [&] { m.CopyArrayToPixel({1}, 1, 1, 3, 9); }, "specified layer beyond data range"},
      {"pixel slot", [&] { m.CopyArrayToPixel({1}, 1, 1, 1, 9); }, "specified time slot beyond data range"},
      {"3D layer", [&] { cube.CopyMatrixToLayer(&src, 1, 1, 1, 1, 2, 1, 1); }, "specified layer beyond data range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const EKRDMatrixError& e) {
      EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
    }
  }
  ExpectCells(m, 2, 2, 2, 2, Pattern);
  EXPECT_EQ(dest.NrOfColumns(), 1);
  EXPECT_EQ(dest.GetVal(1, 1), 9);
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_EQ(destChanges.Take(), 0);
}

TEST(Mat4DBlockCopies, CopiesIntoOneLayerOrTimeSlotTakeTheSourceRangeOfTheSource) {
  TMat4D m(nullptr);
  m.Resize(4, 4, 2, 2);
  ChangeCounter changes(m);
  TMatrix src(nullptr);
  src.Resize(2, 3);
  for (Integer c = 1; c <= 2; ++c)
    for (Integer r = 1; r <= 3; ++r) src.SetVal(c, r, 10 * c + r);
  // 0, 0 is the source's whole width, 2 columns, not this matrix's 4: columns 3..4 of the layer keep their cells.
  m.Fill(-1);
  changes.Take();
  m.CopyMatrixToLayer(&src, 0, 0, 2, 3, 2, 1, 1, 1);
  ExpectCells(m, 4, 4, 2, 2, [](Integer x, Integer y, Integer z, Integer t) {
    if (z == 2 && t == 1 && x <= 2 && y <= 2) return 10.0 * x + (y + 1);
    return -1.0;
  });
  EXPECT_EQ(changes.Take(), 0);

  TMat3D cube(nullptr);
  cube.Resize(2, 1, 3);
  for (Integer z = 1; z <= 3; ++z) cube.SetVal(1, 1, z, z);
  m.Fill(-1);
  m.CopyMat3DToTimeSlot(&cube, 1, 2, 0, 0, 2, 9, 2, 4, 4, 1);
  ExpectCells(m, 4, 4, 2, 2, [](Integer x, Integer y, Integer z, Integer t) {
    if (t == 2 && x == 4 && y == 4) return z == 1 ? 2.0 : 3.0;
    return -1.0;
  });

  // TMat3D takes the source bounds as given: a reversed pair copies nothing, cells beyond the source read 0.
  TMat3D layers(nullptr);
  layers.Resize(3, 1, 1);
  layers.Fill(-1);
  layers.CopyMatrixToLayer(&src, 2, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(layers.GetVal(1, 1, 1), -1);
  layers.CopyMatrixToLayer(&src, 2, 3, 1, 1, 1, 2, 1);
  EXPECT_EQ(layers.GetVal(1, 1, 1), -1);
  EXPECT_EQ(layers.GetVal(2, 1, 1), 21);
  EXPECT_EQ(layers.GetVal(3, 1, 1), 0);
}

TEST(Mat4DBlockCopies, CopyArrayToPixelFillsTheLayersThatThereAre) {
  TMat4D m(nullptr);
  m.Resize(2, 2, 8, 2);
  const TDoubleArray ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  m.CopyArrayToPixel(ten, 2, 1, 5, 2);
  for (Integer z = 1; z <= 8; ++z) EXPECT_EQ(m.GetVal(2, 1, z, 2), z >= 5 ? z - 4 : 0) << z;
  m.CopyArrayToPixel({-1, -2}, 2, 1, 5, 2);
  EXPECT_EQ(m.GetVal(2, 1, 6, 2), -2);
  EXPECT_EQ(m.GetVal(2, 1, 7, 2), 3);
  m.CopyArrayToPixel({}, 2, 1, 8, 2);
  EXPECT_EQ(m.GetVal(2, 1, 8, 2), 4);
}

}  // namespace
