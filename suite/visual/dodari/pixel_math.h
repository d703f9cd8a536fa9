#pragma once
// Number helpers of the chart's pixel geometry, shared by its painting, its grid, its display-list renderer and
// the contour plot; they know no chart. Pixel coordinates have three limits, each for one purpose:
// - detail::PixelLimit (axis_map.h), +-(2^31 - 1): a value mapped to a pixel, and what a canvas is handed;
// - detail::ItemPixelLimit, +-30000: the control pixels of display-list items and of the background's area
//   before they are shifted onto the canvas (a far point is moved onto this square, which gives the pictures
//   of lines towards it their direction);
// - detail::CanvasCoordLimit, +-2^24: lines clipped with their direction kept (grid, mouse trace) and the
//   rectangles of the contour plot's mask, far outside any bitmap and well inside Integer.

#include "platform/runtime/types.h"

// The larger and the smaller of two numbers (b when they cannot be ordered, a NaN).
inline double DblMax(double a, double b) { return a > b ? a : b; }
inline double DblMin(double a, double b) { return a < b ? a : b; }

// The smallest whole number at or above v and the largest at or below it, found from v rounded to the nearest
// integer (ties to even) and corrected by one. Saturated to the Int64 range; a NaN gives 0. In a namespace of
// the chart's own: the elementary functions have a FloorInt of their own (an Integer one), and both are linked
// into one program.
namespace KRD_dodari {
Int64 CeilInt(double v);
Int64 FloorInt(double v);
}  // namespace KRD_dodari

namespace detail {
// The limit of the control pixels of display-list items and of the background's area, see above.
inline constexpr Int64 ItemPixelLimit = 30000;
// Clamps both numbers to -ItemPixelLimit..ItemPixelLimit; True when one of them was changed.
bool ClipToGdiRange(Integer& a, Integer& b);

// A point of canvas coordinates computed in 64 bits.
struct TPoint64 {
  Int64 X = 0;
  Int64 Y = 0;
};
// Cuts the segment A-B to the square -Limit..Limit in both coordinates, keeping its direction, so that it can
// be drawn with Integer coordinates. False when no part of it lies in the square.
bool ClipSegment(TPoint64& A, TPoint64& B, Int64 Limit);
// The limit of lines clipped with their direction kept and of the contour plot's mask rectangles, see above.
inline constexpr Int64 CanvasCoordLimit = 1 << 24;
}  // namespace detail
