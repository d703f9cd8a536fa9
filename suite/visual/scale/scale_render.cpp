#include "suite/visual/scale/scale_render.h"

#include <algorithm>

#include "platform/graphics/printer.h"

namespace detail {

TScaleRenderer::TScaleRenderer(TScale& Scale, TCanvas* Canvas, Integer AxisPos)
    : FScale(Scale),
      FSettings(Scale.Settings()),
      FCanvas(Canvas),
      FAxisPos(AxisPos),
      FHorizontal(Scale.Settings().Horizontal()) {}

void TScaleRenderer::Run(const TScaleTickList& List) {
  if (IsPrinterCanvas(FCanvas)) {
    TFont* f = FCanvas->Font();
    f->SetPixelsPerInch(96);
    f->SetSize(FScale.Font()->Size());
    f->SetPixelsPerInch(Printer()->PixelsPerInchY());
  }
  FCanvas->Brush()->SetStyle(FSettings.Transparent ? bsClear : bsSolid);
  if (!List.Message.empty()) Message(List);
  for (const TScaleTick& t : List.Ticks) Draw(t, List.EventAfterLabel, List.DateLabels);
  if (!FSettings.Caption.empty()) Caption();
}

void TScaleRenderer::Draw(const TScaleTick& Tick, bool EventAfterLabel, bool DateLabels) {
  const Integer p = Tick.Pos;
  if (Tick.Kind == tkUnmarked) {
    // Visited without a mark: the pen moves there and the event fires.
    if (FHorizontal) FCanvas->MoveTo(p, FAxisPos);
    FireTickDrawn(Tick.Value, p);
    return;
  }
  const Integer length = Tick.Kind == tkShort ? 4 : MajorLength();
  if (FHorizontal) {
    FCanvas->MoveTo(p, FAxisPos);
    FCanvas->LineTo(p, FSettings.ScaleType == sctXT ? FAxisPos + length : FAxisPos - length);
  } else {
    FCanvas->MoveTo(FAxisPos, p);
    FCanvas->LineTo(FSettings.ScaleType == sctYR ? FAxisPos - length : FAxisPos + length, p);
  }
  if (!Tick.Labelled) {
    FireTickDrawn(Tick.Value, p);
    return;
  }
  if (!EventAfterLabel) FireTickDrawn(Tick.Value, p);
  std::string text = Tick.Label;
  if (FScale.OnBeforeTickLabel) FScale.OnBeforeTickLabel(&FScale, FSettings.ScaleType, Tick.LabelValue, text);
  const Integer top = Label(Tick.LabelPos, text, DateLabels ? FCanvas->TextHeight(text) : FCanvas->TextHeight("0"));
  if (Tick.HasDateLine) DateLine(Tick, top);
  if (EventAfterLabel) FireTickDrawn(Tick.LabelValue, Tick.LabelPos);
}

void TScaleRenderer::FireTickDrawn(double Value, Integer Pos) {
  if (!FScale.OnScaleTickDrawn) return;
  if (FHorizontal)
    FScale.OnScaleTickDrawn(&FScale, FCanvas, FSettings.ScaleType, Value, Pos, FAxisPos);
  else
    FScale.OnScaleTickDrawn(&FScale, FCanvas, FSettings.ScaleType, Value, FAxisPos, Pos);
}

Integer TScaleRenderer::LabelLeft(Integer AlongPos, Integer TextWidth) const {
  if (FHorizontal) {
    Integer left = std::max(AlongPos - TextWidth / 2, 2);
    if (AlongPos + TextWidth / 2 >= FScale.Width() - 2) left = FScale.Width() - 2 * (TextWidth / 2) - 2;
    return left;
  }
  return FSettings.ScaleType == sctYR ? FAxisPos - TextWidth - 8 : FAxisPos + 8;
}

Integer TScaleRenderer::Label(Integer Pos, const std::string& Text, Integer Height) {
  const Integer w = FCanvas->TextWidth(Text);
  Integer top;
  if (FHorizontal) {
    const Integer h = FCanvas->TextHeight(Text);
    top = FSettings.ScaleType == sctXT ? FAxisPos + 7 : FAxisPos - h - 7;
  } else {
    top = Pos - Height / 2;
  }
  FCanvas->TextOut(LabelLeft(Pos, w), top, Text);
  return top;
}

void TScaleRenderer::DateLine(const TScaleTick& Tick, Integer LabelTop) {
  std::string text = Tick.DateLine;
  if (FScale.OnBeforeTickLabel) FScale.OnBeforeTickLabel(&FScale, FSettings.ScaleType, Tick.Value, text);
  const Integer w = FCanvas->TextWidth(text);
  const Integer h = FCanvas->TextHeight(text);
  const Integer left = LabelLeft(Tick.Pos, w);
  Integer top;
  if (FHorizontal)
    top = FSettings.ScaleType == sctXT ? LabelTop + h : LabelTop - h;
  else
    top = Tick.Pos - 3 * (h / 2);
  FCanvas->TextOut(left, top, text);
}

void TScaleRenderer::Message(const TScaleTickList& List) {
  const Integer p = List.MessagePos;
  if (FHorizontal) {
    const Integer w = FCanvas->TextWidth(List.Message.front());
    FCanvas->TextOut(p - w / 2, FAxisPos + 7, List.Message.front());
    return;
  }
  const Integer h = FCanvas->TextHeight("T");
  for (std::size_t i = 0; i < List.Message.size(); ++i) {
    const std::string& line = List.Message[i];
    const Integer w = FCanvas->TextWidth(line);
    const Integer left = FSettings.ScaleType == sctYR ? FAxisPos - 2 - w : FAxisPos + 2;
    FCanvas->TextOut(left, p + (static_cast<Integer>(i) - 1) * h, line);
  }
}

void TScaleRenderer::Caption() {
  const TScaleSettings& s = FSettings;
  const std::string& text = s.Caption;
  const Integer w = FCanvas->TextWidth(text);
  Integer x, y;
  if (FHorizontal) {
    y = FAxisPos + s.CaptionPosY;
    switch (s.CaptionAnchor) {
      case uaSclCenter:
        x = s.MarginLeft + s.CaptionPosX + (FScale.Width() - s.MarginLeft - s.MarginRight) / 2;
        break;
      case uaSclBotRgt:
        x = s.CaptionPosX + FScale.Width() - s.MarginRight;
        break;
      default:
        x = s.MarginLeft + s.CaptionPosX;
        break;
    }
  } else {
    x = FAxisPos + s.CaptionPosX;
    switch (s.CaptionAnchor) {
      case uaSclCenter:
        y = s.MarginTop + s.CaptionPosY + (FScale.Height() - s.MarginTop - s.MarginBottom) / 2;
        break;
      case uaSclBotRgt:
        y = s.CaptionPosY + FScale.Height() - s.MarginBottom;
        break;
      default:
        y = s.MarginTop + s.CaptionPosY;
        break;
    }
  }
  if (s.CaptionAlignment == taRightJustify)
    x -= w;
  else if (s.CaptionAlignment == taCenter)
    x -= w / 2;
  FCanvas->TextOut(x, y, text);
}

}  // namespace detail
