#pragma once
// An observer of a canvas's drawing operations. A canvas with an observer reports every public drawing
// operation to it just before drawing it, with its arguments; operations that a canvas carries out through
// other ones (a polyline through its segments, a bitmap copy through CopyRect) are reported once, as called.
// The canvas's pen, brush and font at the moment of the call are read from the canvas passed along. The
// observer is not owned; it must outlive its binding (TCanvas::SetObserver(nullptr) ends it). Pixels, setting
// tools and moving the pen position through SetPenPos are not reported.

#include <array>
#include <span>
#include <string_view>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

class TCanvas;

enum class TCanvasOp : Byte {
  MoveTo, LineTo, Polyline, Polygon, Rectangle, FillRect, FrameRect, Ellipse, Arc, SetPixels, TextOut, TextRect,
  TextRectWrapped, Draw, StretchDraw, CopyRect
};

// One operation. Args holds its integer arguments in the order of the call (a rectangle as Left, Top, Right,
// Bottom; TextRect's rectangle followed by X, Y); unused places are 0. Points holds the points of Polyline and
// Polygon, Text the text of the text operations, Color the colour of SetPixels. Points and Text are valid
// only during the report.
struct TCanvasCall {
  TCanvasOp Op = TCanvasOp::MoveTo;
  std::array<Integer, 8> Args{};
  std::span<const TPoint> Points{};
  std::string_view Text{};
  TColor Color = 0;
};

class TCanvasObserver {
public:
  virtual ~TCanvasObserver() = default;
  virtual void CanvasCall(const TCanvas& Canvas, const TCanvasCall& Call) = 0;
};
