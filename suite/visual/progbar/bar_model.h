#pragma once
// The geometry and colours of the progress bar, free of any canvas: where the bar lies for a value, which
// gradient entry each line of it takes, where the grid lines go, the value text and where it starts.
//
// Coordinates are the control's pixels, (0, 0) top left; a rectangle covers Left..Right-1 and Top..Bottom-1.
// A bar may reach far beyond the control (values are never clamped to Min..Max), so its coordinates are
// 64-bit, and the routines that list lines give only those that fall inside the control.

#include <array>
#include <string>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/gui/control_types.h"
#include "suite/foundation/krdbase/enums.h"

// How the colour gradient lies on the bar: spread over the whole track and uncovered by the bar (cgmCover),
// squeezed into the bar (cgmStretch), or with its end riding on the bar's tip (cgmMove).
enum TColorMapping : Byte { cgmCover, cgmStretch, cgmMove };

namespace detail {

// The number of entries of the bar's colour gradient (index 0..1023).
constexpr Integer ProgBarGradientSize = 1024;
using TProgBarGradient = std::array<TColor, ProgBarGradientSize>;

// Entries 1..1022 blended between entries 0 and 1023 (entry i at i/1023).
void FillGradient(TProgBarGradient& Gradient);

// The control's size, the distances of the track from its edges and the direction in which the bar grows.
struct TBarLayout {
  Integer Width = 0;
  Integer Height = 0;
  Integer MarginLeft = 0;
  Integer MarginTop = 0;
  Integer MarginRight = 0;
  Integer MarginBottom = 0;
  TDirection Direction = dirRightward;
};

struct TBarRect {
  Int64 Left = 0;
  Int64 Top = 0;
  Int64 Right = 0;
  Int64 Bottom = 0;
};

// The track's length in the bar's direction (it may be 0 or negative when the margins overlap).
Integer TrackExtent(const TBarLayout& Layout);

// The bar's length in pixels for Value: Round((Value - Min) / (Max - Min) * Extent), negative below Min.
// Max equal to Min gives 0. The length is limited to +-2^52, far beyond any control, so that huge values
// still give a bar that fills the control; a NaN value raises EInvalidOp.
Int64 BarLength(double Value, double Min, double Max, Integer Extent);

// The bar's rectangle for a length: it starts at the track's edge where the direction begins (the bottom for
// dirUpward, the right for dirLeftward) and reaches Length pixels across the track. Left/Top may lie beyond
// Right/Bottom for a negative length.
TBarRect BarRect(const TBarLayout& Layout, Int64 Length);

// The gradient entry (0..1023) of line K of a bar of Length pixels (K counted from the bar's base) on a track of
// Full pixels.
Integer GradientIndex(TColorMapping Mode, Int64 K, Int64 Length, Integer Full);

// The lines K = First..Last-1 of the gradient fill that lie inside the control (none when Last <= First).
struct TLineRange {
  Int64 First = 0;
  Int64 Last = 0;
};
TLineRange VisibleGradientLines(const TBarLayout& Layout, const TBarRect& Bar, Int64 Length);

// The position of gradient line K across the bar's direction: a row for dirUpward and dirDownward, a column
// otherwise.
Int64 GradientLinePosition(TDirection Direction, const TBarRect& Bar, Int64 K);

// The rows (dirUpward, dirDownward) or columns of the grid lines over the bar that lie inside the control, in
// drawing order: from the track's start edge every GridDist pixels towards the bar's tip. No grid when GridDist
// is 1 or less.
std::vector<Integer> GridLinePositions(const TBarLayout& Layout, const TBarRect& Bar, Integer GridDist);

// The value as the bar shows it: FormatReal(Value, 1, d) with d = TextDecPlaces, except that -1 selects the
// scientific form with a two-digit exponent and -2 the one with a four-digit exponent.
std::string ProgBarValueText(double Value, Integer TextDecPlaces);

// Where the text of TextWidth x TextHeight pixels, turned counter-clockwise by Angle degrees, starts so that the
// middle of its left end (taLeftJustify), right end (taRightJustify) or centre lies on (PosX, PosY).
TPoint ProgBarTextStart(TAlignment Alignment, Integer PosX, Integer PosY, Integer TextWidth, Integer TextHeight,
                        Integer Angle);

}  // namespace detail
