// The contour plot's rendering: the repaint with its cached data bitmap, the plain view of its surface that it
// hands the surface renderer (contour_surface.h) and the text labels drawn after the surface.

#include <algorithm>

#include "platform/gui/application.h"
#include "suite/visual/dodari/contour.h"
#include "suite/visual/dodari/dodari_render.h"
#include "suite/visual/dodari/flag_scope.h"

namespace {

using detail::TFlagScope;

}  // namespace

void TContourPlot::Paint() {
  if ((!Visible() && !Designing()) || Loading() || FSuppressPaint) return;
  // While the pivot loop or a rendering runs, the repaint waits for its end; while the error of a failed
  // rendering is being reported, the failing rendering is not started again.
  if (FInPaint || FInPivotLoop) {
    FPaintPending = true;
    return;
  }
  if (FReportingError) return;
  try {
    PaintNow();
  } catch (const Exception& E) {
    FPaintPending = false;
    ReportError(E);
  }
}

void TContourPlot::ReportError(const Exception& E) {
  TFlagScope reporting(FReportingError, true);
  Application()->HandleException(this, E);
}

void TContourPlot::PaintNow() {
  TFlagScope inPaint(FInPaint, true);
  // A rendering asked for while this one ran (a pivot grid rebuilt by a handler) follows once.
  for (int round = 0; round < 2; ++round) {
    FPaintPending = false;
    ++FPaintCount;
    DrawChartFrame(ChartBmp->Canvas());
    if (FInvalidDataBmp) {
      SizeDataArea(true, true);
      DrawDataAreaBackground(GrafBmp->Canvas(), 0, 0, GrafBmp->Width(), GrafBmp->Height());
    }
    RenderData(GrafBmp.get(), 0, 0, false, false);
    ChartBmp->Canvas()->SetCopyMode(cmSrcCopy);
    ChartBmp->Canvas()->Draw(RcLRim, RcTRim, GrafBmp.get());
    ShowChartBitmap(0, 0, ChartBmp.get(), Canvas());
    if (!(FPaintPending && FInvalidDataBmp)) break;
  }
  FPaintPending = false;
}

void TContourPlot::RenderData(TBitmap* Bitmap, Integer Left, Integer Top, bool, bool) {
  if (Bitmap == nullptr) return;
  const bool outer = !FInPaint;
  {
    TFlagScope inPaint(FInPaint, true);
    bool complete = true;
    if (FInvalidDataBmp) {
      ++FRenderCount;
      // What invalidates the data from here on (a handler, or a message the pivot loop serves: a range, a
      // margin, painting switched on again) leaves the rendering stale.
      std::uint64_t invalidations = FInvalidations;
      CalculatePivotPoints(false);
      // The grid was rebuilt while the pivots were asked: the new grid is calculated once, from what is now.
      if (FRecalcNeeded) {
        invalidations = FInvalidations;
        CalculatePivotPoints(false);
      }
      const std::uint64_t generation = FGridGeneration;
      RenderSurface(Bitmap, Left, Top);
      DrawTextLabels(Bitmap->Canvas(), Left, Top);
      complete = !FRecalcNeeded && generation == FGridGeneration && invalidations == FInvalidations;
    }
    if (OnDataRendered) OnDataRendered(this, Bitmap->Canvas(), RcTRim, RcLRim);
    if (complete) FInvalidDataBmp = false;
    detail::DrawDataAreaFrame(Bitmap->Canvas(), Left, Top, DataArea(), FChartFrameCol);
  }
  if (outer && FPaintPending) {
    FPaintPending = false;
    Paint();
  }
}

void TContourPlot::DrawTextLabels(TCanvas* Canvas, Integer ox, Integer oy) {
  RenderTextLabels(Canvas, ox, oy, LabelAnchorLayer());
}

Integer TContourPlot::ColorIndex(double z) const {
  return detail::TContourColorRule(FIsoLow, FIsoHigh, IsoColors->Size()).Exact(z);
}

TColor TContourPlot::ColorOf(double z) const { return IsoColors->GetColorElem(ColorIndex(z)); }

detail::TContourSurfaceView TContourPlot::SurfaceView() const {
  detail::TContourSurfaceView v;
  v.Pivots = FPivotMat.get();
  v.Masks = FMaskMat.get();
  v.NumPivotsX = FNumPivotX;
  v.NumPivotsY = FNumPivotY;
  v.Mode = FPlotMode;
  v.IsoLow = FIsoLow;
  v.IsoHigh = FIsoHigh;
  v.IsoDist = FIsoDist;
  v.IsoColors = IsoColors.get();
  v.MaskPalette = MaskPalette.get();
  v.Layer = LayerView(1);
  v.Area = DataArea();
  return v;
}

void TContourPlot::RenderSurface(TBitmap* Bitmap, Integer ox, Integer oy) {
  if (Bitmap == nullptr) return;
  TFlagScope inPaint(FInPaint, true);
  detail::TContourProgress progress;
  // A handler may drop itself (or the progress handler) meanwhile.
  if (OnProgress)
    progress = [this](Integer Percent) {
      if (OnProgress) OnProgress(this, Percent);
    };
  detail::RenderContourSurface(SurfaceView(), Bitmap, ox, oy, FSurfaceScratch, progress);
}
