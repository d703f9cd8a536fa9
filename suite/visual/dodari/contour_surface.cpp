// The contour surface renderer (contour_surface.h): the cells of the four plot modes written straight into the
// bitmap's 32-bit pixels and the mask overlay through three raster-operation layers, from a plain view.

#include "suite/visual/dodari/contour_surface.h"

#include <algorithm>
#include <cmath>

#include "suite/visual/dodari/pixel_math.h"

namespace detail {

TContourColorRule::TContourColorRule(double IsoLow, double IsoHigh, Integer Entries)
    : Low(IsoLow), Range(IsoHigh - IsoLow), N(Entries), Size(Entries) {
  // The product stands in for the quotient only with a positive, normal range and factor, where both are
  // within a few units of the last place of the exact share.
  K = N / Range;
  Margin = 0.5 - 2 * N * 0x1p-46;
  Fast = Range > 0 && std::isnormal(Range) && std::isnormal(K) && Entries >= 1 && N < 0x1p40;
}

Integer TContourColorRule::Exact(double z) const {
  // NaN fails the test and takes the first colour as a value at or below IsoLow does.
  if (!(z > Low)) return 1;
  const double f = (z - Low) / Range * N;
  if (f > N) return Size;
  if (!(f >= 0)) return 1;
  return std::max(static_cast<Integer>(RoundHalfEven(f)), 1);
}

}  // namespace detail

namespace {

// Largest number of iso levels drawn.
constexpr double MaxIsoLevels = 65535.0;
// The sub-division limit of the shaded cells, along X and along Y.
constexpr Integer SurfaceSubdivision = 5;
constexpr Integer MaxSubdivision = detail::ContourMaxSubdivision;

using detail::TContourColorRule;
using detail::TContourColumn;
using detail::TContourScratch;
using detail::TContourSpan;
using detail::TContourSurfaceView;

std::uint32_t PixelOfColor(TColor c) {
  const auto v = static_cast<std::uint32_t>(c);
  return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// The pixels a to b of one direction, both included, ordered and limited to 0 .. Size - 1; Lo > Hi when none.
void ClipPair(Int64 a, Int64 b, Integer Size, Int64& Lo, Int64& Hi) {
  if (a > b) std::swap(a, b);
  Lo = std::max<Int64>(a, 0);
  Hi = std::min<Int64>(b, Int64{Size} - 1);
}

// A rectangle corner of the mask layers limited so that the canvas rectangle around it cannot overflow.
Integer CanvasCoord(Int64 v) {
  return static_cast<Integer>(std::clamp<Int64>(v, -detail::CanvasCoordLimit, detail::CanvasCoordLimit));
}

// One cell of the surface, ready for pixel writing: the target's scan-line base (row 0) and signed stride in
// pixels, its size, the lower-left pivot at world (x, y), the cell size and the corner values (z00 lower left,
// z10 lower right, z01 upper left, z11 upper right). Optional, made once per rendering: the spans of the cell's
// column and row, and the IsoColors entries of the corners (0: not known).
struct TContourCell {
  std::uint32_t* Base = nullptr;
  std::ptrdiff_t Stride = 0;
  Integer Width = 0, Height = 0;
  double x = 0, y = 0, dx = 0, dy = 0;
  double z00 = 0, z10 = 0, z01 = 0, z11 = 0;
  const TContourSpan* Col = nullptr;
  const TContourSpan* Row = nullptr;
  Integer e00 = 0, e10 = 0, e01 = 0, e11 = 0;
};

class TContourSurfaceRenderer {
public:
  TContourSurfaceRenderer(const TContourSurfaceView& View, TBitmap* Target, Integer ox, Integer oy,
                          TContourScratch& Scratch, const detail::TContourProgress& Progress)
      : V(View), B(Target), S(Scratch), P(Progress), FMapX(View.Layer.MapX), FMapY(View.Layer.MapY),
        FShiftX(Int64{ox} - View.Area.Left), FShiftY(Int64{oy} - View.Area.Top) {}

  void Run();

private:
  // World coordinates of a pivot on layer 1's ranges.
  double PivotX(Integer pivx, Integer n) const { return detail::ContourPivotPos(V.Layer.LowX, V.Layer.HighX, pivx, n); }
  double PivotY(Integer pivy, Integer n) const { return detail::ContourPivotPos(V.Layer.LowY, V.Layer.HighY, pivy, n); }
  // The mask byte of a pivot as the matrix is now, 0 outside it.
  Byte MaskAt(Integer ix, Integer iy) const {
    const TByteMatrix& m = *V.Masks;
    return detail::InContourGrid(ix, iy, m.NrOfColumns(), m.NrOfRows()) ? m.GetByte(ix, iy) : 0;
  }
  double PivotAt(Integer ix, Integer iy) const {
    const TMatrix& m = *V.Pivots;
    return detail::InContourGrid(ix, iy, m.NrOfColumns(), m.NrOfRows()) ? m.GetVal(ix, iy) : 0;
  }

  // The target of the direct pixel writes, taken anew after every progress event (a handler may resize the
  // bitmap); no base when the bitmap is narrower than 1 pixel or lower than 2 rows.
  void TakeTarget(TContourCell& Cell) const;
  void PrepareColors();
  // Layer-1 world to bitmap pixel; the column of an x and the row of a y alone.
  void PixelOf(double x, double y, Int64& col, Int64& row) const {
    col = ColumnOf(x);
    row = RowOf(y);
  }
  // The maps take x and y each on its own axis: the column of x does not depend on y, nor the row on x.
  Int64 ColumnOf(double x) const { return Int64{FMapX.ToPixel(x)} + FShiftX; }
  Int64 RowOf(double y) const { return Int64{FMapY.ToPixel(y)} + FShiftY; }
  // The span of the cells from v to v + d along X (Column) or Y, with at most Cap sub-cells.
  void MakeSpan(TContourSpan& Span, const TContourCell& Cell, double v, double d, Integer Cap, bool Column) const;
  // The spans and world y of the pivot rows 1..LastY on the cell's target.
  void MakeRowSpans(const TContourCell& Cell, Integer LastY, Integer ny);
  // Column ix (rows 1..ny; row ny + 1 and a column outside the grid read 0), through the matrices' columns
  // while they are nx x ny.
  void LoadColumn(TContourColumn& Column, Integer ix, Integer nx, Integer ny) const;
  static void FillPixels(const TContourCell& Cell, Int64 c1, Int64 r1, Int64 c2, Int64 r2, std::uint32_t Pixel);
  // Every pixel of columns cLo..cHi and rows rLo..rHi, both already ordered and clipped (cLo > cHi: none).
  static void FillClipped(const TContourCell& Cell, Int64 cLo, Int64 rLo, Int64 cHi, Int64 rHi, std::uint32_t Pixel);
  static void SetPixel(const TContourCell& Cell, Int64 col, Int64 row, std::uint32_t Pixel);
  void FlatPivot(const TContourCell& Cell);
  void FillCellColorSurface(const TContourCell& Cell, Integer NSubX, Integer NSubY);
  void DrawCellIsoDots(const TContourCell& Cell, Integer NSubX, Integer NSubY);
  void MaskPass(Integer nx, Integer ny, double dx, double dy);
  // Calls the progress handler when there is one; True when it did (the handler may have changed anything).
  bool Progress(Integer Base, Integer pivx, Integer nx) {
    if (!P) return false;
    P(Base + static_cast<std::int32_t>(std::nearbyint(pivx * 15.0 / nx)));
    return true;
  }

  const TContourSurfaceView& V;
  TBitmap* B;
  TContourScratch& S;
  const detail::TContourProgress& P;
  const TAxisMap FMapX, FMapY;
  // Control pixel to bitmap pixel.
  const Int64 FShiftX, FShiftY;
  TContourColorRule FColorRule;
};

void TContourSurfaceRenderer::PrepareColors() {
  const TColorArray& iso = *V.IsoColors;
  const Integer n = iso.Size();
  FColorRule = TContourColorRule(V.IsoLow, V.IsoHigh, n);
  S.PixelColors.resize(static_cast<std::size_t>(n) + 1);
  for (Integer i = 1; i <= n; ++i) S.PixelColors[static_cast<std::size_t>(i)] = PixelOfColor(iso.GetColorElem(i));
  S.PixelColors[0] = S.PixelColors[1];
  S.Levels.clear();
  S.LevelPixels.clear();
  if (V.Mode != cpmDots && V.Mode != cpmMonoDots) return;
  // A step that is not positive, or a count that is not finite, draws no levels.
  if (!(V.IsoDist > 0)) return;
  const double count = std::nearbyint((V.IsoHigh - V.IsoLow) / V.IsoDist);
  if (!std::isfinite(count) || count < 1) return;
  const auto levels = static_cast<Integer>(std::min(count, MaxIsoLevels));
  S.Levels.reserve(static_cast<std::size_t>(levels));
  S.LevelPixels.reserve(static_cast<std::size_t>(levels));
  for (Integer k = 1; k <= levels; ++k) {
    const double g = V.IsoLow + (k - 1) * V.IsoDist;
    S.Levels.push_back(g);
    Integer ix = 1;
    if (V.Mode == cpmDots) {
      const double i = std::nearbyint(n * (g - V.IsoLow) / (V.IsoHigh - V.IsoLow));
      ix = std::isnan(i) ? 1 : static_cast<Integer>(std::clamp(i, 1.0, double(n)));
    }
    S.LevelPixels.push_back(S.PixelColors[static_cast<std::size_t>(ix)]);
  }
}

void TContourSurfaceRenderer::TakeTarget(TContourCell& Cell) const {
  Cell.Base = nullptr;
  Cell.Stride = 0;
  Cell.Width = B->Width();
  Cell.Height = B->Height();
  if (Cell.Width < 1 || Cell.Height < 2) return;
  Byte* row0 = B->ScanLine(0);
  Byte* row1 = B->ScanLine(1);
  Cell.Base = reinterpret_cast<std::uint32_t*>(row0);
  Cell.Stride = (row1 - row0) / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
}

void TContourSurfaceRenderer::MakeSpan(TContourSpan& Span, const TContourCell& Cell, double v, double d, Integer Cap,
                                       bool Column) const {
  auto pixel = [&](double w) { return Column ? ColumnOf(w) : RowOf(w); };
  const Integer size = Column ? Cell.Width : Cell.Height;
  Span.First = pixel(v);
  Span.Last = pixel(v + d);
  ClipPair(Span.First, Span.Last, size, Span.Lo, Span.Hi);
  Span.Cap = Cap;
  Span.Count = static_cast<Integer>(std::clamp<Int64>(std::abs(Span.Last - Span.First), 1, Cap));
  const double sd = d / Span.Count;
  for (Integer s = 0; s < Span.Count; ++s) {
    const double lo = v + sd * s;
    ClipPair(pixel(lo), pixel(lo + sd), size, Span.SubLo[s], Span.SubHi[s]);
  }
  // Each sub-cell's pixels less those of every later one; a later run strictly inside an earlier one would
  // split it, and the cells of such a span are then written sub-cell by sub-cell.
  Span.Owned = true;
  for (Integer s = 0; s < Span.Count; ++s) {
    Int64 lo = Span.SubLo[s], hi = Span.SubHi[s];
    for (Integer u = s + 1; u < Span.Count && lo <= hi; ++u) {
      const Int64 ulo = Span.SubLo[u], uhi = Span.SubHi[u];
      if (ulo > uhi || uhi < lo || ulo > hi) continue;
      if (ulo <= lo && uhi >= hi) {
        hi = lo - 1;
      } else if (ulo <= lo) {
        lo = uhi + 1;
      } else if (uhi >= hi) {
        hi = ulo - 1;
      } else {
        Span.Owned = false;
      }
    }
    Span.OwnLo[s] = lo;
    Span.OwnHi[s] = hi;
  }
}

void TContourSurfaceRenderer::MakeRowSpans(const TContourCell& Cell, Integer LastY, Integer ny) {
  S.RowSpans.resize(static_cast<std::size_t>(LastY) + 1);
  S.RowY.resize(static_cast<std::size_t>(LastY) + 1);
  for (Integer pivy = 1; pivy <= LastY; ++pivy) {
    const auto i = static_cast<std::size_t>(pivy);
    S.RowY[i] = PivotY(pivy, ny);
    MakeSpan(S.RowSpans[i], Cell, S.RowY[i], Cell.dy, SurfaceSubdivision, false);
  }
}

void TContourSurfaceRenderer::LoadColumn(TContourColumn& Column, Integer ix, Integer nx, Integer ny) const {
  const auto rows = static_cast<std::size_t>(ny) + 2;
  Column.Z.assign(rows, 0.0);
  Column.Entry.resize(rows);
  Column.Mask.assign(rows, 0);
  if (ix >= 1 && ix <= nx) {
    // A handler may have rebuilt the grid: its columns are then read through the checked accessors.
    const TMatrix& z = *V.Pivots;
    const TByteMatrix& m = *V.Masks;
    const bool same =
        z.NrOfColumns() == nx && z.NrOfRows() == ny && m.NrOfColumns() == nx && m.NrOfRows() == ny;
    if (same) {
      std::copy_n(z.ColumnData(ix), ny, Column.Z.begin() + 1);
      std::copy_n(m.ColumnData(ix), ny, Column.Mask.begin() + 1);
    } else {
      for (Integer iy = 1; iy <= ny; ++iy) {
        Column.Z[static_cast<std::size_t>(iy)] = PivotAt(ix, iy);
        Column.Mask[static_cast<std::size_t>(iy)] = MaskAt(ix, iy);
      }
    }
  }
  const TContourColorRule rule = FColorRule;
  for (std::size_t i = 0; i < rows; ++i) Column.Entry[i] = rule.Entry(Column.Z[i]);
}

void TContourSurfaceRenderer::FillPixels(const TContourCell& Cell, Int64 c1, Int64 r1, Int64 c2, Int64 r2,
                                         std::uint32_t Pixel) {
  Int64 cLo = 0, cHi = 0, rLo = 0, rHi = 0;
  ClipPair(c1, c2, Cell.Width, cLo, cHi);
  ClipPair(r1, r2, Cell.Height, rLo, rHi);
  FillClipped(Cell, cLo, rLo, cHi, rHi, Pixel);
}

inline void TContourSurfaceRenderer::FillClipped(const TContourCell& Cell, Int64 cLo, Int64 rLo, Int64 cHi, Int64 rHi,
                                                 std::uint32_t Pixel) {
  if (Cell.Base == nullptr || cLo > cHi) return;
  for (Int64 r = rLo; r <= rHi; ++r) {
    std::uint32_t* line = Cell.Base + r * Cell.Stride;
    for (Int64 c = cLo; c <= cHi; ++c) line[c] = Pixel;
  }
}

void TContourSurfaceRenderer::SetPixel(const TContourCell& Cell, Int64 col, Int64 row, std::uint32_t Pixel) {
  if (Cell.Base == nullptr || col < 0 || row < 0 || col >= Cell.Width || row >= Cell.Height) return;
  Cell.Base[row * Cell.Stride + col] = Pixel;
}

void TContourSurfaceRenderer::Run() {
  PrepareColors();
  const Integer nx = V.NumPivotsX;
  const Integer ny = V.NumPivotsY;
  const double dx = (V.Layer.HighX - V.Layer.LowX) / (nx - 1);
  const double dy = (V.Layer.HighY - V.Layer.LowY) / (ny - 1);
  const bool flat = V.Mode == cpmColorSurfNoIp;
  const bool shaded = V.Mode == cpmColorSurface;
  const Integer lastX = flat ? nx : nx - 1;
  const Integer lastY = flat ? ny : ny - 1;
  const Integer step = std::max(nx / 100, 1);
  TContourCell cell;
  cell.dx = dx;
  cell.dy = dy;
  TakeTarget(cell);
  // What the cells need of their rows is made once per rendering, of their columns once per column, and both
  // again after every progress handler, which may change the bitmap or the grid.
  MakeRowSpans(cell, lastY, ny);
  TContourSpan colSpan;
  LoadColumn(S.Columns[1], 1, nx, ny);
  for (Integer pivx = 1; pivx <= lastX; ++pivx) {
    TContourColumn& left = S.Columns[pivx % 2];
    TContourColumn& right = S.Columns[(pivx + 1) % 2];
    if (pivx % step == 0 && Progress(70, pivx, nx)) {
      TakeTarget(cell);
      MakeRowSpans(cell, lastY, ny);
      LoadColumn(left, pivx, nx, ny);
    }
    LoadColumn(right, pivx + 1, nx, ny);
    cell.x = PivotX(pivx, nx);
    if (shaded) {
      MakeSpan(colSpan, cell, cell.x, dx, SurfaceSubdivision, true);
      cell.Col = &colSpan;
    }
    for (Integer pivy = 1; pivy <= lastY; ++pivy) {
      const auto i = static_cast<std::size_t>(pivy);
      // Drawn unless all four corner masks lie in 1..254 (mask bytes outside the grid read 0).
      auto drawn = [](Byte m) { return m == 0 || m == 255; };
      if (!drawn(left.Mask[i]) && !drawn(right.Mask[i]) && !drawn(left.Mask[i + 1]) && !drawn(right.Mask[i + 1]))
        continue;
      cell.y = S.RowY[i];
      cell.z00 = left.Z[i];
      if (flat) {
        FlatPivot(cell);
        continue;
      }
      cell.z10 = right.Z[i];
      cell.z01 = left.Z[i + 1];
      cell.z11 = right.Z[i + 1];
      if (shaded) {
        cell.Row = &S.RowSpans[i];
        cell.e00 = left.Entry[i];
        cell.e10 = right.Entry[i];
        cell.e01 = left.Entry[i + 1];
        cell.e11 = right.Entry[i + 1];
        FillCellColorSurface(cell, SurfaceSubdivision, SurfaceSubdivision);
      } else {
        DrawCellIsoDots(cell, SurfaceSubdivision, SurfaceSubdivision);
      }
    }
  }
  MaskPass(nx, ny, dx, dy);
}

void TContourSurfaceRenderer::FlatPivot(const TContourCell& Cell) {
  Int64 c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  PixelOf(Cell.x - Cell.dx / 2, Cell.y - Cell.dy / 2, c1, r1);
  PixelOf(Cell.x + Cell.dx / 2, Cell.y + Cell.dy / 2, c2, r2);
  const Int64 maxC = std::max(Cell.Width - 1, 0);
  const Int64 maxR = std::max(Cell.Height - 1, 0);
  c1 = std::clamp<Int64>(c1, 0, maxC);
  c2 = std::clamp<Int64>(c2, 0, maxC);
  r1 = std::clamp<Int64>(r1, 0, maxR);
  r2 = std::clamp<Int64>(r2, 0, maxR);
  FillPixels(Cell, c1, r1, c2, r2, S.PixelColors[static_cast<std::size_t>(FColorRule.Entry(Cell.z00))]);
}

void TContourSurfaceRenderer::FillCellColorSurface(const TContourCell& Cell, Integer NSubX, Integer NSubY) {
  const Integer capX = std::clamp<Integer>(NSubX, 1, MaxSubdivision);
  const Integer capY = std::clamp<Integer>(NSubY, 1, MaxSubdivision);
  TContourSpan ownCol, ownRow;
  const TContourSpan* col = Cell.Col;
  const TContourSpan* row = Cell.Row;
  if (col == nullptr || col->Cap != capX) {
    MakeSpan(ownCol, Cell, Cell.x, Cell.dx, capX, true);
    col = &ownCol;
  }
  if (row == nullptr || row->Cap != capY) {
    MakeSpan(ownRow, Cell, Cell.y, Cell.dy, capY, false);
    row = &ownRow;
  }
  // Locals: the pixel writes could otherwise alias the palette's size and force reloads.
  const std::uint32_t* const colors = S.PixelColors.data();
  const TContourColorRule rule = FColorRule;
  auto entry = [&rule](Integer Known, double z) { return Known > 0 ? Known : rule.Entry(z); };
  // Equal colours, not equal entries: a palette may repeat a colour.
  const std::uint32_t p00 = colors[static_cast<std::size_t>(entry(Cell.e00, Cell.z00))];
  if (p00 == colors[static_cast<std::size_t>(entry(Cell.e10, Cell.z10))] &&
      p00 == colors[static_cast<std::size_t>(entry(Cell.e01, Cell.z01))] &&
      p00 == colors[static_cast<std::size_t>(entry(Cell.e11, Cell.z11))]) {
    FillClipped(Cell, col->Lo, row->Lo, col->Hi, row->Hi, p00);
    return;
  }
  if (Cell.Base == nullptr) return;
  const Integer nx = col->Count;
  const Integer ny = row->Count;
  if (col->Owned && row->Owned) {
    // The last sub-cell written at a pixel is the last sub-column there and, within it, the last sub-row: each
    // pixel is written once, with the colour it would have after all sub-cells.
    std::uint32_t pixels[MaxSubdivision][MaxSubdivision];
    for (Integer s = 0; s < nx; ++s) {
      const double zb = Cell.z00 + (Cell.z10 - Cell.z00) / nx * s;
      const double zt = Cell.z01 + (Cell.z11 - Cell.z01) / nx * s;
      const double q = (zt - zb) / ny;
      for (Integer t = 0; t < ny; ++t) pixels[t][s] = colors[static_cast<std::size_t>(rule.Entry(zb + q * t))];
    }
    for (Integer t = 0; t < ny; ++t)
      for (Int64 r = row->OwnLo[t]; r <= row->OwnHi[t]; ++r) {
        std::uint32_t* line = Cell.Base + r * Cell.Stride;
        for (Integer s = 0; s < nx; ++s) {
          const std::uint32_t pixel = pixels[t][s];
          for (Int64 c = col->OwnLo[s]; c <= col->OwnHi[s]; ++c) line[c] = pixel;
        }
      }
    return;
  }
  for (Integer s = 0; s < nx; ++s) {
    const Int64 cLo = col->SubLo[s];
    const Int64 cHi = col->SubHi[s];
    if (cLo > cHi) continue;
    const double zb = Cell.z00 + (Cell.z10 - Cell.z00) / nx * s;
    const double zt = Cell.z01 + (Cell.z11 - Cell.z01) / nx * s;
    // zb + (zt - zb) / ny * t, with the quotient taken once.
    const double q = (zt - zb) / ny;
    for (Integer t = 0; t < ny; ++t) {
      const Int64 rLo = row->SubLo[t];
      const Int64 rHi = row->SubHi[t];
      if (rLo > rHi) continue;
      FillClipped(Cell, cLo, rLo, cHi, rHi, colors[static_cast<std::size_t>(rule.Entry(zb + q * t))]);
    }
  }
}

void TContourSurfaceRenderer::DrawCellIsoDots(const TContourCell& Cell, Integer NSubX, Integer NSubY) {
  const std::size_t levels = S.Levels.size();
  if (levels == 0) return;
  // The levels strictly between a and b, by index: the first level above min(a, b) is found from the step and
  // then checked against the same level values the loop compares.
  auto crossing = [&](double a, double b, auto&& Dot) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (!(lo < hi)) return;
    double k0 = std::floor((lo - V.IsoLow) / V.IsoDist);
    if (!(k0 > 0)) k0 = 0;
    std::size_t k = static_cast<std::size_t>(std::min(k0, double(levels)));
    while (k > 0 && S.Levels[k - 1] > lo) --k;
    while (k < levels && !(S.Levels[k] > lo)) ++k;
    for (; k < levels && S.Levels[k] < hi; ++k) Dot(S.Levels[k], S.LevelPixels[k]);
  };
  for (Integer s = 0; s < NSubX; ++s) {
    const double X = Cell.x + Cell.dx / NSubX * s;
    const double C = Cell.z00 + (Cell.z10 - Cell.z00) / NSubX * s;
    const double D = Cell.z01 + (Cell.z11 - Cell.z01) / NSubX * s;
    crossing(C, D, [&](double G, std::uint32_t Pixel) {
      Int64 col = 0, row = 0;
      PixelOf(X, Cell.y + (G - C) / (D - C) * Cell.dy, col, row);
      SetPixel(Cell, col, row, Pixel);
    });
  }
  for (Integer s = 0; s <= NSubY; ++s) {
    const double Y = Cell.y + Cell.dy / NSubY * s;
    const double F = Cell.z00 + (Cell.z01 - Cell.z00) / NSubY * s;
    const double D = Cell.z10 + (Cell.z11 - Cell.z10) / NSubY * s;
    crossing(F, D, [&](double G, std::uint32_t Pixel) {
      Int64 col = 0, row = 0;
      PixelOf(Cell.x + Cell.dx * (G - F) / (D - F), Y, col, row);
      SetPixel(Cell, col, row, Pixel);
    });
  }
}

void TContourSurfaceRenderer::MaskPass(Integer nx, Integer ny, double dx, double dy) {
  const Integer step = std::max(nx / 100, 1);
  bool any = false;
  for (Integer ix = 1; ix <= nx && !any; ++ix)
    for (Integer iy = 1; iy <= ny && !any; ++iy) any = MaskAt(ix, iy) != 0;
  // Without a masked pivot the three layers would leave every pixel as it is: only the progress is reported.
  if (!any) {
    for (Integer pivx = step; pivx <= nx; pivx += step) Progress(85, pivx, nx);
    return;
  }
  const Integer w = B->Width();
  const Integer h = B->Height();
  TBitmap andLayer(w, h), colorLayer(w, h), xorLayer(w, h);
  auto fill = [w, h](TBitmap& Layer, TColor Color) {
    Layer.Canvas()->Brush()->SetStyle(bsSolid);
    Layer.Canvas()->Brush()->SetColor(Color);
    Layer.Canvas()->FillRect(Rect(0, 0, w, h));
  };
  fill(andLayer, clWhite);
  fill(colorLayer, clBlack);
  fill(xorLayer, clBlack);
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
  for (Integer pivx = 1; pivx <= nx; ++pivx) {
    if (pivx % step == 0) Progress(85, pivx, nx);
    const double x = PivotX(pivx, nx);
    for (Integer pivy = 1; pivy <= ny; ++pivy) {
      const Byte m = MaskAt(pivx, pivy);
      if (m == 0) continue;
      const double y = PivotY(pivy, ny);
      Int64 c1 = 0, r1 = 0, c2 = 0, r2 = 0;
      PixelOf(x - dx / 2, y - dy / 2, c1, r1);
      PixelOf(x + dx / 2, y + dy / 2, c2, r2);
      if (m == 255) {
        area(xorLayer, clWhite, c1, r1, c2, r2);
      } else {
        area(andLayer, clBlack, c1, r1, c2, r2);
        area(colorLayer, V.MaskPalette->GetColorElem(m), c1, r1, c2, r2);
      }
    }
  }
  TCanvas* target = B->Canvas();
  const TCopyMode saved = target->CopyMode();
  target->SetCopyMode(cmSrcAnd);
  target->Draw(0, 0, &andLayer);
  target->SetCopyMode(cmSrcPaint);
  target->Draw(0, 0, &colorLayer);
  target->SetCopyMode(cmSrcInvert);
  target->Draw(0, 0, &xorLayer);
  target->SetCopyMode(saved);
}

}  // namespace

namespace detail {

void RenderContourSurface(const TContourSurfaceView& View, TBitmap* Target, Integer ox, Integer oy,
                          TContourScratch& Scratch, const TContourProgress& Progress) {
  if (Target == nullptr || View.Pivots == nullptr || View.Masks == nullptr || View.IsoColors == nullptr ||
      View.MaskPalette == nullptr)
    return;
  TContourSurfaceRenderer(View, Target, ox, oy, Scratch, Progress).Run();
}

}  // namespace detail
