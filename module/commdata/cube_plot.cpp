#include "module/commdata/cube_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "module/commdata/globals.h"
#include "platform/runtime/rounding.h"

namespace {

constexpr Integer MinSurfacePivots = 20;

// Suppresses the plot's painting for a scope and puts its SuppressPaint back at the end.
class TSuppressedPaint {
public:
  explicit TSuppressedPaint(TContourPlot& Plot) : FPlot(Plot), FSaved(Plot.SuppressPaint()) {
    FPlot.SetSuppressPaint(true);
  }
  ~TSuppressedPaint() { FPlot.SetSuppressPaint(FSaved); }
  TSuppressedPaint(const TSuppressedPaint&) = delete;
  TSuppressedPaint& operator=(const TSuppressedPaint&) = delete;

private:
  TContourPlot& FPlot;
  bool FSaved;
};

// The distance between the world values of the first two indices of an axis (0 for an axis of one index).
double RawStep(const TMetaData& meta, TDims dim) {
  return std::fabs(meta.IndexToWorld(dim, 1) - meta.IndexToWorld(dim, 2));
}

// The pixel step of an axis, borrowed from the other axis (or 1) when the axis has none.
double PixelStep(const TMetaData& meta, TDims dim) {
  const double own = RawStep(meta, dim);
  if (own > 0) return own;
  const double other = RawStep(meta, dim == dimX ? dimY : dimX);
  return other > 0 ? other : 1.0;
}

// The index count from one index to another, both included, within the Integer range.
Integer IndexCount(Integer i1, Integer i2) {
  const Int64 n = std::llabs(static_cast<Int64>(i2) - i1) + 1;
  return detail::ClampInt32(n);
}

}  // namespace

void FitPlotToCubeAspect(TContourPlot& plot, Integer Width, Integer Height) {
  TSuppressedPaint suppress(plot);
  if (!KeepCubeAspect) {
    plot.SetAlign(alClient);
    plot.SetWidth(Width);
    plot.SetHeight(Height);
    return;
  }
  const TMat4D& cube = detail::FilledDataCube();
  const double r = static_cast<double>(cube.NrOfRows()) / cube.NrOfColumns();
  const Integer L = plot.MarginLeft(), R = plot.MarginRight(), T = plot.MarginTop(), B = plot.MarginBottom();
  const Integer h = detail::RoundClampInt32(static_cast<double>(Width - L - R) * r + T + B);
  if (h > Height) {
    plot.SetAlign(alLeft);
    plot.SetWidth(detail::RoundClampInt32(static_cast<double>(Height - T - B) / r + R + L));
    plot.SetHeight(Height);
  } else {
    plot.SetAlign(alTop);
    plot.SetHeight(h);
    plot.SetWidth(Width);
  }
}

void GetCubeWorldRange(const TMetaData& meta, double& xLo, double& yLo, double& xHi, double& yHi) {
  const TMat4D& cube = detail::FilledDataCube();
  xLo = meta.IndexToWorld(dimX, 1);
  xHi = meta.IndexToWorld(dimX, cube.NrOfColumns());
  yLo = meta.IndexToWorld(dimY, 1);
  yHi = meta.IndexToWorld(dimY, cube.NrOfRows());
  const auto widen = [&](TDims dim, double& lo, double& hi) {
    if (lo != hi) return;
    const double half = PixelStep(meta, dim) / 2;
    lo -= half;
    hi += half;
  };
  widen(dimX, xLo, xHi);
  widen(dimY, yLo, yHi);
  if (meta.ReverseFlag[dimY]->GetBit(1)) std::swap(yLo, yHi);
  if (meta.ReverseFlag[dimX]->GetBit(1)) std::swap(xLo, xHi);
}

void SetPlotRangeToCube(const TMetaData& meta, TContourPlot& plot) {
  double xLo = 0, yLo = 0, xHi = 0, yHi = 0;
  GetCubeWorldRange(meta, xLo, yLo, xHi, yHi);
  plot.ScaleX()->SetMinRange(PixelStep(meta, dimX) / 2);
  plot.ScaleY()->SetMinRange(PixelStep(meta, dimY) / 2);
  plot.SetRange(xLo, yLo, xHi, yHi);
}

void AdjustPivotsToRange(const TMetaData& meta, TContourPlot& plot) {
  TSuppressedPaint suppress(plot);
  const Integer ix1 = meta.WorldToIndex(dimX, plot.ScaleX()->RangeLow(), 0);
  const Integer ix2 = meta.WorldToIndex(dimX, plot.ScaleX()->RangeHigh(), 0);
  const Integer iy1 = meta.WorldToIndex(dimY, plot.ScaleY()->RangeLow(), 0);
  const Integer iy2 = meta.WorldToIndex(dimY, plot.ScaleY()->RangeHigh(), 0);
  Integer nx = IndexCount(ix1, ix2);
  Integer ny = IndexCount(iy1, iy2);
  switch (plot.PlotMode()) {
    case cpmDots:
    case cpmMonoDots:
      plot.SetPivotResolution(1000);
      break;
    case cpmColorSurface: {
      const TMat4D& cube = detail::FilledDataCube();
      nx = std::max(std::min(nx, cube.NrOfColumns()), MinSurfacePivots);
      ny = std::max(std::min(ny, cube.NrOfRows()), MinSurfacePivots);
      plot.SetNumPivotsX(nx);
      plot.SetNumPivotsY(ny);
      break;
    }
    case cpmColorSurfNoIp:
      plot.SetNumPivotsX(nx);
      plot.SetNumPivotsY(ny);
      break;
  }
}
