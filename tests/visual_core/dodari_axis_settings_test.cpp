#include <gtest/gtest.h>

#include <functional>

#include "tests/visual/dodari_support.h"

namespace {

// Axis settings that count their notices.
struct CountedProps {
  TScalePropsHoriz p;
  Integer changes = 0;
  explicit CountedProps(bool loaded) {
    if (loaded) {
      // Settings of a loaded chart carry the loaded mark; Assign takes it along.
      TProbeChart chart(nullptr);
      chart.Loaded();
      p.Assign(chart.ScaleX());
      p.SetRangeLow(0);
      p.SetRangeHigh(1);
    }
    p.OnChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &p);
      ++changes;
    };
  }
};

TEST(AxisSettings, NewSettingsHaveTheirDefaults) {
  TScalePropsHoriz x;
  TScalePropsVert y;
  for (const TScaleProps* p : {static_cast<const TScaleProps*>(&x), static_cast<const TScaleProps*>(&y)}) {
    EXPECT_EQ(p->Caption(), "");
    EXPECT_EQ(p->CaptionAlignment(), taCenter);
    EXPECT_EQ(p->CaptionAnchor(), uaSclTopLft);
    EXPECT_EQ(p->DecPlaces(), -2);
    EXPECT_EQ(p->MinTicks(), 3);
    EXPECT_EQ(p->RangeLow(), 0);
    EXPECT_EQ(p->RangeHigh(), 1);
    EXPECT_EQ(p->Center(), 0.5);
    EXPECT_EQ(p->MinRange(), 1e-10);
    EXPECT_EQ(p->ScaleType(), sctXT);
    EXPECT_FALSE(p->Visible());
    EXPECT_FALSE(p->Logarithmic());
    EXPECT_TRUE(p->ShortTicks());
    EXPECT_TRUE(p->NotYetLoaded());
    EXPECT_EQ(p->DateFormat()->DateSeparator(), '-');
    EXPECT_EQ(p->DateFormat()->DateForTime(), dtOnePerDay);
    EXPECT_EQ(p->DateFormat()->DateOrder(), doDDMMYY);
    EXPECT_FALSE(static_cast<bool>(p->OnChange));
  }
  EXPECT_EQ(x.ScaleLocation(), slBottom);
  EXPECT_EQ(y.ScaleLocation(), slLeft);
}

TEST(AxisSettings, RangeWritersKeepTheMinimumSpanAndNotify) {
  using Act = std::function<void(TScaleProps&)>;
  struct Case {
    const char* name;
    bool loaded;
    Act prepare, act;
    double lo, hi, minRange;
    bool log;
    Integer changes;
  };
  const Act none = [](TScaleProps&) {};
  const Act logAxis1To100 = [](TScaleProps& p) {
    p.SetRangeHigh(100);
    p.SetRangeLow(1);
    p.SetLogarithmic(true);
  };
  const Case cases[] = {
      {"MinRange 2 widens 0..1 about its centre", true, none, [](TScaleProps& p) { p.SetMinRange(2); }, -0.5, 1.5, 2,
       false, 1},
      {"MinRange 0.5 changes only itself", true, none, [](TScaleProps& p) { p.SetMinRange(0.5); }, 0, 1, 0.5, false, 0},
      {"MinRange 0 is ignored", true, none, [](TScaleProps& p) { p.SetMinRange(0); }, 0, 1, 1e-10, false, 0},
      {"MinRange -1 is ignored", true, none, [](TScaleProps& p) { p.SetMinRange(-1); }, 0, 1, 1e-10, false, 0},
      {"RangeLow close to RangeHigh moves RangeHigh", true, [](TScaleProps& p) { p.SetMinRange(0.001); },
       [](TScaleProps& p) { p.SetRangeLow(0.9999); }, 0.9999, 1.0009, 0.001, false, 1},
      {"RangeHigh close to RangeLow moves RangeLow", true, [](TScaleProps& p) { p.SetMinRange(0.001); },
       [](TScaleProps& p) { p.SetRangeHigh(0.0001); }, -0.0009, 0.0001, 0.001, false, 1},
      {"a reversed range is taken", true, none, [](TScaleProps& p) { p.SetRangeLow(5); }, 5, 1, 1e-10, false, 1},
      {"logarithmic RangeLow 0 is not taken but notifies", true, logAxis1To100,
       [](TScaleProps& p) { p.SetRangeLow(0); }, 1, 100, 1e-10, true, 1},
      {"logarithmic RangeHigh -5 is not taken", true, logAxis1To100, [](TScaleProps& p) { p.SetRangeHigh(-5); }, 1, 100,
       1e-10, true, 1},
      {"Logarithmic refused on -1..1 once loaded", true, [](TScaleProps& p) { p.SetRangeLow(-1); },
       [](TScaleProps& p) { p.SetLogarithmic(true); }, -1, 1, 1e-10, false, 1},
      {"Logarithmic taken on -1..1 while loading", false, [](TScaleProps& p) { p.SetRangeLow(-1); },
       [](TScaleProps& p) { p.SetLogarithmic(true); }, -1, 1, 1e-10, true, 1},
      {"ftDateTime switches Logarithmic off", true, logAxis1To100, [](TScaleProps& p) { p.SetLabelType(ftDateTime); },
       1, 100, 1e-10, false, 1},
      {"Logarithmic refused on date and time labels", true,
       [&](TScaleProps& p) {
         logAxis1To100(p);
         p.SetLabelType(ftDateTime);
       },
       [](TScaleProps& p) { p.SetLogarithmic(true); }, 1, 100, 1e-10, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CountedProps c(k.loaded);
    k.prepare(c.p);
    c.changes = 0;
    k.act(c.p);
    EXPECT_NEAR(c.p.RangeLow(), k.lo, 1e-12);
    EXPECT_NEAR(c.p.RangeHigh(), k.hi, 1e-12);
    EXPECT_EQ(c.p.MinRange(), k.minRange);
    EXPECT_EQ(c.p.Logarithmic(), k.log);
    EXPECT_EQ(c.changes, k.changes);
  }
}

TEST(AxisSettings, PlainWritersNotifyOnceAlsoWhenUnchanged) {
  using Act = std::function<void(TScaleProps&)>;
  struct Case {
    const char* name;
    Act act;
    Integer changes;
  };
  TFont font;
  font.SetSize(20);
  TDTLabel format;
  const Case cases[] = {
      {"Caption", [](TScaleProps& p) { p.SetCaption(p.Caption()); }, 1},
      {"MinTicks", [](TScaleProps& p) { p.SetMinTicks(3); }, 1},
      {"Visible", [](TScaleProps& p) { p.SetVisible(false); }, 1},
      {"ColorScale", [](TScaleProps& p) { p.SetColorScale(0); }, 1},
      {"DecPlaces", [](TScaleProps& p) { p.SetDecPlaces(-2); }, 1},
      {"ScaleType", [](TScaleProps& p) { p.SetScaleType(sctXB); }, 1},
      {"a change of the font", [](TScaleProps& p) { p.Font()->SetColor(clRed); }, 1},
      {"Font (its copy notices as well)", [&](TScaleProps& p) { p.SetFont(&font); }, 2},
      {"DateFormat", [&](TScaleProps& p) { p.SetDateFormat(&format); }, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CountedProps c(false);
    k.act(c.p);
    EXPECT_EQ(c.changes, k.changes);
  }
}

TEST(AxisSettings, DecPlacesAreClampedAndTimeLabelsTakeFour) {
  struct Case {
    Integer given, stored;
  } cases[] = {{20, 12}, {12, 12}, {-3, -3}, {-7, -3}, {4, 4}};
  TScalePropsHoriz p;
  for (const Case& k : cases) {
    p.SetDecPlaces(k.given);
    EXPECT_EQ(p.DecPlaces(), k.stored) << k.given;
  }
  p.SetLabelType(ftTime);
  EXPECT_EQ(p.DecPlaces(), 4);
}

TEST(AxisSettings, ScalePosIsTheFieldTheScaleTypeChooses) {
  TScalePropsHoriz p;
  p.SetScalePos(30);
  EXPECT_EQ(p.ScalePos(), 30);
  p.SetScaleType(sctYL);
  EXPECT_EQ(p.ScalePos(), 0);
  p.SetScalePos(7);
  p.SetScaleType(sctYR);
  EXPECT_EQ(p.ScalePos(), 7);
  p.SetScaleType(sctXB);
  EXPECT_EQ(p.ScalePos(), 30);
}

TEST(AxisSettings, ScaleLocationSetsTheScaleType) {
  TScalePropsHoriz x;
  TScalePropsVert y;
  Integer changes = 0;
  x.OnChange = y.OnChange = [&](TObject*) { ++changes; };
  x.SetScaleLocation(slTop);
  EXPECT_EQ(x.ScaleType(), sctXB);
  x.SetScaleLocation(slBottom);
  EXPECT_EQ(x.ScaleType(), sctXT);
  y.SetScaleLocation(slRight);
  EXPECT_EQ(y.ScaleType(), sctYL);
  y.SetScaleLocation(slLeft);
  EXPECT_EQ(y.ScaleType(), sctYR);
  EXPECT_EQ(changes, 4);
}

TEST(AxisSettings, OwnedDateFormatKeepsItsBindingWhenWritten) {
  TScalePropsHoriz p;
  Integer own = 0, foreign = 0;
  p.DateFormat()->OnChange = [&](TObject*) { ++own; };
  TDTLabel given;
  given.SetYearLength(ylYY);
  given.OnChange = [&](TObject*) { ++foreign; };
  p.SetDateFormat(&given);
  EXPECT_EQ(p.DateFormat()->YearLength(), ylYY);
  p.DateFormat()->SetTimeFormat(tfAMPM);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(foreign, 0);
}

TEST(AxisSettings, AssignCopiesEverySettingAndTheBindingButNotTheSide) {
  TScalePropsVert source;
  source.SetScaleLocation(slRight);
  source.SetCaption("cap");
  source.SetCaptionPosY(-9);
  source.SetColorScale(clBlue);
  source.SetMinRange(0.25);
  source.SetRangeLow(2);
  source.SetRangeHigh(8);
  source.SetUserTickText("a|b");
  source.SetVisible(true);
  source.SetScalePos(40);
  source.Font()->SetSize(17);
  source.DateFormat()->SetMonthName(false);
  Integer sourceNotices = 0;
  source.OnChange = [&](TObject*) { ++sourceNotices; };

  TScalePropsVert copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.Caption(), "cap");
  EXPECT_EQ(copy.CaptionPosY(), -9);
  EXPECT_EQ(copy.ColorScale(), clBlue);
  EXPECT_EQ(copy.MinRange(), 0.25);
  EXPECT_EQ(copy.RangeLow(), 2);
  EXPECT_EQ(copy.RangeHigh(), 8);
  EXPECT_EQ(copy.UserTickText(), "a|b");
  EXPECT_TRUE(copy.Visible());
  EXPECT_EQ(copy.ScaleType(), sctYL);
  EXPECT_EQ(copy.ScalePos(), 40);
  EXPECT_EQ(copy.Font()->Size(), 17);
  EXPECT_FALSE(copy.DateFormat()->MonthName());
  EXPECT_EQ(copy.ScaleLocation(), slLeft);
  // The copied binding fired once, for the font.
  EXPECT_EQ(sourceNotices, 1);
  copy.SetCaption("x");
  EXPECT_EQ(sourceNotices, 2);

  TDTLabel other;
  EXPECT_THROW(copy.Assign(&other), EConvertError);
}

TEST(LayerJoins, RefusedJoinsRaiseTheirTextsAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(TJointLayers&)> prepare;
    bool horizontal;
    Integer layer, master;
    const char* message;
  };
  const auto none = [](TJointLayers&) {};
  const Case cases[] = {
      {"master 17", none, true, 2, 17, "Destination layer 17 is out of range"},
      {"master 0", none, false, 2, 0, "Destination layer 0 is out of range"},
      {"a follower of the layer", [](TJointLayers& j) { j.SetL03xControlledBy(2); }, true, 2, 1,
       "Layer 2 is joined by other layers (3)"},
      {"two followers",
       [](TJointLayers& j) {
         j.SetL05yControlledBy(2);
         j.SetL03yControlledBy(2);
       },
       false, 2, 1, "Layer 2 is joined by other layers (3, 5)"},
      {"a joined master", [](TJointLayers& j) { j.SetL01xControlledBy(4); }, true, 2, 1,
       "Destination layer 1 is already joined"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TJointLayers joins;
    k.prepare(joins);
    Integer notices = 0;
    joins.OnChange = [&](TObject*) { ++notices; };
    TJointLayers before;
    before.Assign(&joins);
    try {
      k.horizontal ? joins.SetMasterLayerX(k.layer, k.master) : joins.SetMasterLayerY(k.layer, k.master);
      ADD_FAILURE() << "no error";
    } catch (const EKRDDOdariError& e) {
      EXPECT_EQ(e.Message(), k.message);
    }
    for (Integer L = 1; L <= MaxLayers; ++L) {
      EXPECT_EQ(joins.GetMasterLayerX(L), before.GetMasterLayerX(L));
      EXPECT_EQ(joins.GetMasterLayerY(L), before.GetMasterLayerY(L));
    }
    EXPECT_EQ(notices, 0);
  }
}

TEST(LayerJoins, ALayerIsJoinedAndFreedAgain) {
  TJointLayers joins;
  Integer notices = 0;
  joins.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &joins);
    ++notices;
  };
  for (Integer L = 1; L <= MaxLayers; ++L) EXPECT_EQ(joins.GetMasterLayerX(L), L);
  joins.SetL02xControlledBy(1);
  EXPECT_EQ(joins.L02xControlledBy(), 1);
  EXPECT_EQ(joins.L02yControlledBy(), 2);
  EXPECT_EQ(notices, 1);
  joins.SetL02xControlledBy(2);
  EXPECT_EQ(joins.L02xControlledBy(), 2);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(joins.GetMasterLayerX(17), 0);
  joins.SetMasterLayerX(0, 1);
  joins.SetL16yControlledBy(15);
  EXPECT_EQ(joins.GetMasterLayerY(16), 15);
}

TEST(BackgroundSettings, NameKeepsItsDirectoryOnlyWithIncludePath) {
  TBakGndImg b(nullptr);
  Integer notices = 0;
  b.OnChange = [&](TObject*) { ++notices; };
  EXPECT_EQ(b.FillMode(), bfStretch);
  EXPECT_EQ(b.AreaColor(), 0xDDDDDD);
  EXPECT_EQ(b.AreaLeft(), -1);
  EXPECT_EQ(b.AreaTop(), 1);
  b.SetName("/data/images/back.bmp");
  EXPECT_EQ(b.Name(), "back.bmp");
  b.SetIncludePath(true);
  b.SetName("/data/images/back.bmp");
  EXPECT_EQ(b.Name(), "/data/images/back.bmp");
  b.SetIncludePath(false);
  EXPECT_EQ(b.Name(), "back.bmp");
  b.SetAreaMode(bamNone);
  EXPECT_EQ(notices, 5);

  TBakGndImg copy(nullptr);
  copy.Assign(&b);
  EXPECT_EQ(copy.Name(), "back.bmp");
  copy.SetAreaRight(3);
  EXPECT_EQ(notices, 6);
}

}  // namespace
