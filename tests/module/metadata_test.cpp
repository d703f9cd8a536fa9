#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/commdata.h"
#include "platform/runtime/datetime.h"

namespace {

class MetaDataTest : public ::testing::Test {
protected:
  // 4 columns, 2 rows, 6 layers (1..3 in group 1, 4..6 in group 2), 1 time slot, identity calibration.
  void SetUp() override {
    M.ResizeContainers(4, 2, 6, 1);
    M.Clear();
    for (Integer l = 4; l <= 6; ++l) M.GroupNr->SetVal(l, 2);
  }
  void SetGroups(const std::vector<Integer>& Groups) {
    M.ResizeContainers(4, 2, static_cast<Integer>(Groups.size()), 1);
    M.Clear();
    for (std::size_t i = 0; i < Groups.size(); ++i) M.GroupNr->SetVal(static_cast<Integer>(i + 1), Groups[i]);
  }
  TMetaData M{nullptr};
};

TEST_F(MetaDataTest, ClearGivesIdentityCalibrationAndDefaultsAndKeepsSizesAndCertificate) {
  TMetaData m(nullptr);
  EXPECT_EQ(m.DataFName, "noname.qrnl");
  m.ResizeContainers(3, 2, 5, 1);
  m.Certificate = "cert";
  m.DataFName = "x.qrnl";
  m.MaskIDs[5] = "dust";
  m.ReverseFlag[dimY]->SetBit(2, true);
  m.PropLabels[dimL]->SetString(1, 3, "1/cm");
  m.Clear();
  for (TDims d : {dimX, dimY, dimL, dimT}) {
    SCOPED_TRACE(d);
    for (Integer i = 1; i <= m.SclFactor[d]->NrOfElem(); ++i) {
      EXPECT_EQ(m.SclFactor[d]->GetVal(i), 1.0);
      EXPECT_EQ(m.SclCoeffs[d]->GetVal(1, i), 1.0);
      for (Integer n = 2; n <= 6; ++n) EXPECT_EQ(m.SclCoeffs[d]->GetVal(n, i), 0.0);
    }
  }
  EXPECT_EQ(m.SclCoeffs[dimL]->NrOfColumns(), 6);
  EXPECT_EQ(m.SclCoeffs[dimL]->NrOfRows(), 5);
  EXPECT_EQ(m.IndexToWorld(dimX, 2), 2.0);
  EXPECT_EQ(m.IndexToWorld(dimL, 4), 4.0);
  EXPECT_EQ(m.TilePosition, (TPoint{-1, -1}));
  EXPECT_EQ(m.DFileAxIds, (std::array<std::string, 4>{"East-West", "North-South", "Layers", "Time Slots"}));
  EXPECT_EQ(m.Certificate, "cert");
  EXPECT_EQ(m.SizeL, 5);
  EXPECT_EQ(m.DataFName, "");
  EXPECT_EQ(m.MaskIDs[5], "");
  EXPECT_FALSE(m.ReverseFlag[dimY]->GetBit(2));
  EXPECT_EQ(m.PropLabels[dimL]->GetString(1, 3), "");
  EXPECT_EQ(m.GroupNr->GetVal(5), 1);
}

TEST_F(MetaDataTest, ForwardCalibrationClampsTheIndexAndRunsOverThePositionWithinTheGroup) {
  M.SclOffset[dimX]->SetVal(3, 10.0);
  M.SclFactor[dimX]->SetVal(3, 2.0);
  M.SclXShift[dimX]->SetVal(3, 1.0);
  M.SclCoeffs[dimX]->SetVal(1, 3, 3.0);
  M.SclCoeffs[dimX]->SetVal(2, 3, 0.5);
  const struct {
    TDims dim;
    Integer index;
    double world;
  } cases[] = {
      {dimX, 0, 1.0}, {dimX, 1, 1.0}, {dimX, 9, 4.0}, {dimY, -5, 1.0},
      {dimL, 2, 2.0}, {dimL, 5, 2.0}, {dimL, 6, 3.0},
      {dimX, 3, 37.5},  // t = 3 * 2 - 1 = 5: 10 + 3 * 5 + 0.5 * 25
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dim << " " << c.index);
    EXPECT_DOUBLE_EQ(M.IndexToWorld(c.dim, c.index), c.world);
  }
}

TEST_F(MetaDataTest, InverseCalibrationFindsTheIndexAndRemainderAndClampsTo32Bits) {
  const struct {
    const char* name;
    std::function<void(TMetaData&)> setup;
    TDims dim;
    double coord;
    Integer grp;
    Integer index;
    double resid;
  } cases[] = {
      {"layer of group 2", nullptr, dimL, 2.0, 2, 5, 0.0},
      {"group 0", nullptr, dimL, 2.0, 0, -1, 0.0},
      {"unused group", nullptr, dimL, 2.0, 3, -1, 0.0},
      {"fraction", nullptr, dimX, 3.7, 0, 3, 0.7},
      {"negative fraction", nullptr, dimX, -0.5, 0, 0, -0.5},
      {"layer above range", [](TMetaData& m) { m.SclOffsetInv[dimL]->SetVal(1, 5e9); }, dimL, 0.0, 1, 2147483647, 0.0},
      {"layer below range", [](TMetaData& m) { m.SclOffsetInv[dimL]->SetVal(1, -5e9); }, dimL, 0.0, 1, -2147483647,
       0.0},
      {"layer sum near the top", [](TMetaData& m) { m.SclOffsetInv[dimL]->SetVal(4, 2147483646.0); }, dimL, 0.0, 2,
       2147483647, 0.0},
      {"column above range", [](TMetaData& m) { m.SclOffsetInv[dimX]->SetVal(1, 5e9); }, dimX, 0.0, 0, 2147483647,
       0.0},
      {"scaled and shifted",
       [](TMetaData& m) {
         m.SclFactorInv[dimY]->SetVal(1, 0.5);
         m.SclXShiftInv[dimY]->SetVal(1, 1.0);
         m.SclCoeffsInv[dimY]->SetVal(2, 1, 1.0);
       },
       dimY, 4.0, 0, 2, 0.0},  // t = 4 * 0.5 - 1 = 1: t + t^2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.setup) c.setup(M);
    double resid = 99.0;
    EXPECT_EQ(M.WorldToIndex(c.dim, c.coord, c.grp, resid), c.index);
    EXPECT_NEAR(resid, c.resid, 1e-12);
    EXPECT_EQ(M.WorldToIndex(c.dim, c.coord, c.grp), c.index);
  }
}

TEST_F(MetaDataTest, InverseFitIsRefusedForLayersAndTimeSlots) {
  M.SclOffsetInv[dimL]->SetVal(2, 7.0);
  for (TDims d : {dimL, dimT}) EXPECT_FALSE(M.CalcInverseCalib(d));
  EXPECT_EQ(M.SclOffsetInv[dimL]->GetVal(2), 7.0);
  EXPECT_EQ(M.SclCoeffsInv[dimL]->GetVal(1, 2), 1.0);
}

TEST_F(MetaDataTest, InverseFitRecoversTheIndexPolynomialOfALinearAxis) {
  // 50 columns at world 100 + 2 i: the index is (world - 151) / 2 + 25.5 about the mean world 151.
  M.ResizeContainers(50, 2, 6, 1);
  M.Clear();
  for (Integer i = 1; i <= 50; ++i) {
    M.SclOffset[dimX]->SetVal(i, 100.0);
    M.SclCoeffs[dimX]->SetVal(1, i, 2.0);
  }
  ASSERT_TRUE(M.CalcInverseCalib(dimX));
  for (Integer i : {1, 27, 50}) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(M.SclXShiftInv[dimX]->GetVal(i), 151.0, 1e-9);
    EXPECT_NEAR(M.SclOffsetInv[dimX]->GetVal(i), 25.5, 1e-9);
    EXPECT_NEAR(M.SclCoeffsInv[dimX]->GetVal(1, i), 0.5, 1e-12);
    for (Integer m = 2; m <= 6; ++m) EXPECT_EQ(M.SclCoeffsInv[dimX]->GetVal(m, i), 0.0) << m;
  }
  double resid = 0;
  EXPECT_EQ(M.WorldToIndex(dimX, 100 + 2 * 17.5, 0, resid), 17);
  EXPECT_NEAR(resid, 0.5, 1e-9);
}

TEST_F(MetaDataTest, InverseFitOfACurvedAxisFindsEveryIndexAndAFailedFitKeepsTheOldInverse) {
  M.ResizeContainers(4, 200, 6, 1);
  M.Clear();
  // A narrow world range, so that no coefficient of the inverse falls below the 1e-10 that counts as 0.
  auto world = [](double i) { return 10 + 0.05 * i + 1e-4 * i * i; };
  for (Integer i = 1; i <= 200; ++i) {
    M.SclOffset[dimY]->SetVal(i, 10.0);
    M.SclCoeffs[dimY]->SetVal(1, i, 0.05);
    M.SclCoeffs[dimY]->SetVal(2, i, 1e-4);
  }
  ASSERT_TRUE(M.CalcInverseCalib(dimY));
  for (Integer i : {1, 2, 60, 133, 199}) {
    SCOPED_TRACE(i);
    double resid = 0;
    EXPECT_EQ(M.WorldToIndex(dimY, world(i + 0.5), 0, resid), i);
    EXPECT_NEAR(resid, 0.5, 0.01);  // to the accuracy of an order-6 polynomial
  }

  const double shift = M.SclXShiftInv[dimY]->GetVal(7);
  const double offset = M.SclOffsetInv[dimY]->GetVal(7);
  M.SclOffset[dimY]->SetVal(3, std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(M.CalcInverseCalib(dimY));
  EXPECT_EQ(M.SclXShiftInv[dimY]->GetVal(7), shift);
  EXPECT_EQ(M.SclOffsetInv[dimY]->GetVal(7), offset);
}

TEST_F(MetaDataTest, GroupOperationsOnRunsOfGroupNumbers) {
  SetGroups({2, 2, 5, 5, 2, 0});
  EXPECT_EQ(M.CountSpectralGroups(0, 0), 3);
  EXPECT_EQ(M.CountSpectralGroups(3, 4), 1);
  EXPECT_EQ(M.FirstAvailableGroup(), 1);
  EXPECT_EQ(M.HighestGroupNr(), 5);
  EXPECT_TRUE(M.GroupIsUsed(5));
  EXPECT_FALSE(M.GroupIsUsed(0));
  EXPECT_FALSE(M.GroupIsUsed(3));
  EXPECT_EQ(M.FirstIndexOfGroup(5), 3);
  Integer first = 0, last = 0;
  EXPECT_EQ(M.ObtainGroupLayerLimits(2, first, last), 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(M.ObtainGroupLayerLimits(7, first, last), -1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 6);
  M.ReassignGroupNumbers();
  std::vector<Integer> groups;
  for (Integer l = 1; l <= 6; ++l) groups.push_back(M.GroupNr->GetVal(l));
  EXPECT_EQ(groups, (std::vector<Integer>{1, 1, 2, 2, 3, 0}));

  SetGroups({1, 2, 3, 4});
  EXPECT_EQ(M.FirstAvailableGroup(), 0);
}

TEST_F(MetaDataTest, AGroupNumberOutside0To255IsRefusedWithItsLayer) {
  SetGroups({1, 1, 1, 300, 1});
  try {
    M.CountSpectralGroups(0, 0);
    FAIL() << "no error";
  } catch (const EQuarnelo& e) {
    EXPECT_EQ(e.Message(), "invalid group number at layer 4");
  }
  EXPECT_EQ(M.GroupNr->GetVal(4), 300);
}

TEST_F(MetaDataTest, ContentTypesOfGroupsAndLayers) {
  M.LayerCType->SetVal(1, ctIRspec);
  M.LayerCType->SetVal(4, ctIRspec + 256 * 2);
  M.LayerCType->SetVal(6, ctBwImg);
  M.GroupNr->SetVal(6, 3);
  EXPECT_EQ(M.ContentTypeOfGroup(2), ctIRspec);
  EXPECT_EQ(M.ContentTypeOfGroup(9), ctUndefined);
  EXPECT_EQ(M.GroupNrOfContentType(ctIRspec, 0), 1);
  EXPECT_EQ(M.GroupNrOfContentType(ctIRspec, 2), 2);
  EXPECT_EQ(M.GroupNrOfContentType(ctIRspec, 1), -1);
  EXPECT_EQ(M.FindBwImageLayer(), 6);
}

TEST_F(MetaDataTest, LayerCaptionShowsKeyValueAndUnit) {
  M.LayerCType->SetVal(2, ctIRspec);
  M.SclOffset[dimL]->SetVal(2, 1232.5);
  M.PropLabels[dimL]->SetString(1, 2, "1/cm");
  EXPECT_EQ(M.LayerName(2), "irspec [1234.50 1/cm]");
  M.LayerCType->SetVal(3, 200);
  EXPECT_EQ(M.LayerName(3), "invalid ct [3.00 ]");
}

TEST_F(MetaDataTest, MaskSlotsAreSearchedInAscendingOrder) {
  EXPECT_EQ(M.FindFirstPixMask(), 0);
  M.MaskIDs[17] = "edge";
  M.MaskIDs[2] = "dust";
  EXPECT_EQ(M.FindFirstPixMask(), 2);
  EXPECT_EQ(M.FindNextMaskLayer(2), 17);
  EXPECT_EQ(M.FindNextMaskLayer(17), 0);
  EXPECT_EQ(M.FindNextMaskLayer(32), 0);
  EXPECT_EQ(M.CountBadPixLayer(), 2);
  std::vector<std::string> list{"old"};
  M.RetrieveBadPixelMasks(list);
  EXPECT_EQ(list, (std::vector<std::string>{"[2] dust", "[17] edge"}));
  EXPECT_THROW(M.MaskIDs[33], ERangeError);
}

TEST_F(MetaDataTest, PhotoCoordinatesGoThroughTheTransformsOfAnExistingPhoto) {
  M.NumPhotos = 1;
  TPhotoInfo& p = M.Photos[1];
  p.PTF = std::make_unique<TMatrix>(nullptr);
  p.PTF->Resize(3, 2);
  p.PTF->SetVal(1, 1, 0.5);
  p.PTF->SetVal(3, 1, 1.0);
  p.PTF->SetVal(2, 2, 0.25);
  p.PTFInv = std::make_unique<TMatrix>(nullptr);
  p.PTFInv->Resize(3, 2);
  p.PTFInv->SetVal(1, 1, 2.0);
  p.PTFInv->SetVal(2, 2, 1e12);
  double x = 9, y = 9;
  M.ConvertPhotoToHSICoords(1, 10, 20, x, y);
  EXPECT_EQ(x, 6.0);
  EXPECT_EQ(y, 5.0);
  for (Integer ix : {0, 2}) {
    x = y = 9;
    M.ConvertPhotoToHSICoords(ix, 10, 20, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
  }
  Integer px = 9, py = 9;
  M.ConvertHSItoPhotoCoords(1, 1.25, 3.0, px, py);
  EXPECT_EQ(px, 2);  // 2.5 goes to the even neighbour
  EXPECT_EQ(py, 2147483647);
  M.Photos[1].PTFInv.reset();
  M.ConvertHSItoPhotoCoords(1, 1.25, 3.0, px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
}

TEST_F(MetaDataTest, AssignCopiesPhotosWithOwnMatricesAndRefusesForeignClasses) {
  M.Certificate = "c";
  M.DFileAuthor = "a";
  M.SclOffset[dimL]->SetVal(5, 3.5);
  M.ReverseFlag[dimX]->SetBit(3, true);
  M.MaskIDs[4] = "m";
  M.LinkedFiles[10] = "f";
  M.PropLabels[dimX]->SetString(1, 1, "um");
  M.TilePosition = TPoint{5, 6};
  M.NumPhotos = 2;
  for (Integer i = 1; i <= 2; ++i) {
    M.Photos[i].FName = "p" + std::to_string(i);
    M.Photos[i].CalPoints = std::make_unique<TMatrix>(nullptr);
    M.Photos[i].CalPoints->Resize(4, i);
    M.Photos[i].CalPoints->SetVal(1, 1, i * 10.0);
  }
  M.Photos[2].PTF = std::make_unique<TMatrix>(nullptr);

  TMetaData copy(nullptr);
  copy.NumPhotos = 1;
  copy.Photos[1].PTFInv = std::make_unique<TMatrix>(nullptr);
  copy.Assign(&M);
  EXPECT_EQ(copy.Certificate, "c");
  EXPECT_EQ(copy.DFileAuthor, "a");
  EXPECT_EQ(copy.SizeL, 6);
  EXPECT_EQ(copy.SclOffset[dimL]->GetVal(5), 3.5);
  EXPECT_TRUE(copy.ReverseFlag[dimX]->GetBit(3));
  EXPECT_EQ(copy.MaskIDs[4], "m");
  EXPECT_EQ(copy.LinkedFiles[10], "f");
  EXPECT_EQ(copy.PropLabels[dimX]->GetString(1, 1), "");
  EXPECT_EQ(copy.TilePosition, (TPoint{0, 0}));
  ASSERT_EQ(copy.NumPhotos, 2);
  EXPECT_EQ(copy.Photos[2].FName, "p2");
  ASSERT_TRUE(copy.Photos[2].CalPoints);
  EXPECT_NE(copy.Photos[2].CalPoints.get(), M.Photos[2].CalPoints.get());
  EXPECT_EQ(copy.Photos[2].CalPoints->NrOfRows(), 2);
  EXPECT_EQ(copy.Photos[2].CalPoints->GetVal(1, 1), 20.0);
  EXPECT_TRUE(copy.Photos[2].PTF);
  EXPECT_FALSE(copy.Photos[1].PTF);
  EXPECT_FALSE(copy.Photos[1].PTFInv);

  TMatrix foreign(nullptr);
  EXPECT_THROW(copy.Assign(&foreign), EConvertError);
}

TEST_F(MetaDataTest, CloneCopiesLabelsAndCalibrationsButNotMasks) {
  M.PropLabels[dimL]->SetString(1, 6, "a.u.");
  M.SclCoeffs[dimY]->SetVal(6, 2, 0.125);
  M.ReverseFlag[dimT]->SetBit(1, true);
  M.LayerTechData->SetVal(3, 42);
  M.MaskIDs[1] = "m";
  TMetaData copy(nullptr);
  copy.Clone(M);
  EXPECT_EQ(copy.SizeX, 4);
  EXPECT_EQ(copy.PropLabels[dimL]->GetString(1, 6), "a.u.");
  EXPECT_EQ(copy.SclCoeffs[dimY]->GetVal(6, 2), 0.125);
  EXPECT_TRUE(copy.ReverseFlag[dimT]->GetBit(1));
  EXPECT_EQ(copy.LayerTechData->GetVal(3), 42);
  EXPECT_EQ(copy.GroupNr->GetVal(5), 2);
  EXPECT_EQ(copy.MaskIDs[1], "");
}

TEST(MetaData, FileInfoAndDateText) {
  TMetaData m(nullptr);
  m.ExtractAndSetFileInfo("/d/run7.qrnl");
  EXPECT_EQ(m.DataFPath, "/d/");
  EXPECT_EQ(m.DataFName, "run7.qrnl");
  m.ExtractAndSetFileInfo("run7");
  EXPECT_EQ(m.DataFPath, "");
  EXPECT_EQ(m.DataFName, "run7");
  m.DFileDate = EncodeDate(2024, 3, 5) + EncodeTime(4, 7, 9, 0);
  EXPECT_EQ(m.DFileDateAsString(), "2024-03-05 04:07:09");
}

}  // namespace
