// The auxiliary plot form: background photos of the cube, composed from the statistic's surface and dots,
// written as JPEG files beside the data set and registered with their calibration.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "module/auxcplot.h"
#include "platform/runtime/datetime.h"
#include "suite/foundation/krdbase/progress.h"
#include "suite/foundation/krdcolors/colorarray.h"
#include "tests/module/cube_globals_fixture.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PixelAt;

constexpr const char* Stamp = "20250102030405";

// A cube of 10 x 8 pixels and 6 layers whose value at (x, y, l) is y + l / 10 (rising with the row), the data
// set "sample.dat" in a fresh folder, and a hidden form.
class AuxCplotTest : public CubeGlobalsTest {
protected:
  void SetUp() override {
    detail::SetClock([] { return EncodeDate(2025, 1, 2) + EncodeTime(3, 4, 5, 0); });
    MakeCube(10, 8, 6);
    for (Integer x = 1; x <= 10; ++x)
      for (Integer y = 1; y <= 8; ++y)
        for (Integer l = 1; l <= 6; ++l) Cube.SetVal(x, y, l, 1, y + l / 10.0);
    Meta.DataFPath = Dir.File("");
    Meta.DataFName = "sample.dat";
    Form = std::make_unique<TFrmAuxCplot>(nullptr);
    Form->AfterConstruction();
    for (std::size_t i = 0; i < Palette.size(); ++i)
      Palette[i] = static_cast<TColor>(0x010000 * (i % 256) + 0x000100 * (255 - i % 256) + (i < 250 ? 0x40 : 0xC0));
  }
  void TearDown() override {
    BgPhotoPercentile = 1.0;
    Form.reset();
    detail::SetClock({});
    CubeGlobalsTest::TearDown();
  }
  // The cube's value at (x, y, l) becomes y x y: the rows of the statistic image hold 1, 4, 9, .. 64, so that its
  // percentiles lie unevenly between its ends.
  void SquareRows() {
    for (Integer x = 1; x <= 10; ++x)
      for (Integer y = 1; y <= 8; ++y)
        for (Integer l = 1; l <= 6; ++l) Cube.SetVal(x, y, l, 1, y * y);
  }
  Integer Photo(TPlotMode Mode, TStatOp Op = soMean, Integer From = 1, Integer To = 6) {
    return Form->CreateArtificialBgPhotoEx(Op, From, To, 1, &Bar, Mode, Palette);
  }
  struct TIsoLimits {
    double Percentile, Low, High;
  };
  // For each case, the photo of the surface made at its percentile: its iso limits and their tenth as the step.
  void ExpectIsoLimits(std::initializer_list<TIsoLimits> Cases) {
    for (const TIsoLimits& c : Cases) {
      SCOPED_TRACE(c.Percentile);
      BgPhotoPercentile = c.Percentile;
      Photo(pmSurface);
      EXPECT_DOUBLE_EQ(Form->Cpl->IsoLow(), c.Low);
      EXPECT_DOUBLE_EQ(Form->Cpl->IsoHigh(), c.High);
      EXPECT_DOUBLE_EQ(Form->Cpl->IsoDist(), (c.High - c.Low) / 10);
    }
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir.File(""))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A copy of the composed picture.
  std::unique_ptr<TBitmap> Picture() const {
    auto b = std::make_unique<TBitmap>();
    b->Assign(Form->Img->Picture());
    return b;
  }

  testsupport::TempDir Dir;
  std::unique_ptr<TFrmAuxCplot> Form;
  TProgBar Bar{nullptr};
  TColorPalette Palette{};
};

bool SamePixels(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (Integer y = 0; y < A.Height(); ++y)
    for (Integer x = 0; x < A.Width(); ++x)
      if (PixelAt(A, x, y) != PixelAt(B, x, y)) return false;
  return true;
}

// The form stores 49 x 49 pivots and the resolution 245, written last: on the plot's 499 x 499 data area the
// grid is the one the resolution gives.
TEST_F(AuxCplotTest, TheFreshPlotsGridIsTheOneItsResolutionGives) {
  EXPECT_EQ(Form->Cpl->NumPivotsX(), 50);
  EXPECT_EQ(Form->Cpl->NumPivotsY(), 50);
}

TEST_F(AuxCplotTest, TheTenthPhotoIsMadeAndRegisteredTheEleventhRefusedWithoutAFile) {
  for (Integer i = 1; i <= 9; ++i) Meta.Photos[i].FName = "p" + std::to_string(i) + ".jpg";
  Meta.NumPhotos = 9;
  EXPECT_EQ(Photo(pmSurfIso), 10);
  const std::string name = std::string("sample_$02$_") + Stamp + ".jpg";
  EXPECT_EQ(Files(), std::vector<std::string>{name});
  const TPhotoInfo& p = Meta.Photos[10];
  EXPECT_EQ(p.FName, name);
  EXPECT_EQ(p.Layer, 1);
  EXPECT_EQ(p.TSlot, 1);
  EXPECT_GT(Bar.Value(), 0);
  EXPECT_EQ(FeedbackHook, nullptr);
  EXPECT_EQ(AuxProgressBar, nullptr);

  // The corners: the picture's top left lies at (x1, y2), its bottom left at (x1, y1).
  const Integer w = Form->Img->Picture()->Width(), h = Form->Img->Picture()->Height();
  const double expected[4][4] = {{1, 1, 0, double(h)}, {10, 1, double(w), double(h)}, {10, 8, double(w), 0}, {1, 8, 0, 0}};
  ASSERT_TRUE(p.CalPoints);
  ASSERT_EQ(p.CalPoints->NrOfColumns(), 4);
  ASSERT_EQ(p.CalPoints->NrOfRows(), 4);
  for (Integer r = 1; r <= 4; ++r)
    for (Integer c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(p.CalPoints->GetVal(c, r), expected[r - 1][c - 1]);
  double hx = 0, hy = 0;
  Meta.ConvertPhotoToHSICoords(10, 0, 0, hx, hy);
  EXPECT_NEAR(hx, 1, 1e-9);
  EXPECT_NEAR(hy, 8, 1e-9);
  Meta.ConvertPhotoToHSICoords(10, w, h, hx, hy);
  EXPECT_NEAR(hx, 10, 1e-9);
  EXPECT_NEAR(hy, 1, 1e-9);
  EXPECT_NEAR(p.RsqrX, 1, 1e-9);

  EXPECT_EQ(Photo(pmSurface), -1);
  EXPECT_EQ(Files().size(), 1u);
  EXPECT_EQ(Meta.NumPhotos, 10);
}

TEST_F(AuxCplotTest, PhotosOfTheSameSecondGetUniqueNamesAndNoFileIsOverwritten) {
  const std::string taken = std::string("sample_$00$_") + Stamp + ".jpg";
  testsupport::WriteAllBytes(Dir.File(taken), "keep");
  EXPECT_EQ(Photo(pmSurface), 1);
  EXPECT_EQ(Photo(pmSurface), 2);
  EXPECT_EQ(testsupport::ReadAllBytes(Dir.File(taken)), "keep");
  const std::string stem = std::string("sample_$00$_") + Stamp;
  EXPECT_EQ(Meta.Photos[1].FName, stem + "_2.jpg");
  EXPECT_EQ(Meta.Photos[2].FName, stem + "_3.jpg");
  EXPECT_EQ(Files(), (std::vector<std::string>{taken, stem + "_2.jpg", stem + "_3.jpg"}));
}

TEST_F(AuxCplotTest, OneTintedPhotoPerGroupUpToFourAndWhileThereIsRoom) {
  for (Integer l = 1; l <= 6; ++l) Meta.GroupNr->SetVal(l, l);
  EXPECT_EQ(Form->CreateArtificialBgPhoto(&Bar), 0);
  ASSERT_EQ(Meta.NumPhotos, 4);
  for (Integer g = 1; g <= 4; ++g)
    EXPECT_EQ(Meta.Photos[g].FName, "sample_tint$" + std::to_string(g) + "_" + Stamp + ".jpg");
  EXPECT_EQ(Files().size(), 4u);
  EXPECT_EQ(FeedbackHook, nullptr);

  Meta.NumPhotos = 8;
  Form->CreateArtificialBgPhoto(&Bar);
  EXPECT_EQ(Meta.NumPhotos, 10);
  EXPECT_EQ(Meta.Photos[10].FName, std::string("sample_tint$2_") + Stamp + "_2.jpg");
}

TEST_F(AuxCplotTest, ReversedOrOverlongLayerRangesGiveTheImageOfTheValidRange) {
  for (Integer l = 1; l <= 6; ++l) Cube.SetVal(3, 2, l, 1, l * l);
  Photo(pmSurface, soStdDev, 2, 5);
  TMatrix straight(nullptr);
  straight.Assign(Form->ImgMat);
  const auto picture = Picture();
  Photo(pmSurface, soStdDev, 5, 2);
  ASSERT_EQ(Form->ImgMat->NrOfColumns(), 10);
  ASSERT_EQ(Form->ImgMat->NrOfRows(), 8);
  for (Integer x = 1; x <= 10; ++x)
    for (Integer y = 1; y <= 8; ++y) {
      ASSERT_EQ(Form->ImgMat->GetVal(x, y), straight.GetVal(x, y));
    }
  EXPECT_TRUE(SamePixels(*Form->Img->Picture(), *picture));

  Photo(pmSurface, soMax, 4, 99);
  EXPECT_DOUBLE_EQ(Form->ImgMat->GetVal(3, 2), 36);
  EXPECT_DOUBLE_EQ(Form->ImgMat->GetVal(1, 1), 1.6);
}

TEST_F(AuxCplotTest, DotsAreANDedOverTheSurfaceWithTheFirstImageRowAtTheBottom) {
  Photo(pmSurface);
  const auto surface = Picture();
  Photo(pmIsoLines);
  const auto dots = Picture();
  Photo(pmSurfIso);
  const auto both = Picture();
  Photo(pmSurface);
  // The surface's pivots do not depend on the mode the photo before left the plot in.
  EXPECT_TRUE(SamePixels(*Form->Img->Picture(), *surface));

  const Integer w = surface->Width(), h = surface->Height();
  ASSERT_GT(w, 100);
  ASSERT_EQ(dots->Width(), w);
  ASSERT_EQ(both->Height(), h);
  int inked = 0;
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) {
      const TColor d = PixelAt(*dots, x, y);
      ASSERT_EQ(PixelAt(*both, x, y), PixelAt(*surface, x, y) & d) << x << "," << y;
      if (d == clWhite) continue;
      ++inked;
      const Integer r = d & 0xFF;
      ASSERT_EQ(d, r * 0x010101) << x << "," << y;
      ASSERT_LE(r, 0xAA) << x << "," << y;
    }
  EXPECT_GT(inked, 1000);
  // The iso range from the 20th to the 80th percentile, rows 2 and 7: the band below row 2 is drawn in the first
  // palette colour at the bottom, the band above row 7 in the last at the top.
  BgPhotoPercentile = 20;
  Photo(pmSurface);
  BgPhotoPercentile = 1.0;
  EXPECT_DOUBLE_EQ(Form->Cpl->IsoLow(), 2.35);
  EXPECT_DOUBLE_EQ(Form->Cpl->IsoHigh(), 7.35);
  const TBitmap& banded = *Form->Img->Picture();
  for (const Integer x : {Integer(2), w / 2, w - 3}) {
    EXPECT_EQ(PixelAt(banded, x, h - 20), Palette.front());
    EXPECT_EQ(PixelAt(banded, x, 20), Palette.back());
  }
}

// The iso range runs from the percentile BgPhotoPercentile of the statistic image to the percentile 100 less it,
// of the 80 cells ranked: rank 16 and rank 64 for 20.
TEST_F(AuxCplotTest, TheIsoLimitsAreTheImagesPercentilesAtBothEnds) {
  SquareRows();
  ExpectIsoLimits({{20, 4, 49}, {45, 16, 25}, {1, 1, 64}});
}

// On an image of 80 distinct values (1..80, one per pixel) the limits are the order statistics that the
// percentile picks: k = Round(p x 80 / 100), halves to even and at most 79, gives the (k + 1)-th smallest value.
TEST_F(AuxCplotTest, TheIsoLimitsAreThePercentilesOfAnImageOfDistinctValues) {
  for (Integer x = 1; x <= 10; ++x)
    for (Integer y = 1; y <= 8; ++y)
      for (Integer l = 1; l <= 6; ++l) Cube.SetVal(x, y, l, 1, (y - 1) * 10 + x);
  ExpectIsoLimits({{20, 17, 65}, {45, 37, 45}, {1.875, 3, 79}, {0.625, 1, 80}});
}

// The iso colours are the 1000 interpolated from black to grey $AAAAAA, and the dots of level k (1..10, from the
// lowest up) take entry 100 (k - 1), at least 1: black on the lowest level, lighter on each one above.
TEST_F(AuxCplotTest, IsoDotsRunFromBlackOnTheLowestLevelToGreyAboveInTheirLevelsColours) {
  SquareRows();
  // Levels 4, 8.5, .. 44.5, none on a row of pivots (a level equal to a pivot's value is no sub-line's inner point).
  BgPhotoPercentile = 20;
  Photo(pmIsoLines);
  TColorArray ramp(nullptr);
  const TColor greys[] = {0x000000, 0xAAAAAA};
  ramp.FillByInterpolation(0, greys);
  ASSERT_EQ(ramp.Size(), 1000);
  // The mean picture row of each dot colour, inside the black frame.
  const TBitmap& pic = *Form->Img->Picture();
  std::map<TColor, std::pair<double, Integer>> rows;
  for (Integer y = 1; y < pic.Height() - 1; ++y)
    for (Integer x = 1; x < pic.Width() - 1; ++x)
      if (const TColor d = PixelAt(pic, x, y); d != clWhite) {
        rows[d].first += y;
        ++rows[d].second;
      }
  ASSERT_EQ(rows.size(), 10u);
  double below = pic.Height();
  for (Integer k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const TColor colour = ramp.GetColorElem(std::max(100 * (k - 1), Integer(1)));
    const auto level = rows.find(colour);
    ASSERT_TRUE(level != rows.end()) << "no dot in the colour " << std::hex << colour;
    const double row = level->second.first / level->second.second;
    EXPECT_LT(row, below) << "each level lies above the one before";
    below = row;
  }
}

TEST_F(AuxCplotTest, TheJpegFileIsABaselinePictureOfTheComposedSize) {
  Palette.fill(0x0000E0);  // red
  Photo(pmSurface);
  const std::string file = Dir.File(Meta.Photos[1].FName);
  const std::string bytes = testsupport::ReadAllBytes(file);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
  EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos);
  EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos);
  TBitmap decoded;
  decoded.LoadImageFromFile(file);
  EXPECT_EQ(decoded.Width(), Form->Img->Picture()->Width());
  EXPECT_EQ(decoded.Height(), Form->Img->Picture()->Height());
  const TColor c = PixelAt(decoded, decoded.Width() / 2, decoded.Height() / 2);
  EXPECT_NEAR(c & 0xFF, 0xE0, 8);
  EXPECT_LE((c >> 8) & 0xFF, 8);
  EXPECT_LE((c >> 16) & 0xFF, 8);
}

TEST_F(AuxCplotTest, AFolderThatCannotBeWrittenRegistersNothingAndClearsTheHook) {
  testsupport::WriteAllBytes(Dir.File("plain"), "x");
  Meta.DataFPath = Dir.File("plain") + "/";  // a path through a regular file
  EXPECT_THROW(Photo(pmSurfIso), EInOutError);
  EXPECT_THROW(Form->CreateArtificialBgPhoto(&Bar), EInOutError);
  EXPECT_EQ(Meta.NumPhotos, 0);
  EXPECT_FALSE(Meta.Photos[1].CalPoints);
  EXPECT_EQ(FeedbackHook, nullptr);
  EXPECT_EQ(AuxProgressBar, nullptr);
  EXPECT_EQ(Files(), std::vector<std::string>{"plain"});
}

TEST_F(AuxCplotTest, AConstantImageOrASingleColumnStillMakesAPhoto) {
  Cube.Fill(5);
  EXPECT_EQ(Photo(pmSurfIso), 1);
  EXPECT_DOUBLE_EQ(Form->Cpl->IsoDist(), 0);
  EXPECT_DOUBLE_EQ(Form->Cpl->IsoHigh(), 5);

  MakeCube(1, 6, 2);
  Meta.DataFPath = Dir.File("");
  Meta.DataFName = "sample.dat";
  for (Integer y = 1; y <= 6; ++y) Cube.SetVal(1, y, 1, 1, y);
  EXPECT_EQ(Photo(pmSurfIso), 1);  // the new meta data hold no photo
  const TMatrix& cal = *Meta.Photos[1].CalPoints;
  EXPECT_DOUBLE_EQ(cal.GetVal(1, 1), 0.5);
  EXPECT_DOUBLE_EQ(cal.GetVal(1, 2), 1.5);
}

TEST_F(AuxCplotTest, EstimateInterpolatesTheStatisticImageAndLeavesPointsOutsideAlone) {
  MakeCube(3, 2, 1);
  Form->ImgMat->Resize(3, 2);
  const double cells[2][3] = {{1, 2, 4}, {3, 6, 8}};
  for (Integer r = 1; r <= 2; ++r)
    for (Integer c = 1; c <= 3; ++c) Form->ImgMat->SetVal(c, r, cells[r - 1][c - 1]);
  const struct {
    double x, y, z;
  } cases[] = {
      {1, 1, 1}, {1.5, 1, 1.5}, {1.5, 1.5, 3}, {3, 2, 8},
      // Beyond the last column the cells outside read 0: half of (3, 1) and nothing of the next.
      {3.5, 1, 2},
      // Outside the image: the preset value stays.
      {0.5, 1, -7}, {4, 1, -7}, {1, 3, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    double z = -7;
    Byte mask = 9;
    Form->EstimateZValBilinear(nullptr, c.x, c.y, 1, 1, z, mask);
    EXPECT_DOUBLE_EQ(z, c.z);
    EXPECT_EQ(mask, 9);
  }
}

}  // namespace
