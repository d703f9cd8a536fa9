#include "suite/visual/progbar/bar_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/runtime/rounding.h"
#include "suite/foundation/KRD_krdcolors.h"
#include "suite/foundation/KRD_stringl.h"

namespace detail {

namespace {

constexpr double MaxBarLength = 4503599627370496.0;  // 2^52
constexpr double GradientTop = ProgBarGradientSize - 1;

Int64 CeilDiv(Int64 Numerator, Int64 Denominator) { return (Numerator + Denominator - 1) / Denominator; }

// Start, Start + Step, ... while not beyond Bound (towards the step's sign), keeping the positions in 0..Extent-1.
std::vector<Integer> Progression(Int64 Start, Int64 Step, Int64 Bound, Int64 Extent) {
  std::vector<Integer> positions;
  if (Step > 0) {
    const Int64 last = std::min(Bound, Extent - 1);
    for (Int64 p = Start < 0 ? Start + CeilDiv(-Start, Step) * Step : Start; p <= last; p += Step)
      positions.push_back(static_cast<Integer>(p));
  } else {
    const Int64 first = std::max<Int64>(Bound, 0);
    const Int64 skip = Start > Extent - 1 ? CeilDiv(Start - (Extent - 1), -Step) : 0;
    for (Int64 p = Start + skip * Step; p >= first; p += Step) positions.push_back(static_cast<Integer>(p));
  }
  return positions;
}

}  // namespace

void FillGradient(TProgBarGradient& Gradient) {
  for (Integer i = 1; i < ProgBarGradientSize - 1; ++i)
    Gradient[static_cast<std::size_t>(i)] = InterpolateColor(Gradient.front(), Gradient.back(), i / GradientTop);
}

Integer TrackExtent(const TBarLayout& Layout) {
  if (Layout.Direction == dirUpward || Layout.Direction == dirDownward)
    return Layout.Height - Layout.MarginTop - Layout.MarginBottom;
  return Layout.Width - Layout.MarginLeft - Layout.MarginRight;
}

Int64 BarLength(double Value, double Min, double Max, Integer Extent) {
  if (Max == Min) return 0;
  const double length = (Value - Min) / (Max - Min) * Extent;
  // std::clamp passes a NaN through, and Round raises on it.
  return Round(std::clamp(length, -MaxBarLength, MaxBarLength));
}

TBarRect BarRect(const TBarLayout& Layout, Int64 Length) {
  const Int64 left = Layout.MarginLeft;
  const Int64 top = Layout.MarginTop;
  const Int64 right = Layout.Width - Layout.MarginRight;
  const Int64 bottom = Layout.Height - Layout.MarginBottom;
  switch (Layout.Direction) {
    case dirUpward:
      return {left, bottom - Length, right, bottom};
    case dirDownward:
      return {left, top, right, top + Length};
    case dirLeftward:
      return {right - Length, top, right, bottom};
    case dirRightward:
      break;
  }
  return {left, top, left + Length, bottom};
}

Integer GradientIndex(TColorMapping Mode, Int64 K, Int64 Length, Integer Full) {
  const double k = static_cast<double>(K);
  Int64 index = 0;
  if (Mode == cgmStretch) {
    if (Length != 0) index = Round(k * GradientTop / static_cast<double>(Length));
  } else if (Full != 0) {
    index = Round(k * GradientTop / Full);
    if (Mode == cgmMove) index += static_cast<Int64>(GradientTop) - Round(static_cast<double>(Length - 1) * GradientTop / Full);
  }
  return static_cast<Integer>(std::clamp<Int64>(index, 0, ProgBarGradientSize - 1));
}

TLineRange VisibleGradientLines(const TBarLayout& Layout, const TBarRect& Bar, Int64 Length) {
  if (Length <= 0) return {};
  switch (Layout.Direction) {
    case dirUpward:
      return {std::max<Int64>(0, Bar.Bottom - Layout.Height), std::min(Length, Bar.Bottom)};
    case dirDownward:
      return {std::max<Int64>(0, -Bar.Top), std::min<Int64>(Length, Layout.Height - Bar.Top)};
    case dirLeftward:
      return {std::max<Int64>(0, Bar.Right - Layout.Width), std::min(Length, Bar.Right)};
    case dirRightward:
      break;
  }
  return {std::max<Int64>(0, -Bar.Left), std::min<Int64>(Length, Layout.Width - Bar.Left)};
}

Int64 GradientLinePosition(TDirection Direction, const TBarRect& Bar, Int64 K) {
  switch (Direction) {
    case dirUpward:
      return Bar.Bottom - K - 1;
    case dirDownward:
      return Bar.Top + K;
    case dirLeftward:
      return Bar.Right - K - 1;
    case dirRightward:
      break;
  }
  return Bar.Left + K;
}

std::vector<Integer> GridLinePositions(const TBarLayout& Layout, const TBarRect& Bar, Integer GridDist) {
  if (GridDist <= 1) return {};
  const Int64 d = GridDist;
  switch (Layout.Direction) {
    case dirUpward:
      return Progression(Int64{Layout.Height} - Layout.MarginBottom - 1, -d, Bar.Top, Layout.Height);
    case dirDownward:
      return Progression(Layout.MarginTop, d, Bar.Bottom, Layout.Height);
    case dirLeftward:
      return Progression(Int64{Layout.Width} - Layout.MarginRight, -d, Bar.Left, Layout.Width);
    case dirRightward:
      break;
  }
  return Progression(Layout.MarginLeft, d, Bar.Right, Layout.Width);
}

std::string ProgBarValueText(double Value, Integer TextDecPlaces) {
  Integer decimals = TextDecPlaces;
  if (decimals == -1)
    decimals = -2;
  else if (decimals == -2)
    decimals = -1;
  return FormatReal(Value, 1, decimals);
}

TPoint ProgBarTextStart(TAlignment Alignment, Integer PosX, Integer PosY, Integer TextWidth, Integer TextHeight,
                        Integer Angle) {
  const double hw = TextWidth / 2;
  const double hh = TextHeight / 2;
  const double a = Angle * std::numbers::pi / 180;
  const double s = std::sin(a);
  const double c = std::cos(a);
  double dx = -hw * c - hh * s;
  double dy = hw * s - hh * c;
  if (Alignment == taLeftJustify) {
    dx = -hh * s;
    dy = -hh * c;
  } else if (Alignment == taRightJustify) {
    dx = -2 * hw * c - hh * s;
    dy = 2 * hw * s - hh * c;
  }
  return {PosX + static_cast<Integer>(Round(dx)), PosY + static_cast<Integer>(Round(dy))};
}

}  // namespace detail
