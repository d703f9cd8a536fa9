#pragma once
// A chart whose protected state the chart tests read and set.

#include <array>

#include "suite/visual/KRD_dodari.h"

class TProbeChart : public TCustomDOdari {
public:
  using TCustomDOdari::TCustomDOdari;

  // Repaints that passed Paint's guard.
  Integer Paints() const { return FPaintCount; }
  // A chart with painting switched on, as a descendant does once its window exists; the count starts at 0.
  void StartPainting() {
    SetSuppressPaint(false);
    FPaintCount = 0;
  }
  // From now on a repaint that passes Paint's guard is counted and not drawn, for tests that only count.
  void CountPaintsOnly() { FCountOnly = true; }
  void Paint() override {
    if (!FCountOnly)
      TCustomDOdari::Paint();
    else if (PaintAllowed())
      ++FPaintCount;
  }
  void SetZoomLimits(double LoX, double LoY, double HiX, double HiY) { FZoomRange = {LoX, LoY, HiX, HiY}; }
  std::array<double, 4> ZoomLimits() const { return FZoomRange; }
  void SetIsometric(bool Value) { FIsometric = Value; }
  void SetDesigning(bool Value) {
    SetComponentState(Value ? ComponentState() | csDesigning : ComponentState() & ~csDesigning);
  }
  void SetLoading() { SetComponentState(ComponentState() | csLoading); }
  Integer ZStackPoi() const { return FZStackPoi; }
  const TBitmap& DataAreaBitmap() const { return *GrafBmp; }
  TScale* HelperX(Integer Layer) const { return FScalesX[Layer]; }
  TScale* HelperY(Integer Layer) const { return FScalesY[Layer]; }
  double Kx(Integer Layer) const { return FMapX[Layer].K; }
  double Dx(Integer Layer) const { return FMapX[Layer].D; }
  // The display list with n items and the trace with n points, each numbered by its Tag / X.
  void FillDisplayList(Integer n) {
    FDataContainer.assign(static_cast<std::size_t>(n), TrcChartItem{});
    for (Integer i = 0; i < n; ++i) {
      FDataContainer[static_cast<std::size_t>(i)].ItemKind = tkLine;
      FDataContainer[static_cast<std::size_t>(i)].Tag = i;
    }
    FNumChartItems = FNumAllocated = n;
  }
  void FillTrace(Integer n) {
    for (Integer i = 0; i < n; ++i) FMTrace[static_cast<std::size_t>(i)] = TColoredPoint{double(i + 1), 0, 0, 0};
    FNumMTrace = n;
  }
  TCrossHair& CrossHairN(Integer i) const { return *FCrossHair[i]; }

  using TCustomDOdari::ApplyLayerRange;
  using TCustomDOdari::SetLayerRangeJoined;

private:
  bool FCountOnly = false;
};
