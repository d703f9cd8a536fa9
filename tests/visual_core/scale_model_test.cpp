#include <gtest/gtest.h>

#include "suite/visual/KRD_Scale.h"

namespace {

// A loaded scale, as one placed on a form is after streaming.
struct LoadedScale {
  TScale s{nullptr};
  LoadedScale() { s.Loaded(); }
};

TEST(ScaleModel, NewScaleHasItsDefaultsAndPaintsNothingUntilItsWindowExists) {
  TScale s(nullptr);
  EXPECT_EQ(s.Width(), 400);
  EXPECT_EQ(s.Height(), 400);
  EXPECT_TRUE(s.SuppressPaint());
  EXPECT_EQ(s.RangeLow(), 0);
  EXPECT_EQ(s.RangeHigh(), 100);
  EXPECT_EQ(s.MinTicks(), 3);
  EXPECT_EQ(s.DecPlaces(), -2);
  EXPECT_EQ(s.LabelType(), ftNum);
  EXPECT_EQ(s.ScaleType(), sctXB);
  EXPECT_EQ(s.FrameStyle(), fsLowered);
  EXPECT_EQ(s.ColorBackGnd(), clBtnFace);
  EXPECT_EQ(s.CaptionAlignment(), taCenter);
  EXPECT_EQ(s.CaptionPosX(), 4);
  EXPECT_TRUE(s.ShortTicks());
  EXPECT_TRUE(s.ShowBaseLine());
  EXPECT_FALSE(s.Logarithmic());
  EXPECT_FALSE(s.IsHelperComponent());
  EXPECT_EQ(s.MarginLeft(), 20);
  EXPECT_EQ(s.MarginRight(), 20);
  EXPECT_EQ(s.MarginTop(), 20);
  EXPECT_EQ(s.MarginBottom(), 20);
  const TDTLabel* f = s.DateFormat();
  EXPECT_EQ(f->DateSeparator(), '-');
  EXPECT_EQ(f->TimeSeparator(), ':');
  EXPECT_EQ(f->YearLength(), ylYYYY);
  EXPECT_TRUE(f->MonthName());
  EXPECT_EQ(f->DateForTime(), dtOnePerDay);
  EXPECT_EQ(f->DateOrder(), doDDMMYY);

  s.HandleNeeded();
  EXPECT_FALSE(s.SuppressPaint());
}

TEST(ScaleModel, WritersClampOutOfRangeSettings) {
  struct Case {
    Integer given, minTicks, decPlaces;
  } cases[] = {{1, 2, 1}, {11, 10, 11}, {0, 0, 0}, {-5, 2, -3}, {-7, 2, -3}, {20, 10, 12}};
  TScale s(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    s.SetMinTicks(c.given);
    s.SetDecPlaces(c.given);
    EXPECT_EQ(s.MinTicks(), c.minTicks);
    EXPECT_EQ(s.DecPlaces(), c.decPlaces);
  }
  s.SetMarginLeft(-3);
  EXPECT_EQ(s.MarginLeft(), 0);
}

TEST(ScaleModel, EqualRangeEndsAreSeparatedByOne) {
  TScale s(nullptr);
  s.SetRange(5, 10);
  s.SetRangeLow(10);
  EXPECT_EQ(s.RangeLow(), 10);
  EXPECT_EQ(s.RangeHigh(), 11);
  s.SetRange(5, 10);
  s.SetRangeHigh(5);
  EXPECT_EQ(s.RangeLow(), 4);
  EXPECT_EQ(s.RangeHigh(), 5);
  s.SetRange(3, 3);
  EXPECT_EQ(s.RangeLow(), 3);
  EXPECT_EQ(s.RangeHigh(), 4);
  s.SetRange(7, -1);
  EXPECT_EQ(s.Center(), 3);
}

TEST(ScaleModel, TransformMapsTheRangeOntoTheAxisBetweenTheMargins) {
  TScale s(nullptr);
  EXPECT_EQ(s.ConvertToPixelCoords(0), 20);
  EXPECT_EQ(s.ConvertToPixelCoords(100), 379);
  EXPECT_DOUBLE_EQ(s.ConvertPixelToScale(20), 0);
  s.SetScaleType(sctYL);
  EXPECT_EQ(s.ConvertToPixelCoords(100), 20);
  EXPECT_EQ(s.ConvertToPixelCoords(0), 379);
  // A reversed range runs the other way.
  s.SetRange(100, 0);
  EXPECT_EQ(s.ConvertToPixelCoords(100), 379);
  // Saturated rather than overflowing.
  EXPECT_EQ(s.ConvertToPixelCoords(1e300), 2147483647);
  EXPECT_EQ(s.ConvertToPixelCoords(-1e300), -2147483647);
}

TEST(ScaleModel, ScaleWithoutRoomMapsEveryValueToHalfItsWidth) {
  TScale s(nullptr);
  s.SetBounds(0, 0, 41, 300);
  EXPECT_EQ(s.ConvertToPixelCoords(0), 20);
  EXPECT_EQ(s.ConvertToPixelCoords(77), 20);
  s.SetScaleType(sctYR);
  s.SetBounds(0, 0, 300, 30);
  EXPECT_EQ(s.ConvertToPixelCoords(-5), 150);
}

TEST(ScaleModel, LogarithmicIsRefusedSilentlyOnALoadedScaleWithoutAPositiveRange) {
  LoadedScale l;
  TScale& s = l.s;
  s.SetLogarithmic(true);
  EXPECT_FALSE(s.Logarithmic());
  s.SetRange(1, 1000);
  s.SetLogarithmic(true);
  ASSERT_TRUE(s.Logarithmic());
  EXPECT_EQ(s.ConvertToPixelCoords(1), 20);
  EXPECT_EQ(s.ConvertToPixelCoords(1000), 379);
  EXPECT_EQ(s.ConvertToPixelCoords(10), 140);  // 20 + 359 / 3
  EXPECT_EQ(s.ConvertToPixelCoords(0), 0);
  EXPECT_NEAR(s.ConvertPixelToScale(379), 1000, 1e-9);

  // A non-positive end keeps the previous transform.
  s.SetRangeLow(-1);
  EXPECT_EQ(s.ConvertToPixelCoords(1000), 379);

  // A scale never loaded (a helper) takes the flag whatever its range.
  TScale helper(nullptr);
  helper.SetLogarithmic(true);
  EXPECT_TRUE(helper.Logarithmic());
}

TEST(ScaleModel, DateTimeLabelsMakeTheScaleLinearAtOnce) {
  LoadedScale l;
  TScale& s = l.s;
  s.SetRange(1, 1000);
  s.SetLogarithmic(true);
  s.SetLabelType(ftDateTime);
  EXPECT_FALSE(s.Logarithmic());
  EXPECT_EQ(s.ConvertToPixelCoords(1000), 379);
  EXPECT_EQ(s.ConvertToPixelCoords(10), 23);
  s.SetLogarithmic(true);
  EXPECT_FALSE(s.Logarithmic());

  s.SetDecPlaces(-1);
  s.SetLabelType(ftTime);
  EXPECT_EQ(s.DecPlaces(), 4);
}

TEST(ScaleModel, TickPositionsOutsideTheRecordReadAsZero) {
  TScale s(nullptr);
  TBitmap target(400, 400);
  s.SetIsHelperComponent(true);
  s.UseForeignCanvas(target.Canvas(), 0, 0);
  s.ForcePaint();
  ASSERT_GT(s.NumTicks(), 0);
  EXPECT_EQ(s.GetTickPos(0), 0);
  EXPECT_EQ(s.GetTickPos(s.NumTicks() + 1), 0);
  EXPECT_DOUBLE_EQ(s.GetTickPos(s.NumTicks()), 100);
}

TEST(ScaleModel, AssignCopiesTicksAndTransformAsTheyAreButNotTheFont) {
  TScale source(nullptr);
  TBitmap target(400, 400);
  source.SetIsHelperComponent(true);
  source.UseForeignCanvas(target.Canvas(), 0, 0);
  source.SetRange(-50, 50);
  source.SetCaption("mm");
  source.DateFormat()->SetDateSeparator('/');
  source.ForcePaint();
  source.Font()->SetName("Courier");

  TScale copy(nullptr);
  copy.SetBounds(0, 0, 100, 100);  // the transform of the source does not fit this size: it is copied anyway
  copy.Assign(&source);
  EXPECT_EQ(copy.NumTicks(), source.NumTicks());
  EXPECT_EQ(copy.GetTickPos(3), source.GetTickPos(3));
  EXPECT_EQ(copy.ConvertToPixelCoords(50), 379);
  EXPECT_EQ(copy.Caption(), "mm");
  EXPECT_EQ(copy.DateFormat()->DateSeparator(), '/');
  EXPECT_TRUE(copy.IsHelperComponent());
  EXPECT_EQ(copy.Width(), 100);
  EXPECT_NE(copy.Font()->Name(), "Courier");

  TDTLabel other;
  EXPECT_THROW(copy.Assign(&other), EConvertError);
}

TEST(ScaleModel, TheOwnedDateFormatRepaintsItsScale) {
  TScale s(nullptr);
  TBitmap target(400, 400);
  int paints = 0;
  s.OnBeforeScaleRendered = [&](TObject*, TCanvas*) { ++paints; };
  s.SetIsHelperComponent(true);
  s.UseForeignCanvas(target.Canvas(), 0, 0);
  s.SetSuppressPaint(false);
  paints = 0;
  TDTLabel given;
  given.SetYearLength(ylYY);
  s.SetDateFormat(&given);
  EXPECT_EQ(s.DateFormat()->YearLength(), ylYY);
  const int afterCopy = paints;
  s.DateFormat()->SetYearLength(ylNone);
  EXPECT_EQ(paints, afterCopy + 1);
  given.SetYearLength(ylYYYY);  // the given object is not bound to the scale
  EXPECT_EQ(paints, afterCopy + 1);
}

TEST(ScaleModel, ResetCompReturnsToTheCreatedStateButKeepsTheInscription) {
  TScale s(nullptr);
  s.HandleNeeded();
  s.SetRange(5, 6);
  s.SetScaleInscript("$");
  s.SetCaption("x");
  s.OnBeforeTickLabel = [](TObject*, TScaleType, double, std::string&) {};
  s.ResetComp();
  EXPECT_TRUE(s.SuppressPaint());
  EXPECT_EQ(s.RangeHigh(), 100);
  EXPECT_EQ(s.Caption(), "");
  EXPECT_FALSE(s.OnBeforeTickLabel);
  EXPECT_EQ(s.ScaleInscript(), "$");
}

}  // namespace
