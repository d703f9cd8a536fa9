#pragma once
// The chart's data area: the rectangle of control pixels that the margins and the shadow rim leave. The chart
// derives it from its size, margins and shadow width (TCustomDOdari::DataArea), so it is never out of date;
// painting, the outputs, the mouse, the factors of the layers and the contour plot all take it from there.

#include <algorithm>

#include "platform/runtime/types.h"
#include "suite/visual/scale/axis_map.h"

struct TDataArea {
  // The frame lines of the data area, in control pixels: Left and Top are the left and top margins, Right and
  // Bottom lie the right and bottom margin and the shadow width inside the control's far edges. All four lines
  // belong to the area. Computed in 64 bits, so that no margin can overflow them.
  Int64 Left = 0;
  Int64 Top = 0;
  Int64 Right = 0;
  Int64 Bottom = 0;
  // The width of the shadow rim along the right and bottom edges.
  Int64 Shadow = 0;

  // The frame's spans, Right - Left and Bottom - Top: the distance between the pixels of the two ends of an
  // axis. Not positive when the margins leave no room.
  Int64 SpanX() const noexcept { return Right - Left; }
  Int64 SpanY() const noexcept { return Bottom - Top; }
  // The pixels across and down, both frame lines included: the size of the data-area bitmap; 0 when the margins
  // leave no room.
  Integer PixelsX() const noexcept { return Narrowed(SpanX() + 1); }
  Integer PixelsY() const noexcept { return Narrowed(SpanY() + 1); }
  // The margins that end an axis drawn across (down) a control of ControlWidth (ControlHeight) pixels on the far
  // frame line, Right (Bottom): the right and bottom margins of the chart's helper axes, the far margin and the
  // shadow width less one.
  Integer FarMarginX(Integer ControlWidth) const noexcept { return Limited(Int64{ControlWidth} - 1 - Right); }
  Integer FarMarginY(Integer ControlHeight) const noexcept { return Limited(Int64{ControlHeight} - 1 - Bottom); }
  // The room between the margins, the shadow rim included (what the contour plot divides into pivots).
  Int64 BetweenMarginsX() const noexcept { return SpanX() + Shadow; }
  Int64 BetweenMarginsY() const noexcept { return SpanY() + Shadow; }

  // The control pixel (X, Y) lies in the area, on its frame included.
  bool Contains(Int64 X, Int64 Y) const noexcept { return Left <= X && X <= Right && Top <= Y && Y <= Bottom; }

private:
  static Integer Narrowed(Int64 v) noexcept {
    return static_cast<Integer>(std::clamp<Int64>(v, 0, detail::PixelLimit));
  }
  static Integer Limited(Int64 v) noexcept {
    return static_cast<Integer>(std::clamp<Int64>(v, -detail::PixelLimit, detail::PixelLimit));
  }
};
