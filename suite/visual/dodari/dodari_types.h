#pragma once
// Types declared with the chart TCustomDOdari: its limits, enumerations, the display-list item and the chart's
// event types.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/gui/control_types.h"
#include "suite/foundation/krdbase/crosshair.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/foundation/krdbase/records.h"

// Limits of the chart. Layers are numbered 1..16, crosshairs 1..4, text labels 1..30, item classes 0..255.
inline constexpr Integer MaxLayers = 16;
inline constexpr Integer MaxCrossHairs = 4;
inline constexpr Integer MaxTextLabels = 30;
inline constexpr Integer MaxItemClasses = 256;
inline constexpr Integer ChartAllocStep = 1000;
inline constexpr Integer MaxMTracePoints = 5000;
inline constexpr Integer ZoomStackDepth = 16;
// Bytes kept of a display-list item's text.
inline constexpr std::size_t MaxItemTextLength = 16;

enum TCaptionAnchorHoriz : std::uint8_t {
  cahControlLeft, cahChartLeft, cahChartCenter, cahChartRight, cahControlRight
};
enum TCaptionAnchorVert : std::uint8_t { cavControlTop, cavChartTop, cavChartCenter, cavChartBottom, cavControlBottom };
enum GridStyleType : std::uint8_t {
  gsNone, gsPoints, gsVertLines, gsHorizLines, gsLines, gsHorizDotLines, gsVertDotLines, gsDotLines
};
// The standard layouts: how many horizontal (X) and vertical (Y) axes of layers 1..4 are shown, and where.
enum TrcLayout : std::uint8_t {
  rcl_X1Bottom_Y1Left, rcl_X1Bottom_Y2Left, rcl_X1Bottom_Y3Left, rcl_X1Bottom_Y4Left, rcl_X1Bottom_Y2Both,
  rcl_X2Bottom_Y2Left, rcl_X2Both_Y2Both
};
enum TTextBkg : std::uint8_t { tbClear, tbSolid };

// The kinds of display-list items.
enum TrcItem : std::uint8_t {
  tkNone, tkMarkAt, tkLine, tkLineto, tkRect, tkRectFrame, tk3DBar, tkText, tkMoveTo, tkEllipse, tkEverything,
  tkNotMoveTo, tkMoveRelPix, tkLineRelPix, tkArrow, tkTextOfs, tkRectRelPix, tkMarkEBar, tkLineOffs, tkArc
};
inline constexpr std::size_t NumItemKinds = 20;

// One item of the display list: its coordinates are world coordinates of its layer.
struct TrcChartItem {
  double x = 0;
  double y = 0;
  double x2 = 0;
  double y2 = 0;
  TColor Color = 0;
  TColor FillColor = 0;
  TColor ShadowColor = 0;
  TColor HiLightColor = 0;
  TPenStyle PenStyle = psSolid;
  Integer Tag = 0;
  Integer LWid = 0;
  Byte ItemClass = 0;
  TrcItem ItemKind = tkNone;
  Integer Layer = 0;
  bool Transp = false;
  TFrameStyle FrameStyle = fsNone;
  std::string Text;  // at most MaxItemTextLength bytes
  Integer SizeOrAngle = 0;
  Integer DepthOrAngle = 0;
  Byte MarkOrAlign = 0;
};

class TTextLabel;

// The mouse moved; InChart tells whether it is inside the data area, the position is in world units of the
// active layer.
using TMouseMoveInChartEvent =
    std::function<void(TObject* Sender, bool InChart, TShiftState Shift, double rMousePosX, double rMousePosY)>;
// A stage of the picture is drawn on Canvas, whose origin lies at control pixel (Left, Top).
using TRenderEvent = std::function<void(TObject* Sender, TCanvas* Canvas, Integer Top, Integer Left)>;
using TBeforeCrossHMoveEvent =
    std::function<void(TObject* Sender, TCrossHair* WhichCrossHair, Integer dx, Integer dy, bool& AllowMove)>;
using TCrossHairMoveEvent = std::function<void(TObject* Sender, TCrossHair* WhichCrossHair)>;
using TTextLabelMoveEvent = std::function<void(TObject* Sender, TTextLabel* WhichTextLabel)>;

namespace detail {
// The screen's pixels per inch, the unit of the chart's geometry on a printer or in a vector picture.
inline constexpr Integer ScreenPixelsPerInch = 96;

// Storage indexed as the chart numbers its things: First..First + N - 1. The index is not checked; the chart's
// public readers and writers check it first.
template <class T, std::size_t N, Integer First = 1>
struct TNumbered {
  std::array<T, N> Items{};
  T& operator[](Integer Ix) { return Items[static_cast<std::size_t>(Ix - First)]; }
  const T& operator[](Integer Ix) const { return Items[static_cast<std::size_t>(Ix - First)]; }
  static constexpr bool Valid(Integer Ix) { return Ix >= First && Ix < First + static_cast<Integer>(N); }
  void Fill(const T& Value) { Items.fill(Value); }
};

template <class T>
using TPerLayer = TNumbered<T, MaxLayers>;
// Flags per item class 0..255.
using TClassFlags = TNumbered<bool, MaxItemClasses, 0>;

// Numbered flags, all set to Value.
template <class T>
T AllSetTo(bool Value) {
  T t;
  t.Fill(Value);
  return t;
}
}  // namespace detail
