#pragma once
// TContourPlot: a chart that shows a scalar function z(x, y) over the range of its layer-1 axes as a colour
// surface or as iso-level dots, with a byte mask laid over it. The plot holds no data of its own: it samples z
// on a grid of NumPivotsX x NumPivotsY pivot points (both at least 2; the first and last pivot of each
// direction lie on the ends of the axis range, spaced linearly also on a logarithmic axis) by asking its owner
// through OnEstimateZVal, column by column, and keeps the samples with one mask byte per pivot. The picture is
// rendered into the chart's data-area bitmap and cached: the pivots are asked again and the bitmap rendered
// again only while InvalidDataBmp is set; every other repaint reuses the cached bitmap.
//
// Mask bytes: 0 no mask; 1..254 the pivot's area is covered by MaskPalette entry of that value; 255 the
// pivot's area is inverted.
//
// Re-entrancy: the pivot loop lets the application handle its messages about 100 times per calculation. A
// repaint or DrawPlot that arrives meanwhile is not started: it only marks the plot invalid and pending, and one
// rendering follows the loop. A pivot-count writer that runs meanwhile gives the new grid at once; the loop keeps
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
#include "suite/visual/dodari/dodari.h"

// How the pivots are drawn: iso-level dots coloured by level; iso-level dots all in the first colour; a
// bilinearly shaded surface; one flat rectangle per pivot.
enum TContourPlotMode : std::uint8_t { cpmDots, cpmMonoDots, cpmColorSurface, cpmColorSurfNoIp };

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

  // The chart's writers, each invalidating the cached data first.
  void SetChartColor(TColor Value);
  void SetChartFrameColor(TColor Value);
  void SetMarginLeft(Integer Value);
  void SetMarginRight(Integer Value);
  void SetMarginTop(Integer Value);
  void SetMarginBottom(Integer Value);
  void SetShadowWidth(Integer Value);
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

  // Text labels: the chart's operations with the invalidation of the cached data.
  Integer AddTextLabel(double PosX, double PosY, TColor TxtColor, const std::string& Txt, Integer PropertyTemplate);
  void SetTextLabel(Integer Idx, double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                    Integer PropertyTemplate);
  void HideAllTextLabels();
  void ClearAllTextLabels();

  // The chart's outputs, each with the cached data marked invalid first: a bitmap copy asks every pivot again
  // and renders the surface into the copy (the screen's data bitmap stays as it was, and a plain repaint after
  // it asks nothing); the SVG picture and the printout show the chart without the surface.
  using TCustomDOdari::CopyToBitmap;
  using TCustomDOdari::CopyToBitmapDAOnly;
  using TCustomDOdari::CopyToClipboard;
  using TCustomDOdari::CopyToClipboardDAOnly;
  void CopyToClipboard(bool BlkWhite, bool IncludeCrossHairs) override;
  void CopyToClipboardDAOnly(bool BlkWhite, bool IncludeCrossHairs) override;
  void CopyToBitmap(TBitmap* ABitmap, bool BlkWhite, bool IncludeCrossHairs) override;
  void CopyToBitmapDAOnly(TBitmap* ABitmap, bool BlkWhite, bool IncludeCrossHairs) override;
  void CopyToBMP(const std::string& FName, bool BlkWhite) override;
  void CopyToClipBoardWMF(bool BlkWhite) override;
  void PrintIt(double ScaleF, bool BlkWhite) override;

  // The colour of a value on the surface: the first entry of IsoColors at or below IsoLow (and for NaN), the
  // entry Round((z - IsoLow) / (IsoHigh - IsoLow) * N) above it, at most entry N = IsoColors.Size.
  TColor ColorOf(double z) const;

  // The palette of the surface and the dots (1000 entries by default) and the colours of mask values 1..254.
  std::unique_ptr<TColorArray> MaskPalette;
  std::unique_ptr<TColorArray> IsoColors;

  TEstimateZValEvent OnEstimateZVal;
  TOnPercentDoneEvent OnProgress;

protected:
  // Largest number of sub-cells per side of a shaded cell.
  static constexpr Integer MaxSubdivision = 8;

  // The pixels of one pivot column (or row) of shaded cells on the target: the pixels of the pivot and of the
  // pivot plus the cell size, as mapped; the same two ordered and clipped to the target; the number of sub-cells
  // (at most Cap, the limit they were made for) and their bounds, ordered and clipped. A clipped pair with
  // Lo > Hi lies outside. Own: the pixels where a sub-cell is the last one written (later sub-cells win the
  // pixels they share), valid when Owned (each is one run of pixels).
  struct TContourSpan {
    Int64 First = 0, Last = 0;
    Int64 Lo = 0, Hi = -1;
    Integer Count = 1, Cap = 0;
    bool Owned = false;
    Int64 SubLo[MaxSubdivision], SubHi[MaxSubdivision];
    Int64 OwnLo[MaxSubdivision], OwnHi[MaxSubdivision];
  };

  // One cell of the surface, ready for pixel writing: the target's scan-line base (row 0) and signed stride in
  // pixels, its size, the offsets, the lower-left pivot at world (x, y), the cell size and the corner values
  // (z00 lower left, z10 lower right, z01 upper left, z11 upper right). Optional, made once per rendering: the
  // spans of the cell's column and row, and the IsoColors entries of the corners (0: not known).
  struct TContourCell {
    std::uint32_t* Base = nullptr;
    std::ptrdiff_t Stride = 0;
    Integer Width = 0, Height = 0;
    Integer ox = 0, oy = 0;
    double x = 0, y = 0, dx = 0, dy = 0;
    double z00 = 0, z10 = 0, z01 = 0, z11 = 0;
    const TContourSpan* Col = nullptr;
    const TContourSpan* Row = nullptr;
    Integer e00 = 0, e10 = 0, e01 = 0, e11 = 0;
  };

  void AssignTo(TPersistent* Dest) override;
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;
  // Frame and axes, the cached data bitmap (rendered anew while InvalidDataBmp is set) and the crosshairs.
  void Paint() override;
  // When invalid: pivots, surface and labels into Bitmap at (Left, Top); then OnDataRendered, the flag cleared
  // and the data area's frame. The colour switches are not used.
  void RenderData(TBitmap* Bitmap, Integer Left, Integer Top, bool BlackWhite, bool SuppressGrid) override;
  // Every cell by the plot mode, then the mask overlay.
  void RenderSurface(TBitmap* Bitmap, Integer ox, Integer oy);
  void FillCellColorSurface(const TContourCell& Cell, Integer NSubX, Integer NSubY);
  void DrawCellIsoDots(const TContourCell& Cell, Integer NSubX, Integer NSubY);
  void DrawTextLabels(TCanvas* Canvas, Integer ox, Integer oy);
  void SubObjectChanged(TObject* Sender) override;
  void ZoomPanned() override;
  void Resize() override;

  // Repaints that passed Paint's guard and renderings of the data.
  Integer FRenderCount = 0;

private:
  // A new grid of FNumPivotX x FNumPivotY zero pivots and a cleared mask, then invalidate and Paint.
  void RebuildGrid();
  void IsoColorsChanged(TObject* Sender);
  void IsoRangeChanged();
  bool OwnsTextLabel(const TObject* Sender) const;
  // World coordinates of a pivot on the current layer-1 ranges.
  double PivotX(Integer pivx, Integer n) const;
  double PivotY(Integer pivy, Integer n) const;
  // The pivot loop; False when the grid was rebuilt while it ran (its values are then not the grid's).
  bool RunPivotLoop();
  void ReportError(const Exception& E);
  void PaintNow();

  // Rendering helpers (contour_render.cpp). The target of the direct pixel writes, taken anew after every
  // progress event (a handler may resize the bitmap); no base when the bitmap is narrower than 1 pixel or
  // lower than 2 rows.
  void TakeTarget(TBitmap* Bitmap, TContourCell& Cell) const;
  void PrepareColors();
  // The IsoColors entry of z, 1..IsoColors.Size.
  Integer ColorIndex(double z) const;
  // The rule of ColorIndex for an iso range and palette size: Exact divides as the rule says; Entry gives the
  // same entry, mostly by a multiplication.
  struct TColorRule {
    TColorRule() = default;
    TColorRule(double IsoLow, double IsoHigh, Integer Entries);
    Integer Exact(double z) const;
    Integer Entry(double z) const;
    double Low = 0, Range = 1, N = 1, K = 1, Margin = 0;
    Integer Size = 1;
    bool Fast = false;
  };
  // Layer-1 world to data-bitmap pixel of the cell's target; the column of an x and the row of a y alone.
  void PixelOf(const TContourCell& Cell, double x, double y, Int64& col, Int64& row) const;
  Int64 ColumnOf(const TContourCell& Cell, double x) const;
  Int64 RowOf(const TContourCell& Cell, double y) const;
  // The span of the cells from v to v + d along X (Column) or Y, with at most Cap sub-cells.
  void MakeSpan(TContourSpan& Span, const TContourCell& Cell, double v, double d, Integer Cap, bool Column) const;
  // The spans and world y of the pivot rows 1..LastY on the cell's target.
  void MakeRowSpans(const TContourCell& Cell, Integer LastY, Integer ny);
  // Pivot values, their IsoColors entries and mask bytes of column ix (rows 1..ny; row ny + 1 and a column
  // outside the grid read 0), through the matrices' columns while the grid is nx x ny.
  struct TContourColumn;
  void LoadColumn(TContourColumn& Column, Integer ix, Integer nx, Integer ny) const;
  static void FillPixels(const TContourCell& Cell, Int64 c1, Int64 r1, Int64 c2, Int64 r2, std::uint32_t Pixel);
  // Every pixel of columns cLo..cHi and rows rLo..rHi, both already ordered and clipped (cLo > cHi: none).
  static void FillClipped(const TContourCell& Cell, Int64 cLo, Int64 rLo, Int64 cHi, Int64 rHi, std::uint32_t Pixel);
  static void SetPixel(const TContourCell& Cell, Int64 col, Int64 row, std::uint32_t Pixel);
  void FlatPivot(const TContourCell& Cell);
  void MaskPass(TBitmap* Bitmap, Integer ox, Integer oy, Integer nx, Integer ny, double dx, double dy);
  // Fires OnProgress when assigned; True when it did (the handler may have changed anything).
  bool Progress(Integer Base, Integer pivx, Integer nx);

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
  // counted up by every rebuild; an error report of a failed rendering is being shown.
  bool FInPaint = false;
  bool FInPivotLoop = false;
  bool FPaintPending = false;
  bool FRecalcNeeded = false;
  std::uint64_t FGridGeneration = 0;
  bool FReportingError = false;

  // Per rendering: IsoColors as pixel values, the iso levels and their pixel values, the value-to-pixel maps of
  // layer 1 (as R2M maps). Kept between renderings, so that a rendering allocates nothing once they have grown.
  std::vector<std::uint32_t> FPixelColors;
  std::vector<double> FLevels;
  std::vector<std::uint32_t> FLevelPixels;
  TAxisMap FMapX, FMapY;
  // Also kept: the row spans and world y of the pivot rows, and two pivot columns of the cells being drawn.
  struct TContourColumn {
    std::vector<double> Z;
    std::vector<Integer> Entry;
    std::vector<Byte> Mask;
  };
  TColorRule FColorRule;
  std::vector<TContourSpan> FRowSpans;
  std::vector<double> FRowY;
  TContourColumn FColumns[2];
};
