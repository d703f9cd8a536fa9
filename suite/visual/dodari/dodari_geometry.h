#pragma once
// Number helpers of the chart's pixel geometry, shared by its painting and its display-list renderer.

#include "platform/runtime/types.h"

// Clamps both numbers to -30000..30000; True when one of them was changed.
bool ClipToGdiRange(Integer& a, Integer& b);

// The larger and the smaller of two numbers (b when they cannot be ordered, a NaN).
inline double DblMax(double a, double b) { return a > b ? a : b; }
inline double DblMin(double a, double b) { return a < b ? a : b; }

// The smallest whole number at or above v and the largest at or below it, found from v rounded to the nearest
// integer (ties to even) and corrected by one. Saturated to the Int64 range; a NaN gives 0. Qualified by the
// chart's unit: the elementary functions have a FloorInt of their own (an Integer one), and both are linked into
// one program.
namespace KRD_dodari {
Int64 CeilInt(double v);
Int64 FloorInt(double v);
}  // namespace KRD_dodari

namespace detail {
// A point of canvas coordinates computed in 64 bits.
struct TPoint64 {
  Int64 X = 0;
  Int64 Y = 0;
};
// Cuts the segment A-B to the square -Limit..Limit in both coordinates, keeping its direction, so that it can
// be drawn with Integer coordinates. False when no part of it lies in the square.
bool ClipSegment(TPoint64& A, TPoint64& B, Int64 Limit);
// The coordinate limit of lines handed to a canvas: far outside any bitmap, well inside Integer.
inline constexpr Int64 CanvasCoordLimit = 1 << 24;
}  // namespace detail
