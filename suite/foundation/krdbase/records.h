#pragma once
// Plain records and growable arrays shared by the suite. Arrays are 0-based and empty when new.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/runtime/classes.h"

struct TPointDouble {
  double X = 0;
  double Y = 0;
};

// Left, Top, Right, Bottom; TopLeft and BottomRight are views of the same four fields.
struct TRectDouble {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  TPointDouble TopLeft() const { return {Left, Top}; }
  void SetTopLeft(TPointDouble P) {
    Left = P.X;
    Top = P.Y;
  }
  TPointDouble BottomRight() const { return {Right, Bottom}; }
  void SetBottomRight(TPointDouble P) {
    Right = P.X;
    Bottom = P.Y;
  }
};

struct TColoredPoint {
  double X = 0;
  double Y = 0;
  std::uint16_t Flag = 0;
  TColor Color = 0;
};

using TDoubleArray = std::vector<double>;
using TDouble2DArray = std::vector<TDoubleArray>;
using TIntArray = std::vector<std::int32_t>;
using TBool2DArray = std::vector<std::vector<bool>>;

// Fired for every exchange while a vector or matrix sorts itself; ExchgWhat is 0 for vector elements, 1 for
// matrix columns, 2 for matrix rows.
using TSortExchgEvent = std::function<void(TObject* Sender, std::uint8_t ExchgWhat, std::int32_t index1,
                                           std::int32_t index2, std::int32_t first, std::int32_t last)>;
// Progress of a long operation, PercentDone in 0..100.
using TOnPercentDoneEvent = std::function<void(TObject* Sender, std::int32_t PercentDone)>;
// The user has drawn a selection rectangle on a chart layer.
using TSelectRectEvent =
    std::function<void(TObject* Sender, std::int32_t Layer, double LoX, double LoY, double HiX, double HiY)>;
// A chart or colour scale has been zoomed or panned.
using TZoomPanEvent = std::function<void(TObject* Sender)>;
