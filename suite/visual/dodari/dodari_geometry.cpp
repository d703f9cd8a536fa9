// The chart's pixel geometry: the world-to-pixel map of a layer and its inverse, the minimum size, the margins and
// the shadow width with the data area they leave.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "suite/visual/dodari/dodari.h"

namespace {

// The world value at pixel p of one axis through its map; an axis whose map has no factor (K = 0) gives the
// centre of its range (on a logarithmic axis the centre of the logarithms).
double PixelToWorld(const TScaleProps& Props, const TAxisMap& Map, Integer p) {
  double v = 0;
  if (Map.K != 0)
    v = Map.ToValue(p);
  else if (Map.Logarithmic && Props.RangeLow() > 0 && Props.RangeHigh() > 0)
    v = std::sqrt(Props.RangeLow()) * std::sqrt(Props.RangeHigh());
  else
    v = Props.Center();
  if (std::isnan(v)) return 0;
  return std::clamp(v, -DBL_MAX, DBL_MAX);
}

}  // namespace


TAxisMap TCustomDOdari::LayerMap(Integer L, bool IsY) const { return IsY ? FMapY[L] : FMapX[L]; }

void TCustomDOdari::R2MLayer(Integer Layer, double x, double y, Integer& px, Integer& py) const {
  const Integer L = std::clamp(Layer, 1, MaxLayers);
  px = LayerMap(L, false).ToPixel(x);
  py = LayerMap(L, true).ToPixel(y);
}

void TCustomDOdari::M2RLayer(Integer Layer, Integer px, Integer py, double& x, double& y) const {
  const Integer L = std::clamp(Layer, 1, MaxLayers);
  x = PixelToWorld(*FScalePropsX[L], LayerMap(L, false), px);
  y = PixelToWorld(*FScalePropsY[L], LayerMap(L, true), py);
}

void TCustomDOdari::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TPaintSuppression suppress(*this);
  AHeight = std::max(AHeight, RcTRim + RcBRim + F3DRim + 20);
  AWidth = std::max(AWidth, RcLRim + RcRRim + F3DRim + 80);
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  const TDataArea area = DataArea();
  for (Integer L = 1; L <= MaxLayers; ++L) {
    if (FIsometric) AdjustIsometric(L);
    if (TScale* hx = FScalesX[L]) {
      SyncScaleFromProps(hx, FScalePropsX[L].get());
      hx->SetBounds(hx->Left(), hx->Top(), Width(), Height());
      hx->SetMarginLeft(RcLRim);
      hx->SetMarginRight(area.FarMarginX(Width()));
    }
    if (TScale* hy = FScalesY[L]) {
      SyncScaleFromProps(hy, FScalePropsY[L].get());
      hy->SetBounds(hy->Left(), hy->Top(), Width(), Height());
      hy->SetMarginTop(RcTRim);
      hy->SetMarginBottom(area.FarMarginY(Height()));
    }
  }
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  CalcScaleFactors();
}

void TCustomDOdari::Resize() {
  RenderedDataChanged();
  TCustomControl::Resize();
}

TDataArea TCustomDOdari::DataArea() const noexcept {
  TDataArea a;
  a.Left = RcLRim;
  a.Top = RcTRim;
  a.Right = Int64{Width()} - RcRRim - F3DRim;
  a.Bottom = Int64{Height()} - RcBRim - F3DRim;
  a.Shadow = F3DRim;
  return a;
}

void TCustomDOdari::SizeDataArea(bool InWidth, bool InHeight) {
  const TDataArea area = DataArea();
  GrafBmp->SetSize(InWidth ? area.PixelsX() : GrafBmp->Width(), InHeight ? area.PixelsY() : GrafBmp->Height());
}

void TCustomDOdari::EdgeChanged(TEdge Edge) {
  RenderedDataChanged();
  const bool horizontal = Edge == edLeft || Edge == edRight || Edge == edShadow;
  const bool vertical = Edge == edTop || Edge == edBottom || Edge == edShadow;
  SizeDataArea(horizontal, vertical);
  const TDataArea area = DataArea();
  for (Integer L = 1; L <= MaxLayers; ++L) {
    if (Edge != edShadow && FIsometric) AdjustIsometric(L);
    SyncScaleFromProps(FScalesX[L], FScalePropsX[L].get());
    SyncScaleFromProps(FScalesY[L], FScalePropsY[L].get());
    if (Edge == edLeft) FScalesX[L]->SetMarginLeft(RcLRim);
    if (Edge == edRight || Edge == edShadow) FScalesX[L]->SetMarginRight(area.FarMarginX(Width()));
    if (Edge == edTop) FScalesY[L]->SetMarginTop(RcTRim);
    if (Edge == edBottom || Edge == edShadow) FScalesY[L]->SetMarginBottom(area.FarMarginY(Height()));
  }
  CalcScaleFactors();
  RepaintRule();
}

void TCustomDOdari::SetMarginLeft(Integer Value) {
  RcLRim = Value;
  EdgeChanged(edLeft);
}

void TCustomDOdari::SetMarginRight(Integer Value) {
  RcRRim = Value;
  EdgeChanged(edRight);
}

void TCustomDOdari::SetMarginTop(Integer Value) {
  RcTRim = Value;
  EdgeChanged(edTop);
}

void TCustomDOdari::SetMarginBottom(Integer Value) {
  RcBRim = Value;
  EdgeChanged(edBottom);
}

void TCustomDOdari::SetShadowWidth(Integer Value) {
  F3DRim = std::clamp(Value, 0, 32);
  EdgeChanged(edShadow);
}
