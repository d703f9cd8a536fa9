// The grid of the data area: its positions along the active layer's axes (the helper's ticks, a fixed step or
// a decade pattern on a logarithmic axis) and its points or lines.

#include <algorithm>
#include <cmath>

#include "suite/foundation/krdbase/constants.h"
#include "suite/visual/dodari/dodari.h"
#include "suite/visual/dodari/pixel_math.h"

namespace {

// Positions in one run, and points of gsPoints in all.
constexpr std::size_t MaxGridSteps = 1000;

double Log10(double v) { return std::log(v) / Ln10; }
double Pow10(double v) { return std::exp(v * Ln10); }

// The decade exponent e and mantissa m (1..10) of pos: a logarithm closer than 1e-14 to a whole number is taken
// as that number.
void Decade(double pos, double& e, double& m) {
  double f = Log10(pos);
  const double r = std::nearbyint(f);
  if (std::fabs(f - r) < 1e-14) f = r;
  e = static_cast<double>(KRD_dodari::FloorInt(f));
  m = std::nearbyint(Pow10(f - e));
}

}  // namespace

const TScaleProps& TCustomDOdari::AxisProps(bool IsY) const {
  if (IsY) return *GetScalePropsY(FActiveLayer);
  return *GetScalePropsX(FActiveLayer);
}

double TCustomDOdari::GridStartPos(double lo, bool IsLog, double s, bool IsY) const {
  if (s == 0) {
    const TScale& helper = *(IsY ? FScalesY : FScalesX)[FActiveLayer];
    const TScaleProps& props = AxisProps(IsY);
    return helper.NumTicks() >= 1 ? helper.GetTickPos(1) : DblMin(props.RangeLow(), props.RangeHigh());
  }
  if (s > 0 || !IsLog) {
    const double q = lo / s;
    // A step for which lo has no whole multiple gives no position.
    if (!std::isfinite(q)) return std::nan("");
    return s * static_cast<double>(KRD_dodari::CeilInt(q));
  }
  if (s == -1) return Pow10(static_cast<double>(KRD_dodari::CeilInt(Log10(lo))));
  if (s == -2 || s == -3) {
    const double f = Log10(lo);
    const double e = static_cast<double>(KRD_dodari::FloorInt(f));
    const double m = std::nearbyint(Pow10(f - e));
    if (s == -3) return m * Pow10(e);
    return (m <= 2 ? 2 : m <= 5 ? 5 : 10) * Pow10(e);
  }
  return lo;
}

double TCustomDOdari::NextGridPos(double pos, bool IsLog, double s, Integer ix, bool IsY) const {
  if (s == 0) {
    const TScale& helper = *(IsY ? FScalesY : FScalesX)[FActiveLayer];
    const TScaleProps& props = AxisProps(IsY);
    if (ix >= 1 && ix <= helper.NumTicks()) return helper.GetTickPos(ix);
    return DblMax(props.RangeLow(), props.RangeHigh());
  }
  if (s > 0 || !IsLog) return pos + std::fabs(s);
  if (s == -1) return pos * 10;
  double e = 0, m = 0;
  Decade(pos, e, m);
  if (s == -2) return (m < 2 ? 2 : m < 5 ? 5 : 10) * Pow10(e);
  return (m + 1) * Pow10(e);
}

std::vector<double> TCustomDOdari::GridRun(bool IsY) const {
  const TScaleProps& props = AxisProps(IsY);
  const double lo = DblMin(props.RangeLow(), props.RangeHigh());
  const double hi = DblMax(props.RangeLow(), props.RangeHigh());
  const bool log = props.Logarithmic();
  const double s = IsY ? RcGridDy : RcGridDx;
  std::vector<double> run;
  // A NaN position fails the comparison and ends the run.
  for (double pos = GridStartPos(lo, log, s, IsY); pos < hi && run.size() < MaxGridSteps;) {
    run.push_back(pos);
    pos = NextGridPos(pos, log, s, static_cast<Integer>(run.size()) + 1, IsY);
  }
  return run;
}

void TCustomDOdari::DrawGrid(TCanvas* Canvas, Integer ox, Integer oy) {
  if (RcGridStyle == gsNone) return;
  Canvas->Brush()->SetColor(RcChartCol);
  Canvas->Pen()->SetColor(RcGridCol);
  const std::vector<double> xs = GridRun(false);
  const std::vector<double> ys = GridRun(true);
  const TScaleProps& px = *GetScalePropsX(FActiveLayer);
  const TScaleProps& py = *GetScalePropsY(FActiveLayer);
  const Int64 sx = Int64{ox} - RcLRim;
  const Int64 sy = Int64{oy} - RcTRim;
  auto at = [&](double x, double y) {
    Integer cx = 0, cy = 0;
    R2MLayer(FActiveLayer, x, y, cx, cy);
    return detail::TPoint64{cx + sx, cy + sy};
  };
  auto line = [&](detail::TPoint64 a, detail::TPoint64 b) {
    if (!detail::ClipSegment(a, b, detail::CanvasCoordLimit)) return;
    Canvas->MoveTo(static_cast<Integer>(a.X), static_cast<Integer>(a.Y));
    Canvas->LineTo(static_cast<Integer>(b.X), static_cast<Integer>(b.Y));
  };
  auto vertical = [&] {
    for (double x : xs) line(at(x, py.RangeLow()), at(x, py.RangeHigh()));
  };
  auto horizontal = [&] {
    for (double y : ys) line(at(px.RangeLow(), y), at(px.RangeHigh(), y));
  };
  const bool dotted = RcGridStyle == gsHorizDotLines || RcGridStyle == gsVertDotLines || RcGridStyle == gsDotLines;
  Canvas->Pen()->SetStyle(dotted ? psDot : psSolid);
  switch (RcGridStyle) {
    case gsNone: break;
    case gsPoints: {
      std::size_t n = 0;
      for (double x : xs) {
        for (double y : ys) {
          if (n++ >= MaxGridSteps) return;
          const detail::TPoint64 p = at(x, y);
          if (std::llabs(p.X) <= detail::CanvasCoordLimit && std::llabs(p.Y) <= detail::CanvasCoordLimit)
            Canvas->SetPixels(static_cast<Integer>(p.X), static_cast<Integer>(p.Y), RcGridCol);
        }
      }
      break;
    }
    case gsVertLines:
    case gsVertDotLines: vertical(); break;
    case gsHorizLines:
    case gsHorizDotLines: horizontal(); break;
    case gsLines:
    case gsDotLines:
      vertical();
      horizontal();
      break;
  }
  Canvas->Pen()->SetStyle(psSolid);
}
