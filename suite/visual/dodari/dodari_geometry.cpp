// The chart's pixel geometry: the world-to-pixel map of a layer and its inverse, the minimum size, and the
// number helpers shared with the renderer.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/runtime/rounding.h"
#include "suite/visual/dodari/dodari.h"
#include "suite/visual/scale/log_floor.h"

namespace {

constexpr double PixelLimit = 2147483647.0;

Integer ToPixel(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<Integer>(std::nearbyint(std::clamp(v, -PixelLimit, PixelLimit)));
}

// The world value at pixel p of one axis with factor k and offset d; an axis without a factor gives the centre
// of its range (on a logarithmic axis the centre of the logarithms).
double PixelToWorld(const TScaleProps& Props, double k, double d, Integer p) {
  const bool log = Props.Logarithmic();
  double v = 0;
  if (k != 0)
    v = log ? std::exp((p - d) / k) : (p - d) / k;
  else if (log && Props.RangeLow() > 0 && Props.RangeHigh() > 0)
    v = std::sqrt(Props.RangeLow()) * std::sqrt(Props.RangeHigh());
  else
    v = Props.Center();
  if (std::isnan(v)) return 0;
  return std::clamp(v, -DBL_MAX, DBL_MAX);
}

}  // namespace

bool ClipToGdiRange(Integer& a, Integer& b) {
  const Integer ca = std::clamp(a, -30000, 30000);
  const Integer cb = std::clamp(b, -30000, 30000);
  const bool changed = ca != a || cb != b;
  a = ca;
  b = cb;
  return changed;
}

Int64 KRD_dodari::CeilInt(double v) {
  const Int64 r = detail::RoundSaturated(v);
  return v > static_cast<double>(r) && r < INT64_MAX ? r + 1 : r;
}

Int64 KRD_dodari::FloorInt(double v) {
  const Int64 r = detail::RoundSaturated(v);
  return v < static_cast<double>(r) && r > INT64_MIN ? r - 1 : r;
}

namespace detail {

bool ClipSegment(TPoint64& A, TPoint64& B, Int64 Limit) {
  // Liang-Barsky on the parameter t of A + t (B - A), 0 <= t <= 1.
  const double x0 = static_cast<double>(A.X), y0 = static_cast<double>(A.Y);
  const double dx = static_cast<double>(B.X) - x0, dy = static_cast<double>(B.Y) - y0;
  const double lim = static_cast<double>(Limit);
  double t0 = 0, t1 = 1;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, x0 + lim) || !edge(dx, lim - x0) || !edge(-dy, y0 + lim) || !edge(dy, lim - y0)) return false;
  auto at = [&](double t, double s, double d) {
    return std::clamp(static_cast<Int64>(std::nearbyint(s + t * d)), -Limit, Limit);
  };
  const TPoint64 a{at(t0, x0, dx), at(t0, y0, dy)};
  const TPoint64 b{at(t1, x0, dx), at(t1, y0, dy)};
  A = a;
  B = b;
  return true;
}

}  // namespace detail

void TCustomDOdari::R2MLayer(Integer Layer, double x, double y, Integer& px, Integer& py) const {
  const Integer L = std::clamp(Layer, 1, MaxLayers);
  const TScaleProps& sx = *FScalePropsX[L];
  const TScaleProps& sy = *FScalePropsY[L];
  double vx = 0;
  if (!sx.Logarithmic())
    vx = Cpkx[L] * x + Cpdx[L];
  else if (x > detail::LogFloor)
    vx = Cpkx[L] * std::log(x) + Cpdx[L];
  else
    vx = sx.RangeLow() > sx.RangeHigh() ? Width() : 0;
  double vy = 0;
  if (!sy.Logarithmic())
    vy = Cpky[L] * y + Cpdy[L];
  else if (y > detail::LogFloor)
    vy = Cpky[L] * std::log(y) + Cpdy[L];
  else
    vy = sy.RangeLow() > sy.RangeHigh() ? 0 : Height();
  px = ToPixel(vx);
  py = ToPixel(vy);
}

void TCustomDOdari::M2RLayer(Integer Layer, Integer px, Integer py, double& x, double& y) const {
  const Integer L = std::clamp(Layer, 1, MaxLayers);
  x = PixelToWorld(*FScalePropsX[L], Cpkx[L], Cpdx[L], px);
  y = PixelToWorld(*FScalePropsY[L], Cpky[L], Cpdy[L], py);
}

void TCustomDOdari::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TPaintSuppression suppress(*this);
  AHeight = std::max(AHeight, RcTRim + RcBRim + F3DRim + 20);
  AWidth = std::max(AWidth, RcLRim + RcRRim + F3DRim + 80);
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  for (Integer L = 1; L <= MaxLayers; ++L) {
    if (FIsometric) AdjustIsometric(L);
    if (TScale* hx = FScalesX[L]) {
      SyncScaleFromProps(hx, FScalePropsX[L].get());
      hx->SetBounds(hx->Left(), hx->Top(), Width(), Height());
      hx->SetMarginLeft(RcLRim);
      hx->SetMarginRight(RcRRim + F3DRim - 1);
    }
    if (TScale* hy = FScalesY[L]) {
      SyncScaleFromProps(hy, FScalePropsY[L].get());
      hy->SetBounds(hy->Left(), hy->Top(), Width(), Height());
      hy->SetMarginTop(RcTRim);
      hy->SetMarginBottom(RcBRim + F3DRim - 1);
    }
  }
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  CalcScaleFactors();
}
