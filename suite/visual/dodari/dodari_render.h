#pragma once
// Drawing a chart's display list onto a canvas from a plain view of what it needs: the items, the world-to-pixel
// maps and range ends of the layers, the visibility flags, the text labels, the data area and the few settings
// the items are drawn with. The chart (TCustomDOdari::DisplayListView) hands it the view; its outputs and the
// contour plot draw through the chart. A display list can be drawn without a chart, on any canvas.
//
// Coordinates: a world point of an item's layer maps to control pixels (limited to the pixel range of axis_map.h),
// each coordinate is then limited to the item range (ItemPixelLimit, pixel_math.h) and shifted onto the
// canvas by (ox - the data area's left, oy - its top). All of this is done in 64 bits, so that no origin or margin
// can overflow; what reaches the canvas is narrowed to the pixel range.

#include <array>
#include <span>

#include "platform/graphics/canvas.h"
#include "suite/foundation/krdbase/textlabel.h"
#include "suite/visual/dodari/data_area.h"
#include "suite/visual/dodari/dodari_types.h"
#include "suite/visual/dodari/pixel_math.h"
#include "suite/visual/scale/axis_map.h"

namespace detail {

// One layer as the renderer sees it: its two maps (the axes' logarithmic switches and log-floor pixels set) and
// its range ends as the axis settings hold them (low, high; a reversed range has low > high).
struct TLayerView {
  TAxisMap MapX;
  TAxisMap MapY;
  double LowX = 0, HighX = 0, LowY = 0, HighY = 0;
};

struct TDisplayListView {
  // The items in use, drawn in their order.
  std::span<const TrcChartItem> Items;
  // Layers 1..16, and the visibility of each layer and of each item class.
  TPerLayer<TLayerView> Layers;
  TPerLayer<bool> LayerVisible = AllSetTo<TPerLayer<bool>>(true);
  TClassFlags ClassVisible = AllSetTo<TClassFlags>(true);
  // Text labels 1..30 (Labels[0] is label 1, drawn last, on top); an empty place is skipped.
  std::array<const TCustomTextLabel*, MaxTextLabels> Labels{};
  // The data area in control pixels: its left and top are where the canvas origin (ox, oy) lies.
  TDataArea Area;
  // The control's size, the extent of the duplicate-mark grid.
  Integer ControlWidth = 0, ControlHeight = 0;
  // The settings the items are drawn with.
  Byte LineWidth = 1;
  TColor ChartColor = 0xFFFFFF;
  TFontStyles TextFontStyle;
  TTextBkg TextBkStyle = tbClear;
  TColor TextBkColor = 0xFFFFFF;
  bool AvoidDupMarks = false;
  Integer DupMarksMinD = 1;

  // The world point (x, y) of a layer (clamped to 1..16) in control pixels.
  void ToPixel(Integer Layer, double x, double y, Integer& px, Integer& py) const;
};

// The layer on which label L's data-attached coordinates are mapped: AnchorLayer 1..16, or L's own for 0.
inline Integer TextLabelMapLayer(const TCustomTextLabel& L, Integer AnchorLayer) {
  return AnchorLayer != 0 ? AnchorLayer : L.Layer();
}
// The anchor of label L in control pixels, as the renderer places it: PosX and PosY rounded, each coordinate that
// is attached to the data (AttachToData) mapped on TextLabelMapLayer(L, AnchorLayer) instead.
TPoint64 TextLabelAnchor(const TDisplayListView& View, const TCustomTextLabel& L, Integer AnchorLayer);

// The visible items of View in their order and then its visible text labels, 30 down to 1, on Canvas, whose
// pixel (ox, oy) is the data area's top-left corner. BlkWhite draws item colours in black and fills figures in
// silver. Items and labels whose layer is outside 1..16 are skipped.
void RenderDisplayItems(const TDisplayListView& View, TCanvas* Canvas, Integer ox, Integer oy, bool BlkWhite);
// The visible text labels alone; AnchorLayer 1..16 maps every data-attached anchor on that layer instead of the
// label's own (0: each label's own).
void RenderDisplayLabels(const TDisplayListView& View, TCanvas* Canvas, Integer ox, Integer oy, Integer AnchorLayer);
// The one-pixel frame of Area in Color, drawn with a solid pen from (ox, oy), the area's top-left corner.
void DrawDataAreaFrame(TCanvas* Canvas, Integer ox, Integer oy, const TDataArea& Area, TColor Color);

}  // namespace detail
