#include "module/import/import_cube.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"

namespace {

// n spectra of Points points; point k of spectrum s holds 1000 s + k.
void MakeSpectra(TSpectraList& Spectra, Integer n, Integer Points) {
  Spectra.Resize(n, Points);
  for (Integer s = 1; s <= n; ++s)
    for (Integer k = 1; k <= Points; ++k) Spectra.SetVal(s, k, 1000.0 * s + k);
}

void ExpectSpectra(const TSpectraList& Spectra, Integer n, Integer Points) {
  ASSERT_EQ(Spectra.NrOfColumns(), n);
  ASSERT_EQ(Spectra.NrOfRows(), Points);
  for (Integer s = 1; s <= n; ++s)
    for (Integer k = 1; k <= Points; ++k) ASSERT_EQ(Spectra.GetVal(s, k), 1000.0 * s + k) << s << "," << k;
}

TEST(ImportCube, TheCubeTakesTheSpectraOverImageRowByImageRow) {
  struct TCase {
    Integer Cols, Rows, Points;
  };
  for (const TCase c : {TCase{3, 2, 4}, TCase{1, 6, 4}, TCase{6, 1, 4}, TCase{1, 1, 1}, TCase{64, 64, 160}}) {
    SCOPED_TRACE(testing::Message() << c.Cols << "x" << c.Rows << "x" << c.Points);
    TSpectraList spectra(nullptr);
    MakeSpectra(spectra, c.Cols * c.Rows, c.Points);
    const double* cells = spectra.Data();
    TMat4D cube(nullptr);
    {
      TSpectraInCube inCube(spectra, c.Cols, c.Rows, cube);
      EXPECT_EQ(cube.Data(), cells);
      EXPECT_EQ(spectra.NrOfColumns(), 0);
      EXPECT_EQ(spectra.GetVal(1, 1), 0.0);
      ASSERT_EQ(cube.NrOfColumns(), c.Cols);
      ASSERT_EQ(cube.NrOfRows(), c.Rows);
      ASSERT_EQ(cube.NrOfLayers(), c.Points);
      ASSERT_EQ(cube.NrOfTimeSlots(), 1);
      for (Integer i = 1; i <= c.Rows; ++i)
        for (Integer j = 1; j <= c.Cols; ++j)
          for (Integer k = 1; k <= c.Points; ++k)
            ASSERT_EQ(cube.GetVal(j, i, k, 1), 1000.0 * ((i - 1) * c.Cols + j) + k) << j << "," << i << "," << k;
      inCube.Keep();
    }
    EXPECT_EQ(cube.Data(), cells);
    EXPECT_EQ(spectra.NrOfColumns(), 0);
    EXPECT_EQ(spectra.NrOfRows(), 0);
  }
}

TEST(ImportCube, AFailedImportHandsTheSpectraBackAndTheCubeItsCells) {
  TSpectraList spectra(nullptr);
  MakeSpectra(spectra, 6, 4);
  TMat4D cube(nullptr);
  cube.Resize(2, 2, 2, 1);
  cube.SetVal(2, 2, 2, 1, 7);
  const double* former = cube.Data();
  try {
    TSpectraInCube inCube(spectra, 3, 2, cube);
    EXPECT_EQ(cube.GetVal(1, 2, 1, 1), 4001.0);
    throw EInOutError("disk full", 28);
  } catch (const EInOutError&) {
  }
  ExpectSpectra(spectra, 6, 4);
  EXPECT_EQ(cube.NrOfColumns(), 2);
  EXPECT_EQ(cube.NrOfLayers(), 2);
  EXPECT_EQ(cube.Data(), former);
  EXPECT_EQ(cube.GetVal(2, 2, 2, 1), 7.0);
}

TEST(ImportCube, ALayoutThatIsNotTheSpectraIsRefusedBeforeAnythingChanges) {
  struct TCase {
    Integer Cols, Rows;
  };
  for (const TCase c : {TCase{4, 2}, TCase{2, 2}, TCase{0, 6}, TCase{6, 0}}) {
    SCOPED_TRACE(testing::Message() << c.Cols << "x" << c.Rows);
    TSpectraList spectra(nullptr);
    MakeSpectra(spectra, 6, 4);
    TMat4D cube(nullptr);
    cube.Resize(2, 2, 2, 1);
    EXPECT_THROW(TSpectraInCube(spectra, c.Cols, c.Rows, cube), EKRDMatrixError);
    ExpectSpectra(spectra, 6, 4);
    EXPECT_EQ(cube.NrOfColumns(), 2);
  }
  TSpectraList none(nullptr);
  TMat4D cube(nullptr);
  EXPECT_THROW(TSpectraInCube(none, 1, 1, cube), EKRDMatrixError);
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
