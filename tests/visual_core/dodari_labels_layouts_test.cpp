#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/visual/dodari_support.h"

namespace {

void UseLabels(TCustomDOdari& c, Integer n) {
  for (Integer i = 1; i <= n; ++i) c.SetTextLabel(i, i, i, 0, "used", 0);
}

TEST(ChartTextLabels, AddTextLabelFillsTheLowestFreeLabel) {
  TProbeChart c(nullptr);
  c.SetChartColor(0x112233);
  c.SetChartFrameColor(0x445566);
  UseLabels(c, 3);
  EXPECT_EQ(c.AddTextLabel(10, 20, clRed, "A\tB\nC", 0), 4);
  const TTextLabel& t = *c.TextLabels(4);
  EXPECT_EQ(t.PosX(), 10);
  EXPECT_EQ(t.PosY(), 20);
  EXPECT_EQ(t.Layer(), 1);
  EXPECT_EQ(t.AttachToData(), tlamBoth);
  EXPECT_EQ(t.Alignment(), taCenter);
  EXPECT_EQ(t.ShadowDx(), 0);
  EXPECT_EQ(t.ColorShadow(), 0x808080);
  EXPECT_EQ(t.ColorBkg(), 0x112233);
  EXPECT_EQ(t.ColorBorder(), 0x445566);
  EXPECT_FALSE(t.Transparent());
  EXPECT_EQ(t.Caption(), "A B\nC");
  EXPECT_EQ(t.Font()->Color(), clRed);
  EXPECT_EQ(t.Mode(), tlsimple);
  EXPECT_TRUE(t.Visible());
}

TEST(ChartTextLabels, AFullTableHandsOutNothingUntilItIsCleared) {
  TProbeChart c(nullptr);
  UseLabels(c, MaxTextLabels);
  EXPECT_EQ(c.AddTextLabel(1, 1, 0, "more", 0), 0);
  for (Integer i = 1; i <= MaxTextLabels; ++i) EXPECT_EQ(c.TextLabels(i)->Caption(), "used");
  c.HideAllTextLabels();
  EXPECT_FALSE(c.TextLabels(30)->Visible());
  EXPECT_EQ(c.AddTextLabel(1, 1, 0, "more", 0), 0);
  c.ClearAllTextLabels();
  EXPECT_EQ(c.AddTextLabel(1, 1, 0, "more", 0), 1);
}

TEST(ChartTextLabels, ATemplateLendsItsLookButNotItsVerticalAlignment) {
  TProbeChart c(nullptr);
  TTextLabel& tpl = *c.TextLabels(2);
  c.SetTextLabel(2, 0, 0, 0, "template", 0);
  tpl.SetMode(tlBox);
  tpl.SetColorBkg(0x010101);
  tpl.SetColorBorder(0x020202);
  tpl.SetColorShadow(0x030303);
  tpl.SetShadowDx(5);
  tpl.SetShadowDy(6);
  tpl.SetAlignment(taRightJustify);
  tpl.SetAttachToData(tlamXOnly);
  tpl.SetTransparent(true);
  tpl.SetVerticalAlignment(vaTop);
  EXPECT_EQ(c.AddTextLabel(3, 4, clBlue, "new", 2), 1);
  const TTextLabel& t = *c.TextLabels(1);
  EXPECT_EQ(t.Mode(), tlBox);
  EXPECT_EQ(t.ColorBkg(), 0x010101);
  EXPECT_EQ(t.ColorBorder(), 0x020202);
  EXPECT_EQ(t.ColorShadow(), 0x030303);
  EXPECT_EQ(t.ShadowDx(), 5);
  EXPECT_EQ(t.ShadowDy(), 6);
  EXPECT_EQ(t.Alignment(), taRightJustify);
  EXPECT_EQ(t.AttachToData(), tlamXOnly);
  EXPECT_TRUE(t.Transparent());
  EXPECT_EQ(t.VerticalAlignment(), vaBottom);

  // A template that is off lends tlsimple.
  tpl.SetMode(tlOff);
  c.SetTextLabel(5, 0, 0, 0, "x", 2);
  EXPECT_EQ(c.TextLabels(5)->Mode(), tlsimple);
}

TEST(ChartTextLabels, BadLabelIndexesRaiseOnlyThroughTextLabels) {
  TProbeChart c(nullptr);
  c.SetName("Chart1");
  c.SetTextLabel(31, 1, 1, 0, "x", 0);
  c.SetTextLabel(0, 1, 1, 0, "x", 0);
  TTextLabel free;
  for (Integer ix : {0, 31}) {
    SCOPED_TRACE(ix);
    try {
      c.TextLabels(ix);
      ADD_FAILURE() << "no error";
    } catch (const EKRDDOdariError& e) {
      EXPECT_EQ(e.Message(), "Component \"Chart1\": invalid index into TextLabel array");
    }
    EXPECT_THROW(c.SetFTextLabel(ix, &free), EKRDDOdariError);
  }
}

// Writing TextLabels takes the given label's handler along only where it cannot outlive what it notifies.
TEST(ChartTextLabels, AWrittenLabelNotifiesAsItsSourceAllows) {
  TProbeChart c(nullptr);
  c.StartPainting();
  auto repaintsOf = [&](Integer ix) {
    const Integer before = c.Paints();
    c.TextLabels(ix)->SetPosX(9);
    return c.Paints() - before;
  };

  TTextLabel free;
  free.SetCaption("free");
  c.SetFTextLabel(3, &free);
  EXPECT_EQ(c.TextLabels(3)->Caption(), "free");
  EXPECT_EQ(repaintsOf(3), 0);

  c.SetFTextLabel(4, c.TextLabels(6));
  EXPECT_EQ(repaintsOf(4), 1);

  auto other = std::make_unique<TProbeChart>(nullptr);
  other->TextLabels(1)->SetCaption("other");
  c.SetFTextLabel(5, other->TextLabels(1));
  other.reset();
  EXPECT_EQ(c.TextLabels(5)->Caption(), "other");
  EXPECT_EQ(repaintsOf(5), 1);
}

TEST(ChartSettings, ShadowWidthIsLimitedAndSizesTheDataArea) {
  struct Case {
    Integer given, stored;
  } cases[] = {{40, 32}, {-5, 0}, {7, 7}, {32, 32}};
  TProbeChart c(nullptr);
  c.SetRange(1, 0, 0, 10, 5);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.given);
    c.SetShadowWidth(k.given);
    // A chart that is not isometric keeps its ranges.
    EXPECT_EQ(c.ScaleY()->RangeLow(), 0);
    EXPECT_EQ(c.ScaleY()->RangeHigh(), 5);
    EXPECT_EQ(c.ShadowWidth(), k.stored);
    EXPECT_EQ(c.DataAreaBitmap().Width(), 280 - 50 - 20 - k.stored + 1);
    EXPECT_EQ(c.DataAreaBitmap().Height(), 200 - 20 - 40 - k.stored + 1);
    EXPECT_EQ(c.HelperX(1)->MarginRight(), 20 + k.stored - 1);
    EXPECT_EQ(c.HelperY(1)->MarginBottom(), 40 + k.stored - 1);
    // The bottom axis stays on the data area's bottom edge, above the rim.
    EXPECT_EQ(c.HelperX(1)->MarginTop(), 200 - 40 - k.stored);
  }
}

TEST(ChartSettings, MarginsResizeTheDataAreaAndPlaceTheHelpers) {
  struct Case {
    const char* name;
    std::function<void(TCustomDOdari&, Integer)> set;
    Integer value, width, height;
    std::function<Integer(TProbeChart&)> helperMargin;
    Integer margin;
  };
  const Case cases[] = {
      {"left", &TCustomDOdari::SetMarginLeft, 70, 191, 141, [](TProbeChart& c) { return c.HelperX(3)->MarginLeft(); },
       70},
      {"right", &TCustomDOdari::SetMarginRight, 30, 201, 141,
       [](TProbeChart& c) { return c.HelperX(3)->MarginRight(); }, 29},
      {"top", &TCustomDOdari::SetMarginTop, 10, 211, 151, [](TProbeChart& c) { return c.HelperY(3)->MarginTop(); }, 10},
      {"bottom", &TCustomDOdari::SetMarginBottom, 60, 211, 121,
       [](TProbeChart& c) { return c.HelperY(3)->MarginBottom(); }, 59},
      // A bitmap without width is empty: 0 x 0.
      {"left beyond the control", &TCustomDOdari::SetMarginLeft, 400, 0, 0,
       [](TProbeChart& c) { return c.HelperX(3)->MarginLeft(); }, 400},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TProbeChart c(nullptr);
    k.set(c, k.value);
    EXPECT_EQ(c.DataAreaBitmap().Width(), k.width);
    EXPECT_EQ(c.DataAreaBitmap().Height(), k.height);
    EXPECT_EQ(k.helperMargin(c), k.margin);
  }
  // The axis lines lie on the data area's edges: a bottom axis (sctXT) below it, a left axis (sctYR) left of it.
  TProbeChart c(nullptr);
  c.SetMarginBottom(60);
  c.SetMarginLeft(70);
  EXPECT_EQ(c.HelperX(1)->MarginTop(), 200 - 60);
  EXPECT_EQ(c.HelperY(1)->MarginRight(), 280 - 70 - 1);
}

TEST(ChartSettings, AxisSettingsWrittenStayBoundToTheChart) {
  TProbeChart c(nullptr);
  c.StartPainting();
  TScalePropsHoriz given;
  given.SetCaption("given");
  given.SetRangeHigh(4);
  Integer givenNotices = 0;
  given.OnChange = [&](TObject*) { ++givenNotices; };
  c.SetScaleX(&given);
  EXPECT_EQ(c.ScaleX()->Caption(), "given");
  EXPECT_EQ(c.HelperX(1)->Caption(), "given");
  EXPECT_EQ(c.HelperX(1)->RangeHigh(), 4);
  const Integer before = c.Paints();
  c.ScaleX()->SetCaption("changed");
  EXPECT_EQ(c.Paints(), before + 1);
  EXPECT_EQ(givenNotices, 0);
  EXPECT_THROW(c.SetScalePropsY(2, nullptr), EConvertError);
}

// Each row places margins, caption and the axes of layers 1..4; the description lists every axis of layers 1..4
// as <axis><layer><shown +/-><side><ScalePos>(<CaptionPosX>,<CaptionPosY>)<alignment><anchor>.
std::string DescribeAxes(const TProbeChart& c) {
  auto axis = [](const char* name, Integer k, const TScaleProps& p, char side) {
    const char align[] = {'L', 'R', 'C'};
    const char anchor[] = {'T', 'C', 'B'};
    return std::string(name) + std::to_string(k) + (p.Visible() ? "+" : "-") + side + std::to_string(p.ScalePos()) +
           "(" + std::to_string(p.CaptionPosX()) + "," + std::to_string(p.CaptionPosY()) + ")" +
           align[p.CaptionAlignment()] + anchor[p.CaptionAnchor()] + " ";
  };
  std::string s;
  for (Integer k = 1; k <= 4; ++k)
    s += axis("X", k, *c.ScalePropsX(k), c.ScalePropsX(k)->ScaleType() == sctXB ? 't' : 'b');
  for (Integer k = 1; k <= 4; ++k)
    s += axis("Y", k, *c.ScalePropsY(k), c.ScalePropsY(k)->ScaleType() == sctYR ? 'l' : 'r');
  return s;
}

TEST(ChartLayouts, EachStandardLayoutPlacesMarginsCaptionAndAxes) {
  const std::string hiddenX = "-b0(10,100)CC ";
  const std::string hiddenY = "-l0(10,100)RT ";
  const std::string x1 = "X1+b0(0,22)CC ";
  const std::string restX = "X2" + hiddenX + "X3" + hiddenX + "X4" + hiddenX;
  struct Case {
    TrcLayout layout;
    Integer left, right, top, bottom, captY;
    TAlignment captAlign;
    TCaptionAnchorHoriz anchorX;
    std::string axes;
  };
  const Case cases[] = {
      {rcl_X1Bottom_Y1Left, 50, 20, 20, 40, -16, taRightJustify, cahChartRight,
       x1 + restX + "Y1+l0(0,-16)LT Y2" + hiddenY + "Y3" + hiddenY + "Y4" + hiddenY},
      {rcl_X1Bottom_Y2Left, 100, 20, 24, 40, -16, taRightJustify, cahChartRight,
       x1 + restX + "Y1+l0(0,-23)RT Y2+l50(0,-23)RT Y3" + hiddenY + "Y4" + hiddenY},
      {rcl_X1Bottom_Y3Left, 150, 20, 24, 40, -16, taRightJustify, cahChartRight,
       x1 + restX + "Y1+l0(0,-23)RT Y2+l50(0,-23)RT Y3+l100(0,-23)RT Y4" + hiddenY},
      {rcl_X1Bottom_Y4Left, 200, 20, 24, 40, -16, taRightJustify, cahChartRight,
       x1 + restX + "Y1+l0(0,-23)RT Y2+l50(0,-23)RT Y3+l100(0,-23)RT Y4+l150(0,-23)RT "},
      {rcl_X1Bottom_Y2Both, 50, 50, 24, 40, -20, taCenter, cahChartCenter,
       x1 + restX + "Y1+l0(0,-23)RT Y2+r0(0,-23)LT Y3" + hiddenY + "Y4" + hiddenY},
      {rcl_X2Bottom_Y2Left, 100, 20, 24, 70, -16, taRightJustify, cahChartRight,
       "X1+b0(-20,7)RT X2+b30(-20,7)RT X3" + hiddenX + "X4" + hiddenX + "Y1+l0(0,-23)RT Y2+l50(0,-23)RT Y3" + hiddenY +
           "Y4" + hiddenY},
      {rcl_X2Both_Y2Both, 50, 50, 64, 40, -60, taCenter, cahChartCenter,
       "X1+b0(0,20)CC X2+t0(0,-40)CC X3" + hiddenX + "X4" + hiddenX +
           "Y1+l0(0,-40)RT Y2+r0(0,-40)LT Y3-l0(0,-23)RT Y4-l0(0,-23)RT "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.layout);
    TProbeChart c(nullptr);
    c.StartPainting();
    // Whatever showed before: another layout and axes of the upper layers.
    c.SetStdLayout(rcl_X2Both_Y2Both);
    c.ScalePropsX(7)->SetVisible(true);
    c.ScalePropsY(16)->SetVisible(true);
    // and settings whose type was turned to the other direction: the side is written before the position, so
    // that the position goes to the field the new side reads.
    for (Integer L = 1; L <= 4; ++L) {
      c.ScalePropsX(L)->SetScaleType(sctYR);
      c.ScalePropsY(L)->SetScaleType(sctXT);
    }
    const Integer before = c.Paints();
    c.SetStdLayout(k.layout);
    EXPECT_EQ(c.Paints(), before + 1);
    EXPECT_EQ(c.MarginLeft(), k.left);
    EXPECT_EQ(c.MarginRight(), k.right);
    EXPECT_EQ(c.MarginTop(), k.top);
    EXPECT_EQ(c.MarginBottom(), k.bottom);
    EXPECT_EQ(c.CaptPosX(), 0);
    EXPECT_EQ(c.CaptPosY(), k.captY);
    EXPECT_EQ(c.CaptAlignment(), k.captAlign);
    EXPECT_EQ(c.CaptAnchorX(), k.anchorX);
    EXPECT_EQ(c.CaptAnchorY(), cavChartTop);
    EXPECT_EQ(DescribeAxes(c), k.axes);
    for (Integer L = 1; L <= MaxLayers; ++L) {
      EXPECT_EQ(c.HelperX(L)->Visible(), c.ScalePropsX(L)->Visible()) << L;
      EXPECT_EQ(c.HelperY(L)->Visible(), c.ScalePropsY(L)->Visible()) << L;
      if (L > 4) {
        EXPECT_FALSE(c.ScalePropsX(L)->Visible() || c.ScalePropsY(L)->Visible()) << L;
      }
    }
  }
}

}  // namespace
