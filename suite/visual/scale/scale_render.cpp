#include "suite/visual/scale/scale_render.h"

#include <algorithm>

#include "platform/graphics/printer.h"
#include "suite/visual/scale/scale_labels.h"

void TScale::RenderVertScale(TCanvas* Canvas, Integer X) { detail::TScaleRenderer(*this, Canvas, X, false).Run(); }

void TScale::RenderHorizScale(TCanvas* Canvas, Integer Y) { detail::TScaleRenderer(*this, Canvas, Y, true).Run(); }

namespace detail {

TScaleRenderer::TScaleRenderer(TScale& Scale, TCanvas* Canvas, Integer AxisPos, bool Horizontal)
    : FScale(Scale), FCanvas(Canvas), FAxisPos(AxisPos), FHorizontal(Horizontal) {}

void TScaleRenderer::Run() {
  if (IsPrinterCanvas(FCanvas)) {
    TFont* f = FCanvas->Font();
    f->SetPixelsPerInch(96);
    f->SetSize(FScale.Font()->Size());
    f->SetPixelsPerInch(Printer()->PixelsPerInchY());
  }
  FCanvas->Brush()->SetStyle(FScale.FTransparent ? bsClear : bsSolid);
  FScale.FTickCount = 0;
  FScale.FScaleTickPos.clear();

  if (FScale.FLabelType == ftDateTime) {
    DateTimeScale();
  } else if (FScale.FLabelType != ftTime || !TimeScale()) {
    if (FScale.FAxLog)
      Logarithmic();
    else
      Linear();
  }
  if (!FScale.FUnitLabel.empty()) Caption();
}

void TScaleRenderer::Record(double Value) {
  if (FScale.FTickCount >= TScale::MaxRecordedTicks) return;
  FScale.FScaleTickPos.push_back(Value);
  ++FScale.FTickCount;
}

void TScaleRenderer::Tick(double Value, Integer Length) {
  const Integer p = Along(Value);
  if (FHorizontal) {
    FCanvas->MoveTo(p, FAxisPos);
    FCanvas->LineTo(p, FScale.FScaleType == sctXT ? FAxisPos + Length : FAxisPos - Length);
  } else {
    FCanvas->MoveTo(FAxisPos, p);
    FCanvas->LineTo(FScale.FScaleType == sctYR ? FAxisPos - Length : FAxisPos + Length, p);
  }
}

void TScaleRenderer::FireTickDrawn(double Value) {
  if (!FScale.OnScaleTickDrawn) return;
  const Integer p = Along(Value);
  if (FHorizontal)
    FScale.OnScaleTickDrawn(&FScale, FCanvas, FScale.FScaleType, Value, p, FAxisPos);
  else
    FScale.OnScaleTickDrawn(&FScale, FCanvas, FScale.FScaleType, Value, FAxisPos, p);
}

void TScaleRenderer::FireBeforeLabel(double Value, std::string& Text) {
  if (FScale.OnBeforeTickLabel) FScale.OnBeforeTickLabel(&FScale, FScale.FScaleType, Value, Text);
}

Integer TScaleRenderer::LabelLeft(Integer AlongPos, Integer TextWidth) const {
  if (FHorizontal) {
    Integer left = std::max(AlongPos - TextWidth / 2, 2);
    if (AlongPos + TextWidth / 2 >= FScale.Width() - 2) left = FScale.Width() - 2 * (TextWidth / 2) - 2;
    return left;
  }
  return FScale.FScaleType == sctYR ? FAxisPos - TextWidth - 8 : FAxisPos + 8;
}

Integer TScaleRenderer::Label(double Value, const std::string& Text, Integer Height) {
  const Integer p = Along(Value);
  const Integer w = FCanvas->TextWidth(Text);
  Integer top;
  if (FHorizontal) {
    const Integer h = FCanvas->TextHeight(Text);
    top = FScale.FScaleType == sctXT ? FAxisPos + 7 : FAxisPos - h - 7;
  } else {
    top = p - Height / 2;
  }
  FCanvas->TextOut(LabelLeft(p, w), top, Text);
  return top;
}

std::string TScaleRenderer::UserOrInscribed(const std::string& Text, Integer Number) const {
  if (FScale.FLabelType == ftUserText) return UserTickTextItem(FScale.FUserTicktext, Number);
  return ApplyInscription(Text, FScale.FScaleInscript);
}

void TScaleRenderer::Caption() {
  const std::string& text = FScale.FUnitLabel;
  const Integer w = FCanvas->TextWidth(text);
  Integer x, y;
  if (FHorizontal) {
    y = FAxisPos + FScale.FLblPosY;
    switch (FScale.FLblAnchor) {
      case uaSclCenter:
        x = FScale.FMarginLeft + FScale.FLblPosX + (FScale.Width() - FScale.FMarginLeft - FScale.FMarginRight) / 2;
        break;
      case uaSclBotRgt:
        x = FScale.FLblPosX + FScale.Width() - FScale.FMarginRight;
        break;
      default:
        x = FScale.FMarginLeft + FScale.FLblPosX;
        break;
    }
  } else {
    x = FAxisPos + FScale.FLblPosX;
    switch (FScale.FLblAnchor) {
      case uaSclCenter:
        y = FScale.FMarginTop + FScale.FLblPosY + (FScale.Height() - FScale.FMarginTop - FScale.FMarginBottom) / 2;
        break;
      case uaSclBotRgt:
        y = FScale.FLblPosY + FScale.Height() - FScale.FMarginBottom;
        break;
      default:
        y = FScale.FMarginTop + FScale.FLblPosY;
        break;
    }
  }
  if (FScale.FLblAlign == taRightJustify)
    x -= w;
  else if (FScale.FLblAlign == taCenter)
    x -= w / 2;
  FCanvas->TextOut(x, y, text);
}

}  // namespace detail
