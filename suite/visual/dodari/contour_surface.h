#pragma once
// Drawing a contour plot's surface into a bitmap from a plain view of what it needs: the pivot and mask matrices,
// the plot mode with the iso range and the two palettes, layer 1's maps and range ends, and the data area. The
// plot (TContourPlot::SurfaceView) hands it the view, as the chart hands the display-list renderer its own; a
// surface can be drawn without a plot, into any 32-bit bitmap.
//
// The pivots lie on a grid of NumPivotsX x NumPivotsY points (both at least 2) spaced linearly over layer 1's
// ranges, the first and last of each direction on the range ends; a pivot's world point maps to control pixels
// through layer 1's maps and is shifted onto the bitmap by (ox - the data area's left, oy - its top). Cells whose
// four corner masks all lie in 1..254 are not drawn; the mask is then laid over everything through three
// raster-operation layers (0 none, 1..254 the MaskPalette entry, 255 inverted).
//
// Pixel writes: every write is clipped to the bitmap. A pixel is four bytes blue, green, red and a fourth byte
// that is written as $FF (an opaque pixel of the platform's 32-bit format).

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "suite/foundation/dstruct/bytematrix.h"
#include "suite/foundation/krdcolors/colorarray.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/visual/dodari/data_area.h"
#include "suite/visual/dodari/dodari_render.h"

// How the pivots are drawn: iso-level dots coloured by level; iso-level dots all in the first colour; a
// bilinearly shaded surface; one flat rectangle per pivot.
enum TContourPlotMode : std::uint8_t { cpmDots, cpmMonoDots, cpmColorSurface, cpmColorSurfNoIp };

namespace detail {

// The IsoColors entry (1..Entries) of a value for an iso range: the first entry at or below IsoLow (and for NaN),
// the entry Round((z - IsoLow) / (IsoHigh - IsoLow) * Entries) above it, at most the last. Exact divides as the
// rule says; Entry gives the same entry, mostly by a multiplication.
struct TContourColorRule {
  TContourColorRule() = default;
  TContourColorRule(double IsoLow, double IsoHigh, Integer Entries);
  Integer Exact(double z) const;
  Integer Entry(double z) const;
  double Low = 0, Range = 1, N = 1, K = 1, Margin = 0;
  Integer Size = 1;
  bool Fast = false;
};

// g = (z - Low) * K and the exact share f = (z - Low) / Range * N differ by a few units of the last place of g
// (each rounds the true value at most twice), far less than Tol for every g up to 2 N. Where g lies closer
// than Margin = 0.5 - Tol to an entry r in 2 .. N - 1, f rounds to the same r without reaching N; everything
// else (NaN, the ends, near a half) goes by the exact rule.
inline Integer TContourColorRule::Entry(double z) const {
  if (Fast && z > Low) {
    const double g = (z - Low) * K;
    const double r = RoundHalfEven(g);
    if (std::abs(g - r) < Margin && r >= 2 && r < N) return static_cast<Integer>(r);
  }
  return Exact(z);
}

// The world coordinate of pivot Pivot (1..Count) of a direction whose first and last pivots lie on Low and High:
// spaced linearly, also on a logarithmic axis.
inline double ContourPivotPos(double Low, double High, Integer Pivot, Integer Count) {
  return Low + ((High - Low) * (Pivot - 1)) / (Count - 1);
}

// Whether (ix, iy) is a pivot of a grid of nx x ny.
inline bool InContourGrid(Integer ix, Integer iy, Integer nx, Integer ny) {
  return ix >= 1 && ix <= nx && iy >= 1 && iy <= ny;
}

struct TContourSurfaceView {
  // The grid as it is when the rendering starts, and the matrices that hold its values and mask bytes. A
  // progress handler may rebuild them meanwhile: cells outside the matrices as they are then read 0.
  const TMatrix* Pivots = nullptr;
  const TByteMatrix* Masks = nullptr;
  Integer NumPivotsX = 2, NumPivotsY = 2;
  TContourPlotMode Mode = cpmColorSurface;
  double IsoLow = -1, IsoHigh = 1, IsoDist = 0.1;
  const TColorArray* IsoColors = nullptr;
  const TColorArray* MaskPalette = nullptr;
  // Layer 1: the maps that place the pivots and their range ends.
  TLayerView Layer;
  // The data area in control pixels: its left and top are where the bitmap's origin (ox, oy) lies.
  TDataArea Area;
};

// The pixels of one pivot column (or row) of shaded cells on the target: the pixels of the pivot and of the pivot
// plus the cell size, as mapped; the same two ordered and clipped to the target; the number of sub-cells (at most
// Cap, the limit they were made for) and their bounds, ordered and clipped. A clipped pair with Lo > Hi lies
// outside. Own: the pixels where a sub-cell is the last one written (later sub-cells win the pixels they share),
// valid when Owned (each is one run of pixels).
inline constexpr Integer ContourMaxSubdivision = 8;
struct TContourSpan {
  Int64 First = 0, Last = 0;
  Int64 Lo = 0, Hi = -1;
  Integer Count = 1, Cap = 0;
  bool Owned = false;
  Int64 SubLo[ContourMaxSubdivision], SubHi[ContourMaxSubdivision];
  Int64 OwnLo[ContourMaxSubdivision], OwnHi[ContourMaxSubdivision];
};

// Pivot values, their IsoColors entries and mask bytes of one pivot column (rows 1..ny; row 0 and row ny + 1
// read 0).
struct TContourColumn {
  std::vector<double> Z;
  std::vector<Integer> Entry;
  std::vector<Byte> Mask;
};

// What a rendering needs besides the view, kept by the caller between renderings so that a rendering allocates
// nothing once they have grown: IsoColors as pixel values, the iso levels and their pixel values, the row spans
// and world y of the pivot rows, and two pivot columns of the cells being drawn.
struct TContourScratch {
  std::vector<std::uint32_t> PixelColors;
  std::vector<double> Levels;
  std::vector<std::uint32_t> LevelPixels;
  std::vector<TContourSpan> RowSpans;
  std::vector<double> RowY;
  TContourColumn Columns[2];
};

// Called at every step of the cell pass (70..85) and of the mask pass (85..100) with the percentage done; it may
// change anything, also the bitmap's size: the target is taken anew after every call.
using TContourProgress = std::function<void(Integer Percent)>;

// Every cell of View by its plot mode, then the mask overlay, into Target, whose pixel (ox, oy) is the data
// area's top-left corner.
void RenderContourSurface(const TContourSurfaceView& View, TBitmap* Target, Integer ox, Integer oy,
                          TContourScratch& Scratch, const TContourProgress& Progress);

}  // namespace detail
