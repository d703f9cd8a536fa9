// The contour plot's rendering: the repaint with its cached data bitmap, the cells of the four plot modes
// written straight into the bitmap's 32-bit pixels, the mask overlay through three raster-operation layers and
// the text labels.
//
// Pixel writes: every write is clipped to the bitmap. A pixel is four bytes blue, green, red and a fourth byte
// that is written as $FF (an opaque pixel of the platform's 32-bit format).

#include <algorithm>
#include <cmath>

#include "platform/gui/application.h"
#include "suite/visual/dodari/contour.h"

namespace {

constexpr double PixelLimit = 2147483647.0;
// Largest number of iso levels drawn.
constexpr double MaxIsoLevels = 65535.0;
// Largest number of sub-cells per side of a shaded cell.
constexpr Integer MaxSubdivision = 8;

class TFlagScope {
public:
  TFlagScope(bool& Flag, bool Value) : FFlag(Flag), FSaved(Flag) { Flag = Value; }
  ~TFlagScope() { FFlag = FSaved; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
  bool FSaved;
};

// Nearest integer, halves to even, of |v| <= 2^51 in the default rounding mode: adding and subtracting
// 1.5 * 2^52 leaves no fraction bits. It gives what nearbyint gives, without its call.
inline double RoundEven(double v) {
  constexpr double Shift = 6755399441055744.0;
  return (v + Shift) - Shift;
}

// The pixel of a value as R2M rounds it: limited to the 32-bit range, halves to even, NaN 0.
inline Int64 ToPixel(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<Int64>(RoundEven(std::clamp(v, -PixelLimit, PixelLimit)));
}

std::uint32_t PixelOfColor(TColor c) {
  const auto v = static_cast<std::uint32_t>(c);
  return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// Rectangle corners limited so that a canvas rectangle around them cannot overflow.
Integer CanvasCoord(Int64 v) { return static_cast<Integer>(std::clamp<Int64>(v, -(Int64{1} << 30), Int64{1} << 30)); }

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
      GrafBmp->SetSize(std::max(Width() - RcLRim - RcRRim - F3DRim + 1, 0),
                       std::max(Height() - RcTRim - RcBRim - F3DRim + 1, 0));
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
      CalculatePivotPoints(false);
      // The grid was rebuilt while the pivots were asked: the new grid is calculated once.
      if (FRecalcNeeded) CalculatePivotPoints(false);
      const std::uint64_t generation = FGridGeneration;
      RenderSurface(Bitmap, Left, Top);
      DrawTextLabels(Bitmap->Canvas(), Left, Top);
      complete = !FRecalcNeeded && generation == FGridGeneration;
    }
    if (OnDataRendered) OnDataRendered(this, Bitmap->Canvas(), RcTRim, RcLRim);
    if (complete) FInvalidDataBmp = false;
    TCanvas* c = Bitmap->Canvas();
    const Integer w = Width() - RcLRim - RcRRim - F3DRim;
    const Integer h = Height() - RcTRim - RcBRim - F3DRim;
    c->Pen()->SetColor(FChartFrameCol);
    c->Pen()->SetStyle(psSolid);
    c->MoveTo(Left, Top);
    c->LineTo(Left + w, Top);
    c->LineTo(Left + w, Top + h);
    c->LineTo(Left, Top + h);
    c->LineTo(Left, Top);
  }
  if (outer && FPaintPending) {
    FPaintPending = false;
    Paint();
  }
}

void TContourPlot::DrawTextLabels(TCanvas* Canvas, Integer ox, Integer oy) { RenderTextLabels(Canvas, ox, oy, 1); }

inline Integer TContourPlot::ColorIndex(double z) const {
  const Integer n = IsoColors->Size();
  // NaN fails the test and takes the first colour as a value at or below IsoLow does.
  if (!(z > FIsoLow)) return 1;
  const double f = (z - FIsoLow) / (FIsoHigh - FIsoLow) * n;
  if (f > n) return n;
  if (!(f >= 0)) return 1;
  return std::max(static_cast<Integer>(RoundEven(f)), 1);
}

TColor TContourPlot::ColorOf(double z) const { return IsoColors->GetColorElem(ColorIndex(z)); }

void TContourPlot::PrepareColors() {
  const Integer n = IsoColors->Size();
  FPixelColors.resize(static_cast<std::size_t>(n) + 1);
  for (Integer i = 1; i <= n; ++i) FPixelColors[static_cast<std::size_t>(i)] = PixelOfColor(IsoColors->GetColorElem(i));
  FPixelColors[0] = FPixelColors[1];
  FLevels.clear();
  FLevelPixels.clear();
  if (FPlotMode != cpmDots && FPlotMode != cpmMonoDots) return;
  // A step that is not positive, or a count that is not finite, draws no levels.
  if (!(FIsoDist > 0)) return;
  const double count = std::nearbyint((FIsoHigh - FIsoLow) / FIsoDist);
  if (!std::isfinite(count) || count < 1) return;
  const auto levels = static_cast<Integer>(std::min(count, MaxIsoLevels));
  FLevels.reserve(static_cast<std::size_t>(levels));
  FLevelPixels.reserve(static_cast<std::size_t>(levels));
  for (Integer k = 1; k <= levels; ++k) {
    const double g = FIsoLow + (k - 1) * FIsoDist;
    FLevels.push_back(g);
    Integer ix = 1;
    if (FPlotMode == cpmDots) {
      const double i = std::nearbyint(n * (g - FIsoLow) / (FIsoHigh - FIsoLow));
      ix = std::isnan(i) ? 1 : static_cast<Integer>(std::clamp(i, 1.0, double(n)));
    }
    FLevelPixels.push_back(FPixelColors[static_cast<std::size_t>(ix)]);
  }
}

void TContourPlot::TakeTarget(TBitmap* Bitmap, TContourCell& Cell) const {
  Cell.Base = nullptr;
  Cell.Stride = 0;
  Cell.Width = Bitmap->Width();
  Cell.Height = Bitmap->Height();
  if (Cell.Width < 1 || Cell.Height < 2) return;
  Byte* row0 = Bitmap->ScanLine(0);
  Byte* row1 = Bitmap->ScanLine(1);
  Cell.Base = reinterpret_cast<std::uint32_t*>(row0);
  Cell.Stride = (row1 - row0) / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
}

inline void TContourPlot::PixelOf(const TContourCell& Cell, double x, double y, Int64& col, Int64& row) const {
  Int64 px = 0, py = 0;
  if (FMapLinear) {
    px = ToPixel(FMapKx * x + FMapDx);
    py = ToPixel(FMapKy * y + FMapDy);
  } else {
    Integer ix = 0, iy = 0;
    R2M(x, y, ix, iy);
    px = ix;
    py = iy;
  }
  col = px - RcLRim + Cell.ox;
  row = py - RcTRim + Cell.oy;
}

void TContourPlot::FillPixels(const TContourCell& Cell, Int64 c1, Int64 r1, Int64 c2, Int64 r2, std::uint32_t Pixel) {
  if (Cell.Base == nullptr) return;
  if (c1 > c2) std::swap(c1, c2);
  if (r1 > r2) std::swap(r1, r2);
  c1 = std::max<Int64>(c1, 0);
  r1 = std::max<Int64>(r1, 0);
  c2 = std::min<Int64>(c2, Cell.Width - 1);
  r2 = std::min<Int64>(r2, Cell.Height - 1);
  if (c1 > c2 || r1 > r2) return;
  for (Int64 r = r1; r <= r2; ++r) {
    std::uint32_t* line = Cell.Base + r * Cell.Stride;
    std::fill(line + c1, line + c2 + 1, Pixel);
  }
}

void TContourPlot::SetPixel(const TContourCell& Cell, Int64 col, Int64 row, std::uint32_t Pixel) {
  if (Cell.Base == nullptr || col < 0 || row < 0 || col >= Cell.Width || row >= Cell.Height) return;
  Cell.Base[row * Cell.Stride + col] = Pixel;
}

bool TContourPlot::CellDrawn(Integer pivx, Integer pivy) const {
  for (const auto& [ix, iy] : {std::pair{pivx, pivy}, std::pair{pivx + 1, pivy}, std::pair{pivx, pivy + 1},
                               std::pair{pivx + 1, pivy + 1}}) {
    const Byte m = Mask(ix, iy);
    if (m == 0 || m == 255) return true;
  }
  return false;
}

void TContourPlot::Progress(Integer Base, Integer pivx, Integer nx) {
  if (OnProgress) OnProgress(this, Base + static_cast<std::int32_t>(std::nearbyint(pivx * 15.0 / nx)));
}

void TContourPlot::RenderSurface(TBitmap* Bitmap, Integer ox, Integer oy) {
  if (Bitmap == nullptr) return;
  TFlagScope inPaint(FInPaint, true);
  PrepareColors();
  FMapLinear = !ScaleX()->Logarithmic() && !ScaleY()->Logarithmic();
  FMapKx = Cpkx[1];
  FMapDx = Cpdx[1];
  FMapKy = Cpky[1];
  FMapDy = Cpdy[1];

  // The grid as it is now; a handler that rebuilds it meanwhile makes the cells read 0 through the checked
  // accessors, never freed storage.
  const Integer nx = FNumPivotX;
  const Integer ny = FNumPivotY;
  const double dx = (ScaleX()->RangeHigh() - ScaleX()->RangeLow()) / (nx - 1);
  const double dy = (ScaleY()->RangeHigh() - ScaleY()->RangeLow()) / (ny - 1);
  const bool flat = FPlotMode == cpmColorSurfNoIp;
  const Integer lastX = flat ? nx : nx - 1;
  const Integer lastY = flat ? ny : ny - 1;
  const Integer step = std::max(nx / 100, 1);
  TContourCell cell;
  cell.ox = ox;
  cell.oy = oy;
  cell.dx = dx;
  cell.dy = dy;
  TakeTarget(Bitmap, cell);
  for (Integer pivx = 1; pivx <= lastX; ++pivx) {
    if (pivx % step == 0) {
      Progress(70, pivx, nx);
      TakeTarget(Bitmap, cell);
    }
    cell.x = PivotX(pivx, nx);
    for (Integer pivy = 1; pivy <= lastY; ++pivy) {
      if (!CellDrawn(pivx, pivy)) continue;
      cell.y = PivotY(pivy, ny);
      cell.z00 = PivotMat(pivx, pivy);
      if (flat) {
        FlatPivot(cell);
        continue;
      }
      cell.z10 = PivotMat(pivx + 1, pivy);
      cell.z01 = PivotMat(pivx, pivy + 1);
      cell.z11 = PivotMat(pivx + 1, pivy + 1);
      if (FPlotMode == cpmColorSurface)
        FillCellColorSurface(cell, 5, 5);
      else
        DrawCellIsoDots(cell, 5, 5);
    }
  }
  MaskPass(Bitmap, ox, oy, nx, ny, dx, dy);
}

void TContourPlot::FlatPivot(const TContourCell& Cell) {
  Int64 c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  PixelOf(Cell, Cell.x - Cell.dx / 2, Cell.y - Cell.dy / 2, c1, r1);
  PixelOf(Cell, Cell.x + Cell.dx / 2, Cell.y + Cell.dy / 2, c2, r2);
  const Int64 maxC = std::max(Cell.Width - 1, 0);
  const Int64 maxR = std::max(Cell.Height - 1, 0);
  c1 = std::clamp<Int64>(c1, 0, maxC);
  c2 = std::clamp<Int64>(c2, 0, maxC);
  r1 = std::clamp<Int64>(r1, 0, maxR);
  r2 = std::clamp<Int64>(r2, 0, maxR);
  FillPixels(Cell, c1, r1, c2, r2, FPixelColors[static_cast<std::size_t>(ColorIndex(Cell.z00))]);
}

void TContourPlot::FillCellColorSurface(const TContourCell& Cell, Integer NSubX, Integer NSubY) {
  const Integer i00 = ColorIndex(Cell.z00);
  const Integer i10 = ColorIndex(Cell.z10);
  const Integer i01 = ColorIndex(Cell.z01);
  const Integer i11 = ColorIndex(Cell.z11);
  Int64 c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  PixelOf(Cell, Cell.x, Cell.y, c1, r1);
  PixelOf(Cell, Cell.x + Cell.dx, Cell.y + Cell.dy, c2, r2);
  const auto& colors = FPixelColors;
  // Equal colours, not equal entries: a palette may repeat a colour.
  const std::uint32_t p00 = colors[static_cast<std::size_t>(i00)];
  if (p00 == colors[static_cast<std::size_t>(i10)] && p00 == colors[static_cast<std::size_t>(i01)] &&
      p00 == colors[static_cast<std::size_t>(i11)]) {
    FillPixels(Cell, c1, r1, c2, r2, colors[static_cast<std::size_t>(i00)]);
    return;
  }
  const Int64 capX = std::clamp<Integer>(NSubX, 1, MaxSubdivision);
  const Int64 capY = std::clamp<Integer>(NSubY, 1, MaxSubdivision);
  const auto nx = static_cast<Integer>(std::clamp<Int64>(std::abs(c2 - c1), 1, capX));
  const auto ny = static_cast<Integer>(std::clamp<Int64>(std::abs(r2 - r1), 1, capY));
  const double sdx = Cell.dx / nx;
  const double sdy = Cell.dy / ny;
  // The rows of the sub-cells depend on t alone: mapped once per cell.
  Int64 rowLo[MaxSubdivision], rowHi[MaxSubdivision], unused = 0;
  for (Integer t = 0; t < ny; ++t) {
    const double yb = Cell.y + sdy * t;
    PixelOf(Cell, Cell.x, yb, unused, rowLo[t]);
    PixelOf(Cell, Cell.x, yb + sdy, unused, rowHi[t]);
  }
  for (Integer s = 0; s < nx; ++s) {
    const double zb = Cell.z00 + (Cell.z10 - Cell.z00) / nx * s;
    const double zt = Cell.z01 + (Cell.z11 - Cell.z01) / nx * s;
    const double xl = Cell.x + sdx * s;
    Int64 colLo = 0, colHi = 0;
    PixelOf(Cell, xl, Cell.y, colLo, unused);
    PixelOf(Cell, xl + sdx, Cell.y, colHi, unused);
    for (Integer t = 0; t < ny; ++t) {
      const double z = zb + (zt - zb) / ny * t;
      FillPixels(Cell, colLo, rowLo[t], colHi, rowHi[t], colors[static_cast<std::size_t>(ColorIndex(z))]);
    }
  }
}

void TContourPlot::DrawCellIsoDots(const TContourCell& Cell, Integer NSubX, Integer NSubY) {
  const std::size_t levels = FLevels.size();
  if (levels == 0) return;
  // The levels strictly between a and b, by index: the first level above min(a, b) is found from the step and
  // then checked against the same level values the loop compares.
  auto crossing = [&](double a, double b, auto&& Dot) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (!(lo < hi)) return;
    double k0 = std::floor((lo - FIsoLow) / FIsoDist);
    if (!(k0 > 0)) k0 = 0;
    std::size_t k = static_cast<std::size_t>(std::min(k0, double(levels)));
    while (k > 0 && FLevels[k - 1] > lo) --k;
    while (k < levels && !(FLevels[k] > lo)) ++k;
    for (; k < levels && FLevels[k] < hi; ++k) Dot(FLevels[k], FLevelPixels[k]);
  };
  for (Integer s = 0; s < NSubX; ++s) {
    const double X = Cell.x + Cell.dx / NSubX * s;
    const double C = Cell.z00 + (Cell.z10 - Cell.z00) / NSubX * s;
    const double D = Cell.z01 + (Cell.z11 - Cell.z01) / NSubX * s;
    crossing(C, D, [&](double G, std::uint32_t Pixel) {
      Int64 col = 0, row = 0;
      PixelOf(Cell, X, Cell.y + (G - C) / (D - C) * Cell.dy, col, row);
      SetPixel(Cell, col, row, Pixel);
    });
  }
  for (Integer s = 0; s <= NSubY; ++s) {
    const double Y = Cell.y + Cell.dy / NSubY * s;
    const double F = Cell.z00 + (Cell.z01 - Cell.z00) / NSubY * s;
    const double D = Cell.z10 + (Cell.z11 - Cell.z10) / NSubY * s;
    crossing(F, D, [&](double G, std::uint32_t Pixel) {
      Int64 col = 0, row = 0;
      PixelOf(Cell, Cell.x + Cell.dx * (G - F) / (D - F), Y, col, row);
      SetPixel(Cell, col, row, Pixel);
    });
  }
}

void TContourPlot::MaskPass(TBitmap* Bitmap, Integer ox, Integer oy, Integer nx, Integer ny, double dx, double dy) {
  bool any = false;
  for (Integer ix = 1; ix <= nx && !any; ++ix)
    for (Integer iy = 1; iy <= ny && !any; ++iy) any = Mask(ix, iy) != 0;
  // Without a masked pivot the three layers leave every pixel as it is.
  if (!any) return;
  const Integer w = Bitmap->Width();
  const Integer h = Bitmap->Height();
  TBitmap andLayer(w, h), colorLayer(w, h), xorLayer(w, h);
  auto fill = [w, h](TBitmap& Layer, TColor Color) {
    Layer.Canvas()->Brush()->SetStyle(bsSolid);
    Layer.Canvas()->Brush()->SetColor(Color);
    Layer.Canvas()->FillRect(Rect(0, 0, w, h));
  };
  fill(andLayer, clWhite);
  fill(colorLayer, clBlack);
  fill(xorLayer, clBlack);
  TContourCell cell;
  cell.ox = ox;
  cell.oy = oy;
  auto area = [&](TBitmap& Layer, TColor Color, Int64 c1, Int64 r1, Int64 c2, Int64 r2) {
    TCanvas* c = Layer.Canvas();
    if (c1 == c2 && r1 == r2) {
      c->SetPixels(CanvasCoord(c1), CanvasCoord(r1), Color);
      return;
    }
    c->Brush()->SetColor(Color);
    c->FillRect(Rect(CanvasCoord(std::min(c1, c2)), CanvasCoord(std::min(r1, r2)), CanvasCoord(std::max(c1, c2) + 1),
                     CanvasCoord(std::max(r1, r2) + 1)));
  };
  const Integer step = std::max(nx / 100, 1);
  for (Integer pivx = 1; pivx <= nx; ++pivx) {
    if (pivx % step == 0) Progress(85, pivx, nx);
    const double x = PivotX(pivx, nx);
    for (Integer pivy = 1; pivy <= ny; ++pivy) {
      const Byte m = Mask(pivx, pivy);
      if (m == 0) continue;
      const double y = PivotY(pivy, ny);
      Int64 c1 = 0, r1 = 0, c2 = 0, r2 = 0;
      PixelOf(cell, x - dx / 2, y - dy / 2, c1, r1);
      PixelOf(cell, x + dx / 2, y + dy / 2, c2, r2);
      if (m == 255) {
        area(xorLayer, clWhite, c1, r1, c2, r2);
      } else {
        area(andLayer, clBlack, c1, r1, c2, r2);
        area(colorLayer, MaskPalette->GetColorElem(m), c1, r1, c2, r2);
      }
    }
  }
  TCanvas* target = Bitmap->Canvas();
  const TCopyMode saved = target->CopyMode();
  target->SetCopyMode(cmSrcAnd);
  target->Draw(0, 0, &andLayer);
  target->SetCopyMode(cmSrcPaint);
  target->Draw(0, 0, &colorLayer);
  target->SetCopyMode(cmSrcInvert);
  target->Draw(0, 0, &xorLayer);
  target->SetCopyMode(saved);
}
