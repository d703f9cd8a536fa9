#pragma once
// TContourPlot: a chart that shows a scalar function z(x, y) over the range of its layer-1 axes as a colour
// surface or as iso-level dots, with a byte mask laid over it. The plot holds no data of its own: it samples z
// on a grid of NumPivotsX x NumPivotsY pivot points (both at least 2; the first and last pivot of each
// direction lie on the ends of the axis range, spaced linearly also on a logarithmic axis) by asking its owner
// through OnEstimateZVal, column by column, and keeps the samples with one mask byte per pivot. The picture is
// rendered into the chart's data-area bitmap and cached: the pivots are asked again and the bitmap rendered
// again only while InvalidDataBmp is set; every other repaint reuses the cached bitmap. The cache is marked
// invalid whenever layer 1's map changes, by whatever writer, when painting is switched on again, and by the
// plot's own writers and the chart's changes of what RenderData draws from. A rendering leaves the cache valid
// only when nothing marked it invalid while the rendering ran.
//
// Mask bytes: 0 no mask; 1..254 the pivot's area is covered by MaskPalette entry of that value; 255 the
// pivot's area is inverted.
//
// Re-entrancy: the pivot loop lets the application handle its messages about 100 times per calculation. A
// repaint or DrawPlot that arrives meanwhile is not started: it only marks the plot pending (and DrawPlot
// invalid), and one rendering follows the loop; the running rendering, which an invalidation made stale, does not
// count as fresh. A pivot-count writer that runs meanwhile gives the new grid at once; the loop keeps
// the bounds it started with, writes only through checked accessors and stops, and the rendering that follows
// calculates the new grid once.
//
// Ownership: the plot owns IsoColors, MaskPalette and the two matrices; the attached colour scale is not owned
// and detaches itself when it is freed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "suite/foundation/dstruct/bytematrix.h"
#include "suite/foundation/krdbase/records.h"
#include "suite/foundation/krdcolors/colorarray.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/visual/colorscale/colorscale.h"
#include "suite/visual/dodari/contour_surface.h"
#include "suite/visual/dodari/dodari.h"

// Asked for z of the pivot (pivx, pivy) at world (x, y) of layer 1: z arrives as 0, Mask as the pivot's current
// mask byte; both are stored as the handler leaves them.
using TEstimateZValEvent =
    std::function<void(TObject* Sender, double x, double y, Integer pivx, Integer pivy, double& z, Byte& Mask)>;

class TContourPlot : public TCustomDOdari {
public:
  // Largest pivot count the count writers accept; the resolution writer may give one more.
  static constexpr Integer MaxPivots = 1000;
  static constexpr Integer MinPivots = 2;

  explicit TContourPlot(TComponent* AOwner);
  ~TContourPlot() override;

  // Every default: the chart's, then no events, a grid of one pivot per 5 pixels of the data area, the mask
  // palette, cpmColorSurface, iso range -1..1 step 0.1, both layer-1 ranges -5.2..5.2, only layer 1's axes
  // shown, painting of the data marked invalid.
  void ResetComp();
  // From another plot: mode, pivots and mask, grid, iso values, MaxPivot, MinPivot, InvalidDataBmp and the two
  // events, then the chart's settings, then Paint. Not copied: the palettes, Enabled, the precalculation mark
  // and the attached colour scale. Other sources go to the chart's Assign.
  void Assign(TPersistent* Source) override;

  TContourPlotMode PlotMode() const noexcept { return FPlotMode; }
  void SetPlotMode(TContourPlotMode Value);
  // The value mapped to the first colour and the value mapped to the last; a low end at or above the high end
  // pushes the high end to low + 1, and the other way round.
  double IsoLow() const noexcept { return FIsoLow; }
  void SetIsoLow(double Value);
  double IsoHigh() const noexcept { return FIsoHigh; }
  void SetIsoHigh(double Value);
  // Distance between the iso levels of the dot modes; a distance that is not positive draws no dots.
  double IsoDist() const noexcept { return FIsoDist; }
  void SetIsoDist(double Value);
  // All three at once, with one repaint; iHigh <= iLow gives IsoLow = iHigh - 1.
  void SetIsoParams(double iLow, double iHigh, double iDist);

  // Grid size, clamped to 2..1000. Every write (also of the current value) makes all pivots 0 and clears the
  // mask, then repaints.
  Integer NumPivotsX() const noexcept { return FNumPivotX; }
  void SetNumPivotsX(Integer Value);
  Integer NumPivotsY() const noexcept { return FNumPivotY; }
  void SetNumPivotsY(Integer Value);
  // 5 x the larger pivot count. Writing v (clamped to 10..5000) gives v div 5 + 1 pivots along the longer side
  // of the data area and the share of that for the shorter side, at least 2 each; a data area without width or
  // height gives 2 pivots on the shorter side.
  Integer PivotResolution() const noexcept;
  void SetPivotResolution(Integer Value);

  // The plot's own enable flag: while False the handler is not asked and z is 0. The window stays enabled.
  bool Enabled() const noexcept { return FEnabled; }
  void SetEnabled(bool Value) override;

  // The colour-bar legend that follows the iso range and colours; not owned, nothing synchronised on attaching.
  TColorScale* AttachedColorScale() const noexcept { return FExtColScale; }
  void SetAttachedColorScale(TColorScale* Value);
  // Copies IsoColors into the attached scale's palette and gives it the iso range; nothing without one.
  void SyncAttachedColorScale();

  // Copies Value into the chart's crosshair 1 (its OnChange handler along), then the chart's repaint rule.
  void SetCrossHair(TCrossHair* Value);

  // Nothing when unchanged; becoming False invalidates and repaints.
  void SetSuppressPaint(bool Value) override;

  bool InvalidDataBmp() const noexcept { return FInvalidDataBmp; }
  // Largest and smallest z stored by the last pivot calculation.
  double MaxPivot() const noexcept { return FMaximum; }
  double MinPivot() const noexcept { return FMinimum; }
  // The mask byte of a pivot, 0 outside the grid; writes outside are ignored; no repaint.
  Byte Mask(Integer ix, Integer iy) const;
  void SetMask(Integer ix, Integer iy, Byte Value);
  // The pivot value, 0 outside the grid.
  double PivotMat(Integer ix, Integer iy) const;

  // Marks the cached data invalid and repaints: the way to show new data.
  void DrawPlot();
  // Fills the pivots through OnEstimateZVal. With PreCalcFlag the pivots are marked precalculated and the next
  // rendering uses them instead of asking again; without it, precalculated pivots are kept (and the mark
  // cleared).
  void CalculatePivotPoints(bool PreCalcFlag);
  // Every pivot 0, unless they are precalculated and PreCalcFlag is False; then PreCalcFlag is the mark.
  void ClearPivotPoints(bool PreCalcFlag);
  // The prob percentile (0..100) of all pivot values.
  double PercentilePivots(double prob) const;
  // Every mask byte := value; no repaint.
  void FillMask(Byte value);
  // Invalidates, then the chart's SetRange of layer 1.
  void SetRange(double xLo, double yLo, double xHi, double yHi);
  // Pixel (control coordinates) to world of layer 1 and back.
  void M2R(Integer xin, Integer yin, double& xout, double& yout) const;
  void R2M(double xin, double yin, Integer& xout, Integer& yout) const;
  // Moves crosshair 1; the surface is not rendered again.
  void CrossHairSetPos(double x, double y);

  // Filling a text label: the chart's operations, with one rendering at the end instead of one per setting of
  // the label. (The chart's own, reached through a TCustomDOdari&, render once per setting.)
  Integer AddTextLabel(double PosX, double PosY, TColor TxtColor, const std::string& Txt, Integer PropertyTemplate);
  void SetTextLabel(Integer Idx, double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                    Integer PropertyTemplate);

  // The colour of a value on the surface: the first entry of IsoColors at or below IsoLow (and for NaN), the
  // entry Round((z - IsoLow) / (IsoHigh - IsoLow) * N) above it, at most entry N = IsoColors.Size.
  TColor ColorOf(double z) const;

  // The palette of the surface and the dots (1000 entries by default) and the colours of mask values 1..254.
  std::unique_ptr<TColorArray> MaskPalette;
  std::unique_ptr<TColorArray> IsoColors;

  TEstimateZValEvent OnEstimateZVal;
  TOnPercentDoneEvent OnProgress;

protected:
  void AssignTo(TPersistent* Dest) override;
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;
  // Frame and axes, the cached data bitmap (rendered anew while InvalidDataBmp is set) and the crosshairs.
  void Paint() override;
  // When invalid: pivots, surface and labels into Bitmap at (Left, Top); then OnDataRendered, the flag cleared
  // and the data area's frame. The colour switches are not used.
  void RenderData(TBitmap* Bitmap, Integer Left, Integer Top, bool BlackWhite, bool SuppressGrid) override;
  // Every cell by the plot mode, then the mask overlay (detail::RenderContourSurface of SurfaceView), with
  // OnProgress fired at its steps.
  void RenderSurface(TBitmap* Bitmap, Integer ox, Integer oy);
  // What the surface renderer draws from, as the plot is now: pivots and mask, mode, iso range and palettes,
  // layer 1's maps and ranges and the data area.
  detail::TContourSurfaceView SurfaceView() const;
  // The text labels, their data-attached anchors placed by layer 1 (LabelAnchorLayer).
  void DrawTextLabels(TCanvas* Canvas, Integer ox, Integer oy);
  Integer LabelAnchorLayer() const override { return 1; }
  // The chart changed what the surface shows, or an output begins: the cached data is marked invalid. So a
  // bitmap copy asks every pivot again and renders the surface into the copy (the screen's data bitmap stays as
  // it was, and a plain repaint after it asks nothing); the SVG picture and the printout show the chart without
  // the surface.
  void RenderedDataChanged() override;
  // Layer 1's map changed (a range, a logarithmic switch, the data area): the cached data is marked invalid.
  void LayerMapChanged(Integer Layer) override;

  // Repaints that passed Paint's guard and renderings of the data.
  Integer FRenderCount = 0;

private:
  // Marks the cached data invalid. Every invalidation goes through here, so that a rendering can tell whether
  // anything invalidated the data while it ran (FInvalidations).
  void InvalidateData();
  // A new grid of FNumPivotX x FNumPivotY zero pivots and a cleared mask, then invalidate and Paint.
  void RebuildGrid();
  void IsoColorsChanged(TObject* Sender);
  void IsoRangeChanged();
  // World coordinates of a pivot on the current layer-1 ranges.
  double PivotX(Integer pivx, Integer n) const;
  double PivotY(Integer pivy, Integer n) const;
  // The pivot loop; False when the grid was rebuilt while it ran (its values are then not the grid's).
  bool RunPivotLoop();
  void ReportError(const Exception& E);
  void PaintNow();

  // The IsoColors entry of z, 1..IsoColors.Size.
  Integer ColorIndex(double z) const;

  TContourPlotMode FPlotMode = cpmColorSurface;
  std::unique_ptr<TMatrix> FPivotMat;
  std::unique_ptr<TByteMatrix> FMaskMat;
  Integer FNumPivotX = MinPivots, FNumPivotY = MinPivots;
  double FIsoLow = -1.0, FIsoHigh = 1.0, FIsoDist = 0.1;
  double FMaximum = 0, FMinimum = 0;
  bool FEnabled = true;
  bool FPivotPreCalc = false;
  bool FInvalidDataBmp = true;
  TColorScale* FExtColScale = nullptr;

  // Re-entrancy state: a paint or a pivot loop is running; a paint asked for meanwhile; the grid's generation,
  // counted up by every rebuild; the invalidations; an error report of a failed rendering is being shown.
  bool FInPaint = false;
  bool FInPivotLoop = false;
  bool FPaintPending = false;
  bool FRecalcNeeded = false;
  std::uint64_t FGridGeneration = 0;
  // Counted up by every invalidation of the cached data: a rendering leaves the data valid only when the count
  // is still the one it read before it asked for the pivots.
  std::uint64_t FInvalidations = 0;
  bool FReportingError = false;

  // Kept between renderings of the surface, so that a rendering allocates nothing once they have grown.
  detail::TContourScratch FSurfaceScratch;
};
