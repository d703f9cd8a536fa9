// The writers of the chart's caption, colours and shadow looks (its plain settings, chart_settings.h).

#include "suite/visual/dodari/dodari.h"

void TCustomDOdari::SetCaption(const std::string& Value) {
  FChartCaption = Value;
  RepaintRule();
}

// The caption, colour and shadow writers store without comparing and follow the repaint rule.
void TCustomDOdari::SetCaptPosX(Integer Value) {
  FCaptPosX = Value;
  RepaintRule();
}
void TCustomDOdari::SetCaptPosY(Integer Value) {
  FCaptPosY = Value;
  RepaintRule();
}
void TCustomDOdari::SetCaptAlignment(TAlignment Value) {
  FCaptAlignment = Value;
  RepaintRule();
}
void TCustomDOdari::SetCaptAnchorX(TCaptionAnchorHoriz Value) {
  FCaptAnchorX = Value;
  RepaintRule();
}
void TCustomDOdari::SetCaptAnchorY(TCaptionAnchorVert Value) {
  FCaptAnchorY = Value;
  RepaintRule();
}
void TCustomDOdari::SetChartColor(TColor Value) {
  RcChartCol = Value;
  RenderedDataChanged();
  RepaintRule();
}
void TCustomDOdari::SetChartFrameColor(TColor Value) {
  FChartFrameCol = Value;
  RenderedDataChanged();
  RepaintRule();
}
void TCustomDOdari::SetWindColor(TColor Value) {
  RcWindCol = Value;
  RepaintRule();
}
void TCustomDOdari::SetShadowStyle(TShadowStyle Value) {
  RcShadowStyle = Value;
  RepaintRule();
}
void TCustomDOdari::SetShadowColor(TColor Value) {
  FShadowColor = Value;
  RepaintRule();
}
void TCustomDOdari::SetShadowBakColor(TColor Value) {
  RcShadowBakCol = Value;
  RepaintRule();
}
