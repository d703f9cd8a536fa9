#include "module/import/import_cube.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"

namespace {

// n spectra of Points points; point k of spectrum s holds 1000 s + k.
void MakeSpectra(TMatrix& Spectra, Integer n, Integer Points) {
  Spectra.Resize(n, Points);
  for (Integer s = 1; s <= n; ++s)
    for (Integer k = 1; k <= Points; ++k) Spectra.SetVal(s, k, 1000.0 * s + k);
}

TEST(ImportCube, SpectraFillTheImageRowByRow) {
  struct TCase {
    Integer Cols, Rows;
  };
  for (const TCase c : {TCase{3, 2}, TCase{1, 6}, TCase{6, 1}}) {
    SCOPED_TRACE(testing::Message() << c.Cols << "x" << c.Rows);
    TMatrix spectra(nullptr);
    MakeSpectra(spectra, 6, 4);
    TMat4D cube(nullptr);
    std::vector<Integer> rows;
    EXPECT_TRUE(FillCubeFromSpectra(spectra, c.Cols, c.Rows, 4, cube, [&](Integer Row) {
      rows.push_back(Row);
      return true;
    }));
    EXPECT_EQ(cube.NrOfColumns(), c.Cols);
    EXPECT_EQ(cube.NrOfRows(), c.Rows);
    EXPECT_EQ(cube.NrOfLayers(), 4);
    EXPECT_EQ(cube.NrOfTimeSlots(), 1);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.Rows));
    for (Integer i = 1; i <= c.Rows; ++i)
      for (Integer j = 1; j <= c.Cols; ++j)
        for (Integer k = 1; k <= 4; ++k)
          ASSERT_EQ(cube.GetVal(j, i, k, 1), 1000.0 * ((i - 1) * c.Cols + j) + k) << j << "," << i << "," << k;
  }
  // The layout 3 x 2: spectrum 4 at pixel (1, 2), spectrum 3 at (3, 1).
  TMatrix spectra(nullptr);
  MakeSpectra(spectra, 6, 1);
  TMat4D cube(nullptr);
  FillCubeFromSpectra(spectra, 3, 2, 1, cube, nullptr);
  EXPECT_EQ(cube.GetVal(1, 2, 1, 1), 4001.0);
  EXPECT_EQ(cube.GetVal(3, 1, 1, 1), 3001.0);
  // A fill stopped before row 2 leaves that row as it was.
  cube.Resize(3, 2, 1, 1);
  cube.Fill(0);
  EXPECT_FALSE(FillCubeFromSpectra(spectra, 3, 2, 1, cube, [](Integer Row) { return Row < 2; }));
  EXPECT_EQ(cube.GetVal(3, 1, 1, 1), 3001.0);
  EXPECT_EQ(cube.GetVal(1, 2, 1, 1), 0.0);
}

TEST(ImportCube, TooFewSpectraOrPointsAreRefusedBeforeTheCubeChanges) {
  TMatrix spectra(nullptr);
  MakeSpectra(spectra, 6, 4);
  TMat4D cube(nullptr);
  cube.Resize(2, 2, 2, 1);
  EXPECT_THROW(FillCubeFromSpectra(spectra, 4, 2, 4, cube, nullptr), EKRDMatrixError);
  EXPECT_THROW(FillCubeFromSpectra(spectra, 3, 2, 5, cube, nullptr), EKRDMatrixError);
  EXPECT_EQ(cube.NrOfColumns(), 2);
}

TEST(ImportCube, MetaDataOfAnInfraredImage) {
  detail::SetClock([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
  TMat4D cube(nullptr);
  cube.Resize(3, 2, 5, 1);
  TMetaData m(nullptr);
  TImportSource source;
  source.FirstX = 4000;
  source.DeltaX = -2;
  source.DataFname = "/data/run.dx";
  source.DialogFileName = "/data/run.dx";
  SetInfraredImageMetaData(m, cube, source);
  detail::SetClock({});
  EXPECT_EQ(m.SizeX, 3);
  EXPECT_EQ(m.SizeL, 5);
  for (Integer l = 1; l <= 5; ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(m.SclCoeffs[dimL]->GetVal(1, l), -2.0);
    EXPECT_EQ(m.SclOffset[dimL]->GetVal(l), 4000.0);
    EXPECT_EQ(m.SclCoeffsInv[dimL]->GetVal(1, l), -0.5);
    EXPECT_EQ(m.SclOffsetInv[dimL]->GetVal(l), 2000.0);
    EXPECT_TRUE(m.ReverseFlag[dimL]->GetBit(l));
    EXPECT_EQ(m.PropLabels[dimL]->GetString(1, l), "1/cm");
    EXPECT_EQ(m.GroupNr->GetVal(l), 1);
    EXPECT_EQ(m.LayerCType->GetVal(l), ctIRspec);
  }
  EXPECT_EQ(m.DFileDateAsString(), "2024-03-05 14:07:09");
  EXPECT_EQ(m.DFileAuthor, "J. Marbeck");
  EXPECT_EQ(m.DFileAxIds[dimY], "Pixels");
  EXPECT_EQ(m.DFileAxIds[dimL], "Layers");
  EXPECT_EQ(m.DFileAxIds[dimT], "Time");
  EXPECT_EQ(m.DFileSampleID, "/data/run.dx");
  // An empty description leaves the protocol ending in the closing quote and "<p>".
  EXPECT_EQ(m.DFileProtocol, "Imported from Hyperion 3000 JCAMP/DX file: \"/data/run.dx\"<p>");
  source.DeltaX = 0;
  EXPECT_THROW(SetInfraredImageMetaData(m, cube, source), EInvalidOp);
  EXPECT_EQ(m.DFileAuthor, "J. Marbeck");
}

}  // namespace
