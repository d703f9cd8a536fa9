// The chart's standard layouts: margins, caption and the axes of layers 1..4 from a fixed table.

#include "suite/visual/dodari/dodari.h"

namespace {

enum TSide : Byte { sdTop, sdBottom, sdLeft, sdRight };

// One axis of layers 1..4: caption offset, alignment and anchor, outward shift, shown, side of the data area.
struct TAxisPlace {
  Integer CaptionPosX, CaptionPosY;
  TAlignment Alignment;
  TScaleUnitAnchor Anchor;
  Integer ScalePos;
  bool Visible;
  TSide Side;
};

struct TLayoutRow {
  Integer Left, Right, Top, Bottom;
  Integer CaptPosX, CaptPosY;
  TAlignment CaptAlignment;
  TCaptionAnchorHoriz CaptAnchorX;
  TCaptionAnchorVert CaptAnchorY;
  TAxisPlace X[4];
  TAxisPlace Y[4];
};

constexpr TAxisPlace HiddenX{10, 100, taCenter, uaSclCenter, 0, false, sdBottom};
constexpr TAxisPlace HiddenY{10, 100, taRightJustify, uaSclTopLft, 0, false, sdLeft};
constexpr TAxisPlace BottomX1{0, 22, taCenter, uaSclCenter, 0, true, sdBottom};
constexpr TAxisPlace LeftY(Integer ScalePos) { return {0, -23, taRightJustify, uaSclTopLft, ScalePos, true, sdLeft}; }
constexpr TAxisPlace RightY2{0, -23, taLeftJustify, uaSclTopLft, 0, true, sdRight};
constexpr TAxisPlace BottomX(Integer ScalePos) {
  return {-20, 7, taRightJustify, uaSclTopLft, ScalePos, true, sdBottom};
}

// Indexed by TrcLayout.
constexpr TLayoutRow Layouts[] = {
    {50, 20, 20, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX1, HiddenX, HiddenX, HiddenX},
     {{0, -16, taLeftJustify, uaSclTopLft, 0, true, sdLeft}, HiddenY, HiddenY, HiddenY}},
    {100, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX1, HiddenX, HiddenX, HiddenX},
     {LeftY(0), LeftY(50), HiddenY, HiddenY}},
    {150, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX1, HiddenX, HiddenX, HiddenX},
     {LeftY(0), LeftY(50), LeftY(100), HiddenY}},
    {200, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX1, HiddenX, HiddenX, HiddenX},
     {LeftY(0), LeftY(50), LeftY(100), LeftY(150)}},
    {50, 50, 24, 40, 0, -20, taCenter, cahChartCenter, cavChartTop,
     {BottomX1, HiddenX, HiddenX, HiddenX},
     {LeftY(0), RightY2, HiddenY, HiddenY}},
    {100, 20, 24, 70, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX(0), BottomX(30), HiddenX, HiddenX},
     {LeftY(0), LeftY(50), HiddenY, HiddenY}},
    {50, 50, 64, 40, 0, -60, taCenter, cahChartCenter, cavChartTop,
     {{0, 20, taCenter, uaSclCenter, 0, true, sdBottom}, {0, -40, taCenter, uaSclCenter, 0, true, sdTop}, HiddenX,
      HiddenX},
     {{0, -40, taRightJustify, uaSclTopLft, 0, true, sdLeft}, {0, -40, taLeftJustify, uaSclTopLft, 0, true, sdRight},
      {0, -23, taRightJustify, uaSclTopLft, 0, false, sdLeft},
      {0, -23, taRightJustify, uaSclTopLft, 0, false, sdLeft}}},
};

void PlaceAxis(TScaleProps& Props, const TAxisPlace& Place) {
  Props.SetCaptionPosX(Place.CaptionPosX);
  Props.SetCaptionPosY(Place.CaptionPosY);
  Props.SetCaptionAlignment(Place.Alignment);
  Props.SetCaptionAnchor(Place.Anchor);
  Props.SetScalePos(Place.ScalePos);
  Props.SetVisible(Place.Visible);
}

}  // namespace

void TCustomDOdari::SetStdLayout(TrcLayout Layout) {
  if (Layout > rcl_X2Both_Y2Both) return;
  const TLayoutRow& row = Layouts[Layout];
  TPaintSuppression suppress(*this);
  RenderedDataChanged();
  SetMarginLeft(row.Left);
  SetMarginRight(row.Right);
  SetMarginTop(row.Top);
  SetMarginBottom(row.Bottom);
  SetCaptPosX(row.CaptPosX);
  SetCaptPosY(row.CaptPosY);
  SetCaptAlignment(row.CaptAlignment);
  SetCaptAnchorX(row.CaptAnchorX);
  SetCaptAnchorY(row.CaptAnchorY);
  for (Integer k = 1; k <= 4; ++k) {
    const TAxisPlace& x = row.X[k - 1];
    const TAxisPlace& y = row.Y[k - 1];
    FScalePropsX[k]->SetScaleLocation(x.Side == sdTop ? slTop : slBottom);
    PlaceAxis(*FScalePropsX[k], x);
    FScalePropsY[k]->SetScaleLocation(y.Side == sdLeft ? slLeft : slRight);
    PlaceAxis(*FScalePropsY[k], y);
  }
  for (Integer L = 5; L <= MaxLayers; ++L) {
    FScalePropsX[L]->SetVisible(false);
    FScalePropsY[L]->SetVisible(false);
  }
  SyncAllScales();
  suppress.Restore();
}
