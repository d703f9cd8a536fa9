// The chart's black-and-white switch: the colours it keeps, the black-on-white ones it sets, and their return.
//
// The chart's own colours and the axis colours are plain fields: writing them neither repaints nor notifies. The
// axis fonts take their colour through the font's writer, whose notice reaches the chart while its painting is
// suppressed by the output. The control's font takes its colour without its notice, so that no repaint of the
// window is queued behind an output.

#include "suite/visual/dodari/dodari.h"

namespace {


void SetColorQuietly(TFont& Font, TColor Color) {
  TNotifyEvent notice = std::move(Font.OnChange);
  Font.OnChange = nullptr;
  Font.SetColor(Color);
  Font.OnChange = std::move(notice);
}

}  // namespace

void TCustomDOdari::SetAxisColors(TScale* Scale, TScaleProps* Props, TColor Line, TColor Text) {
  Props->FColorScale = Line;
  Props->Font()->SetColor(Text);
  SyncScaleFromProps(Scale, Props);
}

void TCustomDOdari::SwitchToBlackWhite() {
  ColBakWindow = RcWindCol;
  ColBakFrame = FChartFrameCol;
  ColBakChart = RcChartCol;
  ColBakFont = Font()->Color();
  ColBakShadow = FShadowColor;
  ColBakShadowBgnd = RcShadowBakCol;
  for (Integer L = 1; L <= MaxLayers; ++L) {
    ColBakScalesX[L] = FScalePropsX[L]->ColorScale();
    ColBakScalesY[L] = FScalePropsY[L]->ColorScale();
    ColBakSclFontX[L] = FScalePropsX[L]->Font()->Color();
    ColBakSclFontY[L] = FScalePropsY[L]->Font()->Color();
  }

  RcWindCol = clWhite;
  RcChartCol = clWhite;
  FChartFrameCol = clBlack;
  SetColorQuietly(*Font(), clBlack);
  FShadowColor = clSilver;
  RcShadowBakCol = clWhite;
  for (Integer L = 1; L <= MaxLayers; ++L) {
    SetAxisColors(FScalesX[L], FScalePropsX[L].get(), clBlack, clBlack);
    SetAxisColors(FScalesY[L], FScalePropsY[L].get(), clBlack, clBlack);
  }
}

void TCustomDOdari::RestoreColors() {
  RcWindCol = ColBakWindow;
  FChartFrameCol = ColBakFrame;
  RcChartCol = ColBakChart;
  SetColorQuietly(*Font(), ColBakFont);
  FShadowColor = ColBakShadow;
  RcShadowBakCol = ColBakShadowBgnd;
  for (Integer L = 1; L <= MaxLayers; ++L) {
    SetAxisColors(FScalesX[L], FScalePropsX[L].get(), ColBakScalesX[L], ColBakSclFontX[L]);
    SetAxisColors(FScalesY[L], FScalePropsY[L].get(), ColBakScalesY[L], ColBakSclFontY[L]);
  }
}
