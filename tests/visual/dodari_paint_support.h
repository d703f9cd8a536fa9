#pragma once
// A chart whose painting steps and grid the painting tests call directly.

#include "tests/visual/dodari_support.h"

class TPaintChart : public TProbeChart {
public:
  using TProbeChart::TProbeChart;

  const TBitmap& ChartBitmap() const { return *ChartBmp; }
  double Ky(Integer Layer) const { return FMapY[Layer].K; }
  double Dy(Integer Layer) const { return FMapY[Layer].D; }
  void SetGrid(GridStyleType Style, double Dx, double Dy, TColor Color) {
    RcGridStyle = Style;
    RcGridDx = Dx;
    RcGridDy = Dy;
    RcGridCol = Color;
  }
  // Replaces the mouse trace.
  void SetTrace(const std::vector<TColoredPoint>& Points) {
    for (std::size_t i = 0; i < Points.size(); ++i) FMTrace[i] = Points[i];
    FNumMTrace = static_cast<Integer>(Points.size());
  }

  using TCustomDOdari::DrawGrid;
  using TCustomDOdari::DrawMouseTrace;
  using TCustomDOdari::GridRun;
};
