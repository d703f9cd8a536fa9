// Mouse handling of the chart: panning, zooming, windows, crosshair and label dragging, the mouse trace.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/rounding.h"
#include "suite/visual/dodari/dodari.h"
#include "suite/visual/dodari/dodari_cursors.h"
#include "suite/visual/dodari/dodari_render.h"

namespace {

bool IsPanMode(TMouseActMode M) { return M == maPan || M == maPanHoriz || M == maPanVert || M == maPanGrid; }

bool IsWindowMode(TMouseActMode M) {
  return M == maRubberBand || M == maZoomWind || M == maZoomWindPos || M == maSelectRect;
}

double SnapToGrid(double v, double Grid) { return Grid > 0 ? std::trunc(v / Grid) * Grid : v; }

// Squared pixel distance in double: pixel positions may be clamped to the ends of Integer.
double Sq(Int64 a, Int64 b) {
  const double d = double(a) - double(b);
  return d * d;
}

// Puts a and b in the direction of the range Lo..Hi.
void OrderLike(double Lo, double Hi, double& a, double& b) {
  if (Lo <= Hi ? a > b : a < b) std::swap(a, b);
}

}  // namespace

double TCustomDOdari::SnapToPanGridX(double v) const { return SnapToGrid(v, FPanGridDx); }
double TCustomDOdari::SnapToPanGridY(double v) const { return SnapToGrid(v, FPanGridDy); }

bool TCustomDOdari::MouseActionCursor(TMouseActMode Mode, TCursor& Cursor) {
  switch (Mode) {
    case maNone: Cursor = crCross; return true;
    case maPan:
    case maPanHoriz:
    case maPanVert:
    case maPanGrid: Cursor = crChartHand; return true;
    case maZoomWind: Cursor = crChartZoomWindow; return true;
    case maZoomWindPos: Cursor = crChartZoomPoint; return true;
    case maZoomDrag: Cursor = crChartZoomDrag; return true;
    case maRubberBand:
    case maDragCrossH:
    case maDragLabel:
    case maSelectRect: Cursor = crDefault; return true;
    default: return false;
  }
}

bool TCustomDOdari::InDataArea(Integer X, Integer Y) const { return DataArea().Contains(X, Y); }

void TCustomDOdari::ClampToDataArea(Integer& X, Integer& Y) const {
  const TDataArea area = DataArea();
  X = static_cast<Integer>(std::max<Int64>(area.Left, std::min<Int64>(X, area.Right)));
  Y = static_cast<Integer>(std::max<Int64>(area.Top, std::min<Int64>(Y, area.Bottom)));
}

void TCustomDOdari::RecordAnchors(Integer X, Integer Y) {
  for (Integer n = 1; n <= MaxLayers; ++n) {
    FMAnchorScrX[n] = X;
    FMAnchorScrY[n] = Y;
    FMAnchorRcLoX[n] = FScalePropsX[n]->RangeLow();
    FMAnchorRcLoY[n] = FScalePropsY[n]->RangeLow();
    FMAnchorRcHiX[n] = FScalePropsX[n]->RangeHigh();
    FMAnchorRcHiY[n] = FScalePropsY[n]->RangeHigh();
  }
}

bool TCustomDOdari::DragGoesOn(TShiftState Shift, Integer X, Integer Y) {
  if (!Shift.Contains(ssLeft)) {
    LButtonWasDown = false;
    return false;
  }
  if (LButtonWasDown) return true;
  RecordAnchors(X, Y);
  LButtonWasDown = true;
  return false;
}

void TCustomDOdari::DblClick() {
  FWasDblClk = true;
  TCustomControl::DblClick();
}

void TCustomDOdari::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FWasDblClk) {
    FWasDblClk = false;
    return;
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (IsWindowMode(RcMouseAction) && FZoomState == zsNormal && Button == mbLeft && InDataArea(X, Y)) {
    FZoomState = zsDrawWin;
    WindAnchorX = WindOldCornerX = X;
    WindAnchorY = WindOldCornerY = Y;
  }
}

void TCustomDOdari::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FWasDblClk) {
    FWasDblClk = false;
    return;
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (RcMouseAction == maDrawMTrace && FNumMTrace > 0) FMTrace[static_cast<std::size_t>(FNumMTrace - 1)].Flag |= 1;
  if (IsWindowMode(RcMouseAction) && FZoomState == zsDrawWin) WindowUp(Button);
  if (IsPanMode(RcMouseAction) || RcMouseAction == maZoomDrag) PushZoomStack();
}

void TCustomDOdari::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (MouseMoveActive) return;
  MouseMoveActive = true;
  struct TRelease {
    bool& Flag;
    ~TRelease() { Flag = false; }
  } release{MouseMoveActive};
  MouseMoveInChart(Shift, X, Y);
  double rx = 0, ry = 0;
  M2RLayer(FActiveLayer, X, Y, rx, ry);
  if (OnMouseMoveInChart) OnMouseMoveInChart(this, InDataArea(X, Y), Shift, rx, ry);
}

void TCustomDOdari::MouseMoveInChart(TShiftState Shift, Integer X, Integer Y) {
  LastMouseX = X;
  LastMouseY = Y;
  TCustomControl::MouseMove(Shift, X, Y);
  if (IsPanMode(RcMouseAction))
    PanMove(Shift, X, Y);
  else if (RcMouseAction == maZoomDrag)
    ZoomDragMove(Shift, X, Y);
  else if (RcMouseAction == maDragCrossH)
    CrossHairDragMove(Shift, X, Y);
  else if (RcMouseAction == maDragLabel)
    LabelDragMove(Shift, X, Y);
  else if (IsWindowMode(RcMouseAction))
    WindowMove(X, Y);
  else if (RcMouseAction == maDrawMTrace)
    TraceMove(Shift, X, Y);
  const bool inside = InDataArea(X, Y);
  double rx = 0, ry = 0;
  M2RLayer(FActiveLayer, X, Y, rx, ry);
  if (inside) {
    FMousePosX = rx;
    FMousePosY = ry;
  }
  TCursor cursor = crDefault;
  if (!inside || FMCurFixed)
    SetScreenCursor(crDefault);
  else if (MouseActionCursor(RcMouseAction, cursor))
    SetScreenCursor(cursor);
}

void TCustomDOdari::PanMove(TShiftState Shift, Integer X, Integer Y) {
  if (!DragGoesOn(Shift, X, Y)) return;
  const TDataArea area = DataArea();
  const Int64 dataW = area.SpanX();
  const Int64 dataH = area.SpanY();
  if (!area.Contains(X, Y) || dataW <= 0 || dataH <= 0) return;
  TPaintSuppression suppression(*this);
  for (Integer n = 1; n <= MaxLayers; ++n) {
    if (!FMouseAffLayer[n]) continue;
    const TScaleProps& px = *FScalePropsX[n];
    const TScaleProps& py = *FScalePropsY[n];
    if (RcMouseAction == maPanGrid && (px.Logarithmic() || py.Logarithmic())) continue;
    const double xlo = FMAnchorRcLoX[n], xhi = FMAnchorRcHiX[n];
    const double ylo = FMAnchorRcLoY[n], yhi = FMAnchorRcHiY[n];
    const double mx = double(X) - FMAnchorScrX[n];
    const double my = double(Y) - FMAnchorScrY[n];
    double nxlo = 0, nxhi = 0, nylo = 0, nyhi = 0;
    if (px.Logarithmic()) {
      const double f = std::exp(std::log(px.RangeHigh() / px.RangeLow()) * -mx / dataW);
      nxlo = xlo * f;
      nxhi = xhi * f;
    } else {
      const double dx = mx * (px.RangeHigh() - px.RangeLow()) / dataW;
      nxlo = xlo - dx;
      nxhi = xhi - dx;
    }
    if (py.Logarithmic()) {
      const double g = std::exp(std::log(py.RangeHigh() / py.RangeLow()) * my / dataH);
      nylo = ylo * g;
      nyhi = yhi * g;
    } else {
      const double dy = my * (py.RangeHigh() - py.RangeLow()) / dataH;
      nylo = ylo + dy;
      nyhi = yhi + dy;
    }
    if (RcMouseAction == maPanHoriz) {
      nylo = py.RangeLow();
      nyhi = py.RangeHigh();
    } else if (RcMouseAction == maPanVert) {
      nxlo = px.RangeLow();
      nxhi = px.RangeHigh();
    } else if (RcMouseAction == maPanGrid) {
      const double gx = SnapToPanGridX(nxlo);
      const double gy = SnapToPanGridY(nylo);
      nxlo = gx;
      nxhi = gx + (xhi - xlo);
      nylo = gy;
      nyhi = gy + (yhi - ylo);
    }
    SetLayerRangeJoined(n, nxlo, nylo, nxhi, nyhi, false, true);
  }
  suppression.Restore();
  ZoomPanned();
}

void TCustomDOdari::ZoomDragMove(TShiftState Shift, Integer X, Integer Y) {
  if (!DragGoesOn(Shift, X, Y)) return;
  if (!InDataArea(X, Y) || Width() <= 0 || Height() <= 0) return;
  TPaintSuppression suppression(*this);
  for (Integer n = 1; n <= MaxLayers; ++n) {
    if (!FMouseAffLayer[n]) continue;
    const double xlo = FMAnchorRcLoX[n], xhi = FMAnchorRcHiX[n];
    const double ylo = FMAnchorRcLoY[n], yhi = FMAnchorRcHiY[n];
    const double f = 1 - (double(X) - FMAnchorScrX[n]) / Width();
    const double g = FIsometric ? f : 1 + (double(Y) - FMAnchorScrY[n]) / Height();
    const double cx = (xlo + xhi) / 2, cy = (ylo + yhi) / 2;
    SetLayerRangeJoined(n, cx - f * (xhi - xlo) / 2, cy - g * (yhi - ylo) / 2, cx + f * (xhi - xlo) / 2,
                        cy + g * (yhi - ylo) / 2, false, true);
  }
  suppression.Restore();
  ZoomPanned();
}

void TCustomDOdari::CrossHairDragMove(TShiftState Shift, Integer X, Integer Y) {
  if (!Shift.Contains(ssLeft)) {
    LButtonWasDown = false;
    return;
  }
  if (!LButtonWasDown) {
    CHNext = 1;
    double best = std::numeric_limits<double>::max();
    for (Integer j = 1; j <= MaxCrossHairs; ++j) {
      const TCrossHair& ch = *FCrossHair[j];
      Integer px = 0, py = 0;
      R2MLayer(ch.Layer(), ch.PosX(), ch.PosY(), px, py);
      const TCrossHMode m = ch.Mode();
      const bool boxed = m == chBoth || m == chCrossBox || m == chBox;
      if ((m == chVert || boxed) && Sq(px, X) < best) {
        best = Sq(px, X);
        CHNext = j;
      }
      if ((m == chHoriz || boxed) && Sq(py, Y) < best) {
        best = Sq(py, Y);
        CHNext = j;
      }
    }
    TCrossHair* caught = FCrossHair[CHNext].get();
    bool allowMove = true;
    if (OnBeforeCrossHairMove) {
      Integer px = 0, py = 0;
      R2MLayer(caught->Layer(), caught->PosX(), caught->PosY(), px, py);
      OnBeforeCrossHairMove(this, caught, detail::ClampInt32(Int64{X} - px), detail::ClampInt32(Int64{Y} - py),
                            allowMove);
    }
    if (allowMove) {
      RecordAnchors(X, Y);
      LButtonWasDown = true;
    }
    return;
  }
  TCrossHair* ch = FCrossHair[CHNext].get();
  double rx = 0, ry = 0;
  M2RLayer(ch->Layer(), X, Y, rx, ry);
  ch->SetPosX(rx);
  ch->SetPosY(ry);
  Paint();
  if (OnCrossHairMove) OnCrossHairMove(this, ch);
}

void TCustomDOdari::LabelDragMove(TShiftState Shift, Integer X, Integer Y) {
  if (!Shift.Contains(ssLeft)) {
    LButtonWasDown = false;
    return;
  }
  if (!LButtonWasDown) {
    RecordAnchors(X, Y);
    TLNext = 1;
    double best = std::numeric_limits<double>::max();
    const detail::TDisplayListView view = DisplayListView();
    const Integer anchorLayer = LabelAnchorLayer();
    for (Integer j = 1; j <= MaxTextLabels; ++j) {
      const TTextLabel& tl = *FTextLabels[j];
      // A label on a hidden layer is caught as well: the catch asks only for its mode and its own switch.
      if (tl.Mode() == tlOff || !tl.Visible()) continue;
      // The label's pixel as the renderer places it.
      const detail::TPoint64 p = detail::TextLabelAnchor(view, tl, anchorLayer);
      const double d = Sq(p.X, X) + Sq(p.Y, Y);
      if (d < best) {
        best = d;
        TLNext = j;
      }
    }
    LButtonWasDown = true;
    return;
  }
  TTextLabel* tl = FTextLabels[TLNext].get();
  double rx = 0, ry = 0;
  M2RLayer(detail::TextLabelMapLayer(*tl, LabelAnchorLayer()), X, Y, rx, ry);
  const TTxtLblAttachMode a = tl->AttachToData();
  tl->SetPosX(a == tlamXOnly || a == tlamBoth ? rx : X);
  tl->SetPosY(a == tlamYOnly || a == tlamBoth ? ry : Y);
  Paint();
  if (OnTextLabelMove) OnTextLabelMove(this, tl);
}

void TCustomDOdari::DrawWindowFigure(Integer X, Integer Y) {
  TCanvas* c = Canvas();
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(0xFFFFFF);
  c->Brush()->SetStyle(bsClear);
  if (RcMouseAction == maRubberBand) {
    c->MoveTo(WindAnchorX, WindAnchorY);
    c->LineTo(X, Y);
  } else {
    c->Rectangle(WindAnchorX, WindAnchorY, X, Y);
  }
  c->Pen()->SetMode(pmCopy);
  c->Brush()->SetStyle(bsSolid);
}

void TCustomDOdari::WindowMove(Integer& X, Integer& Y) {
  if (FZoomState != zsDrawWin) return;
  Integer unusedY = Y;
  ClampToDataArea(X, unusedY);
  if ((RcMouseAction == maZoomWind || RcMouseAction == maZoomWindPos) && FIsometric) {
    const Int64 w = Int64{X} - WindAnchorX;
    const Int64 h = Int64{Y} - WindAnchorY;
    Y = detail::ClampInt32(h * w > 0 ? WindAnchorY + w : WindAnchorY - w);
  }
  Integer unusedX = X;
  ClampToDataArea(unusedX, Y);
  DrawWindowFigure(WindOldCornerX, WindOldCornerY);
  DrawWindowFigure(X, Y);
  WindOldCornerX = X;
  WindOldCornerY = Y;
}

void TCustomDOdari::WindowUp(TMouseButton Button) {
  FZoomState = zsNormal;
  if (Button == mbRight) {
    DrawWindowFigure(WindOldCornerX, WindOldCornerY);
    return;
  }
  // A window without width or height selects nothing.
  if (Button != mbLeft || WindAnchorX == WindOldCornerX || WindAnchorY == WindOldCornerY) return;
  TPaintSuppression suppression(*this);
  for (Integer n = 1; n <= MaxLayers; ++n) {
    if (!FMouseAffLayer[n]) continue;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    M2RLayer(n, WindAnchorX, WindAnchorY, x1, y1);
    M2RLayer(n, WindOldCornerX, WindOldCornerY, x2, y2);
    if (RcMouseAction == maZoomWindPos || RcMouseAction == maSelectRect) {
      OrderLike(FScalePropsX[n]->RangeLow(), FScalePropsX[n]->RangeHigh(), x1, x2);
      OrderLike(FScalePropsY[n]->RangeLow(), FScalePropsY[n]->RangeHigh(), y1, y2);
    }
    if (RcMouseAction == maRubberBand) {
      if (OnRubberBand) OnRubberBand(this, n, x1, y1, x2, y2);
    } else if (RcMouseAction == maSelectRect) {
      if (OnSelectRect) OnSelectRect(this, n, x1, y1, x2, y2);
    } else {
      SetLayerRangeJoined(n, x1, y1, x2, y2, true, false);
    }
  }
  ZoomPanned();
  suppression.Restore();
}

void TCustomDOdari::TraceMove(TShiftState Shift, Integer& X, Integer& Y) {
  if (FZoomState != zsNormal || !Shift.Contains(ssLeft)) return;
  ClampToDataArea(X, Y);
  if (FNumMTrace >= MaxMTracePoints) return;
  double rx = 0, ry = 0;
  M2RLayer(FActiveLayer, X, Y, rx, ry);
  FMTrace[static_cast<std::size_t>(FNumMTrace)] =
      TColoredPoint{rx, ry, static_cast<std::uint16_t>(FMTraceInvert ? 2 : 0), FColorMTrace};
  ++FNumMTrace;
  if (FNumMTrace < 2) return;
  const TColoredPoint& prev = FMTrace[static_cast<std::size_t>(FNumMTrace - 2)];
  if ((prev.Flag & 1) != 0) return;
  Integer px = 0, py = 0;
  R2MLayer(FActiveLayer, prev.X, prev.Y, px, py);
  TCanvas* c = Canvas();
  c->Pen()->SetColor(FColorMTrace);
  c->Pen()->SetMode(FMTraceInvert ? pmXor : pmCopy);
  c->MoveTo(px, py);
  c->LineTo(X, Y);
  c->Pen()->SetMode(pmCopy);
}

void TCustomDOdari::ZoomPanned() {
  RenderedDataChanged();
  if (OnZoomPan) OnZoomPan(this);
}
