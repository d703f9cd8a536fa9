// The chart's data rendering: the plain views of its layers and of its display list that it hands the renderers
// (dodari_render.h), and the steps around the renderer, the events, the grid and the frame of the data area.

#include <algorithm>

#include "suite/visual/dodari/dodari.h"
#include "suite/visual/dodari/dodari_render.h"

detail::TLayerView TCustomDOdari::LayerView(Integer Layer) const {
  detail::TLayerView l;
  l.MapX = LayerMap(Layer, false);
  l.MapY = LayerMap(Layer, true);
  l.LowX = FScalePropsX[Layer]->RangeLow();
  l.HighX = FScalePropsX[Layer]->RangeHigh();
  l.LowY = FScalePropsY[Layer]->RangeLow();
  l.HighY = FScalePropsY[Layer]->RangeHigh();
  return l;
}

detail::TDisplayListView TCustomDOdari::DisplayListView() const {
  detail::TDisplayListView v;
  v.Items = std::span<const TrcChartItem>(FDataContainer.data(),
                                          static_cast<std::size_t>(std::max<Integer>(FNumChartItems, 0)));
  for (Integer L = 1; L <= MaxLayers; ++L) v.Layers[L] = LayerView(L);
  v.LayerVisible = FLayerVisib;
  v.ClassVisible = FItClassVisib;
  for (Integer n = 1; n <= MaxTextLabels; ++n) v.Labels[static_cast<std::size_t>(n - 1)] = FTextLabels[n].get();
  v.Area = DataArea();
  v.ControlWidth = Width();
  v.ControlHeight = Height();
  v.LineWidth = RcLineWid;
  v.ChartColor = RcChartCol;
  v.TextFontStyle = FTextFontStyle;
  v.TextBkStyle = FTextBkStyle;
  v.TextBkColor = FTextBkColor;
  v.AvoidDupMarks = FAvoidDupMarks;
  v.DupMarksMinD = FDupMarksMinD;
  return v;
}

void TCustomDOdari::FireRenderEvent(const TRenderEvent& Event, TCanvas* Canvas, Integer ox, Integer oy) {
  if (!Event) return;
  const TColor brush = Canvas->Brush()->Color();
  const TColor pen = Canvas->Pen()->Color();
  Event(this, Canvas, RcTRim - oy, RcLRim - ox);
  Canvas->Brush()->SetColor(brush);
  Canvas->Pen()->SetColor(pen);
}

void TCustomDOdari::RenderDisplayList(TCanvas* Canvas, Integer ox, Integer oy, bool BlkWhite, bool NoGrid) {
  if (Canvas == nullptr) return;
  FireRenderEvent(OnBefRenderData, Canvas, ox, oy);
  if (RcGridStyle != gsNone && !NoGrid) DrawGrid(Canvas, ox, oy);
  detail::RenderDisplayItems(DisplayListView(), Canvas, ox, oy, BlkWhite);
  FireRenderEvent(OnDataRendered, Canvas, ox, oy);
  detail::DrawDataAreaFrame(Canvas, ox, oy, DataArea(), FChartFrameCol);
}

void TCustomDOdari::RenderTextLabels(TCanvas* Canvas, Integer ox, Integer oy, Integer AnchorLayer) {
  detail::RenderDisplayLabels(DisplayListView(), Canvas, ox, oy, AnchorLayer);
}

void TCustomDOdari::RenderData(TBitmap* Bitmap, Integer Left, Integer Top, bool BlackWhite, bool SuppressGrid) {
  if (Bitmap != nullptr) RenderDisplayList(Bitmap->Canvas(), Left, Top, BlackWhite, SuppressGrid);
}
