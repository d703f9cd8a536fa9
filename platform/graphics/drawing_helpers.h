#pragma once
// Small drawing steps that the painting code of several controls shares, written over the canvas's public
// interface only. They draw with the canvas's current pen (its width, style and mode are never touched) and
// follow the canvas's conventions: a line leaves out its end pixel.

#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

// A line from (X1, Y1) to (X2, Y2) in the pen colour: (X1, Y1) is drawn, (X2, Y2) is not; the pen position
// ends at (X2, Y2).
void DrawLine(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2);

// The pen colour set to Pen and the brush to solid in Brush, for shapes outlined in one colour and filled in
// another.
void SetSolid(TCanvas* Canvas, TColor Pen, TColor Brush);
// The pen colour and a solid brush both in Color.
void SetSolid(TCanvas* Canvas, TColor Color);

// A one-pixel rim just inside R (Right and Bottom exclusive): Light on the top and left edges, Dark on the
// right and bottom ones, whose pixels take the top-right and bottom-left corners. The pen is left in Dark.
void DrawRim(TCanvas* Canvas, const TRect& R, TColor Light, TColor Dark);

// A two-pixel rim whose outer ring runs through the corners (Left, Top) and (Right, Bottom), both drawn, in
// four strokes: outer top and left edges in OuterTopLeft, outer right and bottom in OuterBottomRight, then the
// inner ring likewise. Each top stroke runs over the top-right corner of its ring and each bottom stroke over
// the bottom-left one. The pen is left in InnerBottomRight.
void DrawDoubleRim(TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom, TColor OuterTopLeft,
                   TColor OuterBottomRight, TColor InnerTopLeft, TColor InnerBottomRight);
