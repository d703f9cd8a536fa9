#pragma once
// Frames and marker symbols drawn on a canvas with its current pen (width and style are never touched).
// Coordinates are canvas pixels; lines leave out their end pixel and rectangles and ellipses their right and
// bottom bounds, and the offsets of the shapes are chosen under that rule.

#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"
#include "suite/foundation/krdbase/enums.h"

namespace detail {

// The shadow and highlight colours of the frames that a control draws in colour scheme S: the system's button
// shadow and highlight (csSystem), or $808080 and white (csBWG).
inline TColor SchemeShadowColor(TColorScheme S) { return S == csSystem ? clBtnShadow : TColor{0x808080}; }
inline TColor SchemeHighlightColor(TColorScheme S) { return S == csSystem ? clBtnHighlight : TColor{0xFFFFFF}; }

}  // namespace detail

// The border of (Left, Top, Right, Bottom) in FrameStyle: a one-pixel line in ColorOutline (fsSimple) or a
// two-pixel rim whose four edges take the other colours by style. The pen colour is left at the last colour
// used; a style outside the enumeration draws nothing.
void DrawStyledFrame(TCanvas* Canvas, TFrameStyle FrameStyle, Integer Left, Integer Top, Integer Right,
                     Integer Bottom, TColor ColorLight, TColor ColorSilver, TColor ColorShadow, TColor ColorDark,
                     TColor ColorOutline);

// Marker Kind centred on (X, Y) in the pen colour: kinds 0..51 are symbols (some of them drawn as vector
// lines on the printer's canvas and as 7 x 7 pixel patterns elsewhere), kinds 52..255 a character of the
// canvas's font (200..209 the digits 0..9). Filled symbols fill with the pen colour and restore the brush
// colour afterwards; a character leaves the font colour at the pen colour and the brush clear.
void DrawMarkerSymbol(TCanvas* Canvas, Byte Kind, Integer X, Integer Y);
