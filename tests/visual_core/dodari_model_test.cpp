#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "suite/foundation/krdcolors/colortables.h"
#include "tests/visual/dodari_support.h"

namespace {

TEST(ChartModel, NewChartHasTheResetDefaultsAndDoesNotPaint) {
  TProbeChart c(nullptr);
  EXPECT_EQ(c.Width(), 280);
  EXPECT_EQ(c.Height(), 200);
  EXPECT_TRUE(c.SuppressPaint());
  EXPECT_EQ(c.MarginLeft(), 50);
  EXPECT_EQ(c.MarginRight(), 20);
  EXPECT_EQ(c.MarginTop(), 20);
  EXPECT_EQ(c.MarginBottom(), 40);
  EXPECT_EQ(c.ShadowWidth(), 0);
  EXPECT_EQ(c.DataAreaBitmap().Width(), 280 - 50 - 20 + 1);
  EXPECT_EQ(c.DataAreaBitmap().Height(), 200 - 20 - 40 + 1);
  EXPECT_EQ(c.ChartColor(), 0xFFFFFF);
  EXPECT_EQ(c.WindColor(), clBtnFace);
  EXPECT_EQ(c.ShadowColor(), clGrayText);
  EXPECT_EQ(c.ShadowBakColor(), clBtnFace);
  EXPECT_EQ(c.ShadowStyle(), ssFlying);
  EXPECT_EQ(c.CaptPosY(), -16);
  EXPECT_EQ(c.CaptAlignment(), taRightJustify);
  EXPECT_EQ(c.CaptAnchorX(), cahChartRight);
  EXPECT_EQ(c.CaptAnchorY(), cavChartTop);
  EXPECT_EQ(c.MouseAction(), maNone);
  EXPECT_EQ(c.MouseTraceColor(), 0xFFFFFF);
  EXPECT_TRUE(c.MouseTraceInvert());
  EXPECT_TRUE(c.MouseCursorFixed());
  EXPECT_EQ(c.PanGridDx(), 1.0);
  EXPECT_EQ(c.NumMTracePoints(), 0);
  EXPECT_EQ(c.ItemCount(tkNone), 1);
  EXPECT_EQ(c.ItemCount(tkLine), 0);
  EXPECT_EQ(c.ZStackPoi(), 2);
  EXPECT_FALSE(static_cast<bool>(c.OnZoomPan));

  EXPECT_EQ(c.CrossHair(), &c.CrossHairN(1));
  for (Integer i = 1; i <= MaxCrossHairs; ++i) {
    SCOPED_TRACE(i);
    const TCrossHair& ch = c.CrossHairN(i);
    EXPECT_EQ(c.CrossHairPosX(i), 0);
    EXPECT_EQ(ch.Layer(), i);
    EXPECT_EQ(ch.Color(), 0x0000FF);
    EXPECT_EQ(ch.Mode(), chOff);
    EXPECT_EQ(ch.LineType(), psDashDotDot);
    EXPECT_EQ(ch.LineWid(), 1);
  }

  for (Integer i = 1; i <= MaxTextLabels; ++i) {
    SCOPED_TRACE(i);
    const TTextLabel& t = *c.TextLabels(i);
    EXPECT_EQ(t.Mode(), tlOff);
    EXPECT_FALSE(t.Visible());
    EXPECT_EQ(t.AttachToData(), tlamBoth);
    EXPECT_EQ(t.ShadowDx(), 3);
    EXPECT_EQ(t.ColorBkg(), 0xFFFFFF);
    EXPECT_EQ(t.VerticalAlignment(), vaBottom);
  }

  for (Integer L = 1; L <= MaxLayers; ++L) {
    SCOPED_TRACE(L);
    EXPECT_EQ(c.MouseAffectsLayer(L), L == 1);
    EXPECT_TRUE(c.LayerVisible(L));
    const TScalePropsHoriz& x = *c.ScalePropsX(L);
    const TScalePropsVert& y = *c.ScalePropsY(L);
    EXPECT_EQ(x.ColorScale(), StdColors[L]);
    EXPECT_EQ(y.ColorScale(), StdColors[L]);
    EXPECT_EQ(x.Visible(), L == 1);
    EXPECT_EQ(y.Visible(), L == 1);
    // Layers 1..4 are placed by the standard layout, the others keep the reset's alternating sides.
    EXPECT_EQ(x.ScaleType(), L <= 4 || L % 2 == 1 ? sctXT : sctXB);
    EXPECT_EQ(y.ScaleType(), L <= 4 || L % 2 == 1 ? sctYR : sctYL);
    EXPECT_EQ(x.ScalePos(), L <= 4 ? 0 : (L - 1) / 2 * 30);
    EXPECT_EQ(y.ScalePos(), L <= 4 ? 0 : (L - 1) / 2 * 50);
    EXPECT_EQ(x.RangeLow(), 0);
    EXPECT_EQ(x.RangeHigh(), 1);
    const TRectDouble z = c.ZoomStack(L, 0);
    EXPECT_EQ(z.Left, 0);
    EXPECT_EQ(z.Top, 1);
    EXPECT_EQ(z.Right, 1);
    EXPECT_EQ(z.Bottom, 0);
    EXPECT_EQ(c.FindComponent("RC_FScale_X_" + std::to_string(L)), c.HelperX(L));
    EXPECT_EQ(c.FindComponent("RC_FScale_Y_" + std::to_string(L)), c.HelperY(L));
    EXPECT_TRUE(c.HelperX(L)->IsHelperComponent());
    EXPECT_TRUE(c.HelperY(L)->Transparent());
  }
  for (Integer cls = 0; cls < MaxItemClasses; ++cls) EXPECT_TRUE(c.ClassVisible(cls));

  c.SetLayerVisib(2, false);
  c.ClearMouseTrace();
  EXPECT_EQ(c.Paints(), 0);
}

TEST(ChartModel, IndexesOutsideTheArraysReadDefaultsAndIgnoreWrites) {
  TProbeChart c(nullptr);
  c.StartPainting();
  c.FillDisplayList(2);
  c.FillTrace(3);
  TScalePropsHoriz other;
  other.SetCaption("other");
  for (Integer ix : {0, 17, -1, 1000}) {
    SCOPED_TRACE(ix);
    c.SetMAffLayer(ix, true);
    c.SetLayerVisib(ix, false);
    c.SetScalePropsX(ix, &other);
    c.SetScalePropsY(ix, &other);
    c.SetCHPosX(ix, 3);
    EXPECT_FALSE(c.MouseAffectsLayer(ix));
    EXPECT_FALSE(c.LayerVisible(ix));
    EXPECT_EQ(c.ScalePropsX(ix), c.ScalePropsX(1));
    EXPECT_EQ(c.ScalePropsY(ix), c.ScalePropsY(1));
    EXPECT_EQ(c.CrossHairPosX(ix), 0);
    const TRectDouble z = c.ZoomStack(ix, 0);
    EXPECT_EQ(z.Left + z.Top + z.Right + z.Bottom, 0);
  }
  for (Integer cls : {-1, 256, 100000}) {
    c.SetClassVisib(cls, false);
    EXPECT_TRUE(c.ClassVisible(cls));
  }
  for (Integer ix : {1, -16, 2, -100}) {
    const TRectDouble z = c.ZoomStack(1, ix);
    EXPECT_EQ(z.Left + z.Top + z.Right + z.Bottom, 0) << ix;
  }
  EXPECT_EQ(c.DataContainer(-1).ItemKind, tkNone);
  EXPECT_EQ(c.DataContainer(2).ItemKind, tkNone);
  EXPECT_EQ(c.MouseTrace(0).Flag, 0xFFFF);
  EXPECT_EQ(c.MouseTrace(4).Flag, 0xFFFF);
  EXPECT_EQ(c.MouseTrace(3).X, 3);
  EXPECT_EQ(c.ScalePropsX(1)->Caption(), "");
  EXPECT_EQ(c.Paints(), 0);
}

TEST(ChartModel, DisplayListItemsAreOverwrittenInPlace) {
  TProbeChart c(nullptr);
  c.FillDisplayList(3);
  TrcChartItem item;
  item.ItemKind = tkText;
  item.Text = "a text longer than sixteen bytes";
  c.SetChartitem(1, item);
  c.SetChartitem(3, item);
  EXPECT_EQ(c.DataContainer(1).ItemKind, tkText);
  EXPECT_EQ(c.DataContainer(1).Text, "a text longer th");
  EXPECT_EQ(c.DataContainer(0).Tag, 0);
  EXPECT_EQ(c.DataContainer(2).ItemKind, tkLine);
  EXPECT_EQ(c.DataContainer(3).ItemKind, tkNone);
  EXPECT_EQ(c.ItemCount(tkText), 0);
  // A text is never cut inside a character.
  item.Text = "fifteen bytes..\xC3\xA9z";
  c.SetChartitem(0, item);
  EXPECT_EQ(c.DataContainer(0).Text, "fifteen bytes..");
}

TEST(ChartModel, TickPositionsCountFromTheLowEndOfTheActiveLayersRange) {
  TProbeChart c(nullptr);
  c.ScaleX()->SetRangeHigh(10);
  TScale& helper = *c.HelperX(1);
  helper.ForcePaint();
  const Integer n = helper.NumTicks();
  ASSERT_GT(n, 2);
  EXPECT_EQ(c.TickPosX(1), helper.GetTickPos(1));
  EXPECT_EQ(c.TickPosX(n), helper.GetTickPos(n));
  EXPECT_EQ(c.TickPosX(0), 0);
  EXPECT_EQ(c.TickPosX(n + 1), 0);

  c.ScaleX()->SetRangeLow(10);
  c.ScaleX()->SetRangeHigh(0);
  helper.ForcePaint();
  ASSERT_EQ(helper.NumTicks(), n);
  EXPECT_EQ(c.TickPosX(1), helper.GetTickPos(n));
  EXPECT_EQ(c.TickPosX(n), helper.GetTickPos(1));
  EXPECT_EQ(c.TickPosY(0), 0);
}

TEST(ChartModel, LoadedMarksTheAxisSettingsLoaded) {
  TProbeChart c(nullptr);
  c.StartPainting();
  c.SetLoading();
  c.ScaleX()->SetRangeLow(-1);
  EXPECT_EQ(c.Paints(), 0);
  EXPECT_TRUE(c.ScaleX()->NotYetLoaded());
  c.Loaded();
  EXPECT_EQ(c.Paints(), 1);
  for (Integer L = 1; L <= MaxLayers; ++L) {
    EXPECT_FALSE(c.ScalePropsX(L)->NotYetLoaded());
    EXPECT_FALSE(c.ScalePropsY(L)->NotYetLoaded());
  }
  EXPECT_EQ(c.HelperX(1)->RangeLow(), -1);
  c.ScaleX()->SetLogarithmic(true);
  EXPECT_FALSE(c.ScaleX()->Logarithmic());
}

TEST(ChartModel, AssignCopiesTheChartButNotTraceOrPanGrid) {
  TProbeChart source(nullptr);
  source.SetCaption("source");
  source.SetMarginLeft(70);
  source.SetRange(2, 1, 2, 3, 4);
  source.SetLayerVisib(3, false);
  source.SetClassVisib(9, false);
  source.JointLayers()->SetL04xControlledBy(2);
  source.BackGroundImg()->SetAreaMode(bamRect);
  source.CrossHair()->SetPosX(5);
  source.AddTextLabel(1, 2, clRed, "label", 0);
  source.FillDisplayList(4);
  source.FillTrace(2);
  source.SetPanGridDx(7);
  source.SetZoomLimits(-1, -2, 30, 40);
  source.OnZoomPan = [](TObject*) {};
  source.StartPainting();

  TProbeChart copy(nullptr);
  copy.FillTrace(5);
  copy.Assign(&source);
  // Painting as the source does: once after the axis settings are taken over, once at the end.
  EXPECT_EQ(copy.Paints(), 2);
  EXPECT_EQ(copy.ZoomLimits(), (std::array<double, 4>{-1, -2, 30, 40}));
  EXPECT_EQ(copy.Caption(), "source");
  EXPECT_EQ(copy.MarginLeft(), 70);
  EXPECT_EQ(copy.ScalePropsX(2)->RangeHigh(), 3);
  EXPECT_EQ(copy.ScalePropsY(2)->RangeLow(), 2);
  EXPECT_EQ(copy.ZoomStack(2, 0).Right, 3);
  EXPECT_FALSE(copy.LayerVisible(3));
  EXPECT_FALSE(copy.ClassVisible(9));
  EXPECT_EQ(copy.JointLayers()->L04xControlledBy(), 2);
  EXPECT_EQ(copy.ScalePropsX(4)->RangeHigh(), 3);
  EXPECT_EQ(copy.BackGroundImg()->AreaMode(), bamRect);
  EXPECT_EQ(copy.CrossHairPosX(1), 5);
  EXPECT_EQ(copy.TextLabels(1)->Caption(), "label");
  EXPECT_EQ(copy.DataContainer(3).Tag, 3);
  EXPECT_EQ(copy.HelperX(2)->RangeHigh(), 3);
  EXPECT_EQ(copy.Kx(1), source.Kx(1));
  EXPECT_TRUE(static_cast<bool>(copy.OnZoomPan));
  EXPECT_EQ(copy.NumMTracePoints(), 5);
  EXPECT_EQ(copy.PanGridDx(), 1.0);

  TDTLabel notAChart;
  EXPECT_THROW(copy.Assign(&notAChart), EConvertError);
}

// Every sub-object of an assigned chart notifies the copy and its joins act on the copy: none reaches the source
// once it is gone.
TEST(ChartModel, AssignedChartNotifiesItselfAfterTheSourceIsDestroyed) {
  auto source = std::make_unique<TProbeChart>(nullptr);
  source->StartPainting();
  TProbeChart copy(nullptr);
  copy.Assign(source.get());
  source.reset();
  copy.StartPainting();

  const std::function<void()> changes[] = {
      [&] { copy.CrossHair()->SetPosX(2); },          [&] { copy.TextLabels(7)->SetCaption("x"); },
      [&] { copy.BackGroundImg()->SetAreaColor(1); }, [&] { copy.JointLayers()->SetL03yControlledBy(1); },
      [&] { copy.ScalePropsX(5)->SetRangeHigh(9); },  [&] { copy.ScalePropsY(6)->DateFormat()->SetTimeFormat(tfAMPM); },
      [&] { copy.ScaleX()->Font()->SetSize(14); },
  };
  for (const auto& change : changes) {
    const Integer before = copy.Paints();
    change();
    EXPECT_GT(copy.Paints(), before);
  }
  EXPECT_EQ(copy.ScalePropsX(5)->RangeHigh(), 9);

  TObject* sender = nullptr;
  copy.OnScaleTickDrawn = [&](TObject* Sender, TCanvas*, TScaleType, double, Integer, Integer) { sender = Sender; };
  copy.HelperX(1)->ForcePaint();
  EXPECT_EQ(sender, &copy);
}

// Which writer repaints and how often, on a chart whose painting is on: the repaints that pass the guard are
// counted, not drawn.
TEST(ChartModel, EachWriterRepaintsAsItsRuleSays) {
  struct Case {
    const char* name;
    std::function<void(TProbeChart&)> act;
    Integer paints;
  };
  TScalePropsHoriz freeSettings;
  TTextLabel freeLabel;
  const Case cases[] = {
      {"ShadowColor unchanged", [](TProbeChart& c) { c.SetShadowColor(c.ShadowColor()); }, 1},
      {"Caption", [](TProbeChart& c) { c.SetCaption("c"); }, 1},
      {"WindColor", [](TProbeChart& c) { c.SetWindColor(0); }, 1},
      {"LayerVisible unchanged", [](TProbeChart& c) { c.SetLayerVisib(1, true); }, 0},
      {"LayerVisible changed", [](TProbeChart& c) { c.SetLayerVisib(1, false); }, 1},
      {"ClassVisible unchanged", [](TProbeChart& c) { c.SetClassVisib(5, true); }, 0},
      {"ClassVisible changed", [](TProbeChart& c) { c.SetClassVisib(5, false); }, 1},
      {"MouseAffectsLayer", [](TProbeChart& c) { c.SetMAffLayer(2, true); }, 0},
      {"MarginLeft", [](TProbeChart& c) { c.SetMarginLeft(60); }, 1},
      {"ShadowWidth", [](TProbeChart& c) { c.SetShadowWidth(4); }, 1},
      {"an axis setting", [](TProbeChart& c) { c.ScalePropsX(3)->SetCaption("x"); }, 1},
      {"ScalePropsX written (its font notice)", [&](TProbeChart& c) { c.SetScalePropsX(2, &freeSettings); }, 1},
      {"ScalePropsX written at design time",
       [&](TProbeChart& c) {
         c.SetDesigning(true);
         c.SetScalePropsX(2, &freeSettings);
       },
       2},
      {"SetRange of one layer", [](TProbeChart& c) { c.SetRange(1, 0, 0, 10, 5); }, 2},
      {"SetRange of all layers", [](TProbeChart& c) { c.SetRange(0, 0, 0, 10, 5); }, 2},
      {"HideAllTextLabels", [](TProbeChart& c) { c.HideAllTextLabels(); }, 1},
      {"ClearAllTextLabels", [](TProbeChart& c) { c.ClearAllTextLabels(); }, 1},
      {"SetStdLayout", [](TProbeChart& c) { c.SetStdLayout(rcl_X2Both_Y2Both); }, 1},
      {"AddTextLabel (every label writer)", [](TProbeChart& c) { c.AddTextLabel(1, 1, 0, "t", 0); }, 14},
      {"TextLabels written", [&](TProbeChart& c) { c.SetFTextLabel(3, &freeLabel); }, 1},
      {"a crosshair", [](TProbeChart& c) { c.SetCHPosY(2, 4); }, 1},
      {"a join", [](TProbeChart& c) { c.JointLayers()->SetL02xControlledBy(1); }, 1},
      {"the background", [](TProbeChart& c) { c.BackGroundImg()->SetName("a.bmp"); }, 1},
      {"ClearMouseTrace", [](TProbeChart& c) { c.ClearMouseTrace(); }, 1},
      {"SuppressPaint off and on",
       [](TProbeChart& c) {
         c.SetSuppressPaint(true);
         c.SetSuppressPaint(true);
         c.SetSuppressPaint(false);
         c.SetSuppressPaint(false);
       },
       1},
      {"nothing while suppressed",
       [](TProbeChart& c) {
         c.SetSuppressPaint(true);
         c.SetMarginTop(30);
         c.SetRange(0, 0, 0, 1, 1);
         c.ScaleY()->SetVisible(true);
       },
       0},
      {"nothing while hidden",
       [](TProbeChart& c) {
         c.SetVisible(false);
         c.SetCaption("x");
       },
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TProbeChart c(nullptr);
    c.CountPaintsOnly();
    c.StartPainting();
    k.act(c);
    EXPECT_EQ(c.Paints(), k.paints);
  }
}

}  // namespace
