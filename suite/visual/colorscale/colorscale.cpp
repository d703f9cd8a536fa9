#include "suite/visual/colorscale/colorscale.h"

#include <algorithm>
#include <typeinfo>

#include "platform/runtime/rounding.h"
#include "suite/foundation/krdbase/drawing.h"

TColorScale::TColorScale(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(Left(), Top(), 300, 75);
  ColorArray = std::make_unique<TColorArray>(nullptr);
  ColorArray->OnChange = [this](TObject*) { Repaint(); };
  FGrafBmp = std::make_unique<TBitmap>();
  FCrossHair = std::make_unique<TCrossHair>();
  FCrossHair->SetPosX(0);
  FCrossHair->SetPosY(0);
  FCrossHair->SetColor(0x0000FF);
  FCrossHair->SetMode(chBoth);
  FCrossHair->SetLineType(psDot);
  FCrossHair->SetLineWid(1);
  FCrossHair->OnChange = [this](TObject*) { Repaint(); };

  FScale = new TScale(this);
  FScale->SetSuppressPaint(true);
  FScale->SetIsHelperComponent(true);
  FScale->UseForeignCanvas(FGrafBmp->Canvas(), 0, 0);
  FScale->SetName("ColorScale");
  FScale->SetBounds(0, 0, 300, 75);
  FScale->SetFrameStyle(fsNone);
  FScale->SetTransparent(true);
  FScale->SetScaleType(sctXT);
  FScale->SetRange(-10, 10);
  SyncHelperScale();
}

TColorScale::~TColorScale() {
  // A notice may remove itself or others: each is taken out of the list before it runs.
  while (!FFreeNotices.empty()) {
    std::function<void()> notice = std::move(FFreeNotices.back().second);
    FFreeNotices.pop_back();
    if (notice) notice();
  }
  // The palette and the cross-hair go before the children: nothing may repaint while they are freed.
  ColorArray->OnChange = nullptr;
  FCrossHair->OnChange = nullptr;
}

void TColorScale::AddFreeNotice(const void* Key, std::function<void()> Notice) {
  for (auto& entry : FFreeNotices) {
    if (entry.first == Key) {
      entry.second = std::move(Notice);
      return;
    }
  }
  FFreeNotices.emplace_back(Key, std::move(Notice));
}

void TColorScale::RemoveFreeNotice(const void* Key) {
  std::erase_if(FFreeNotices, [Key](const auto& entry) { return entry.first == Key; });
}

void TColorScale::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  SyncHelperScale();
}

void TColorScale::SyncHelperScale() {
  if (FScale == nullptr) return;
  FScale->SetBounds(0, 0, Width(), Height());
  if (Horizontal()) {
    FScale->SetScaleType(sctXT);
    FScale->SetMarginTop(Height() - FSettings.MarginBottom);
    FScale->SetMarginLeft(FSettings.MarginLeft);
    FScale->SetMarginRight(FSettings.MarginRight);
  } else {
    FScale->SetScaleType(sctYL);
    FScale->SetMarginLeft(Width() - FSettings.MarginRight);
    FScale->SetMarginTop(FSettings.MarginTop);
    FScale->SetMarginBottom(FSettings.MarginBottom);
  }
}

template <class T>
void TColorScale::StoreIfChanged(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Repaint();
}

void TColorScale::SetCaption(const std::string& Value) { StoreIfChanged(FSettings.Caption, Value); }
void TColorScale::SetCaptionColor(TColor Value) { StoreIfChanged(FSettings.CaptionColor, Value); }
void TColorScale::SetCaptionPosX(Integer Value) { StoreIfChanged(FSettings.CaptionPosX, Value); }
void TColorScale::SetCaptionPosY(Integer Value) { StoreIfChanged(FSettings.CaptionPosY, Value); }
void TColorScale::SetCaptionSize(Integer Value) { StoreIfChanged(FSettings.CaptionSize, Value); }
void TColorScale::SetCaptionStyle(TFontStyles Value) { StoreIfChanged(FSettings.CaptionStyle, Value); }
void TColorScale::SetColorSclBkgd(TColor Value) { StoreIfChanged(FSettings.ColorSclBkgd, Value); }
void TColorScale::SetColorOfScale(TColor Value) { StoreIfChanged(FSettings.ColorOfScale, Value); }
void TColorScale::SetFrameStyle(TFrameStyle Value) { StoreIfChanged(FSettings.FrameStyle, Value); }
void TColorScale::SetExtendColors(bool Value) { StoreIfChanged(FSettings.ExtendColors, Value); }
void TColorScale::SetFramedColorScale(bool Value) { StoreIfChanged(FSettings.FramedColorScale, Value); }

void TColorScale::SetColorScheme(TColorScheme Value) {
  if (Value == FSettings.ColorScheme) return;
  FSettings.ColorScheme = Value;
  FSettings.ColBlackLine = 0;
  FSettings.ColGrayLine = detail::SchemeShadowColor(Value);
  FSettings.ColWhiteLine = detail::SchemeHighlightColor(Value);
  Repaint();
}

void TColorScale::CopyCrossHair(TCrossHair* Value) {
  // The own cross-hair stays bound to this control whatever the source is bound to.
  TNotifyEvent binding = FCrossHair->OnChange;
  FCrossHair->Assign(Value);
  FCrossHair->OnChange = std::move(binding);
}

void TColorScale::SetCrossHair(TCrossHair* Value) {
  CopyCrossHair(Value);
  Repaint();
}

// The scale range mirrors the axis's range, which may move the other end to keep the two apart.
void TColorScale::SetScaleRangeLow(double Value) {
  FScale->SetRangeLow(Value);
  FSettings.ScaleRangeLow = FScale->RangeLow();
  FSettings.ScaleRangeHigh = FScale->RangeHigh();
  Repaint();
}

void TColorScale::SetScaleRangeHigh(double Value) {
  FScale->SetRangeHigh(Value);
  FSettings.ScaleRangeLow = FScale->RangeLow();
  FSettings.ScaleRangeHigh = FScale->RangeHigh();
  Repaint();
}

void TColorScale::SetColorLow(double Value) {
  FSettings.ColorLow = Value;
  if (Value > FSettings.ColorHigh) FSettings.ColorHigh = Value;
  Repaint();
}

void TColorScale::SetColorHigh(double Value) {
  FSettings.ColorHigh = Value;
  if (Value < FSettings.ColorLow) FSettings.ColorLow = Value;
  Repaint();
}

void TColorScale::SetMarginTop(Integer Value) {
  if (Value == FSettings.MarginTop) return;
  FSettings.MarginTop = std::min(Value, Height() - FSettings.MarginBottom - 1);
  if (!Horizontal()) FScale->SetMarginTop(FSettings.MarginTop);
  Repaint();
}

void TColorScale::SetMarginBottom(Integer Value) {
  if (Value == FSettings.MarginBottom) return;
  FSettings.MarginBottom = std::min(Value, Height() - FSettings.MarginTop - 1);
  if (Horizontal())
    FScale->SetMarginTop(Height() - FSettings.MarginBottom);
  else
    FScale->SetMarginBottom(FSettings.MarginBottom);
  Repaint();
}

void TColorScale::SetMarginLeft(Integer Value) {
  if (Value == FSettings.MarginLeft) return;
  FSettings.MarginLeft = std::min(Value, Width() - FSettings.MarginRight - 1);
  if (Horizontal()) FScale->SetMarginLeft(FSettings.MarginLeft);
  Repaint();
}

void TColorScale::SetMarginRight(Integer Value) {
  if (Value == FSettings.MarginRight) return;
  FSettings.MarginRight = std::min(Value, Width() - FSettings.MarginLeft - 1);
  if (Horizontal())
    FScale->SetMarginRight(FSettings.MarginRight);
  else
    FScale->SetMarginLeft(Width() - FSettings.MarginRight);
  Repaint();
}

void TColorScale::SetMinTicks(Integer Value) {
  if (Value == FScale->MinTicks()) return;
  FScale->SetMinTicks(std::clamp(Value, 2, 10));
  Repaint();
}

void TColorScale::SetOrientation(TColScaleOrientation Value) {
  if (Value == FSettings.Orientation) return;
  FSettings.Orientation = Value;
  SyncHelperScale();
  Repaint();
}

void TColorScale::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint) return;
  FSuppressPaint = Value;
  if (!Value) Repaint();
}

void TColorScale::SetScaleRange(double lowval, double highval) {
  if (lowval == highval) {
    lowval -= 1;
    highval += 1;
  }
  FSettings.ScaleRangeLow = lowval;
  FScale->SetRangeLow(lowval);
  FSettings.ColorLow = lowval;
  FSettings.ScaleRangeHigh = highval;
  FScale->SetRangeHigh(highval);
  FSettings.ColorHigh = highval;
  Repaint();
}

TColor TColorScale::ValueToColor(double v) const {
  const Integer n = ColorArray->Size();
  double f = FSettings.ColorHigh == FSettings.ColorLow ? n / 2.0 : n * (v - FSettings.ColorLow) / (FSettings.ColorHigh - FSettings.ColorLow);
  f = std::clamp(f, 1.0, static_cast<double>(n));
  // A value that is no number takes the first entry.
  return ColorArray->GetColorElem(detail::RoundClampInt32(f));
}

double TColorScale::ColorToValue(TColor cl) const {
  double distance = 0;
  const Integer i = ColorArray->ColorToIndex(cl, distance);
  return FSettings.ColorLow + static_cast<double>(i) / ColorArray->Size() * (FSettings.ColorHigh - FSettings.ColorLow);
}

void TColorScale::CopyToBitMap(TBitmap* ABitmap, Integer PosX, Integer PosY) const {
  if (ABitmap == nullptr) return;
  if (PosX < 0 || PosY < 0) {
    ABitmap->SetSize(FGrafBmp->Width(), FGrafBmp->Height());
    PosX = 0;
    PosY = 0;
  }
  ABitmap->Canvas()->Draw(PosX, PosY, FGrafBmp.get());
}

void TColorScale::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TColorScale*>(Source);
  if (other == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  // The palette and the cross-hair stay bound to this control; the helper keeps its own foreign canvas.
  FSettings = other->FSettings;
  FZoomPanMode = other->FZoomPanMode;
  CopyCrossHair(other->FCrossHair.get());
  OnDataRendered = other->OnDataRendered;
  OnMouseMoveInScale = other->OnMouseMoveInScale;
  OnCrossHairMove = other->OnCrossHairMove;
  OnZoomPan = other->OnZoomPan;
  FScale->Assign(other->FScale);
  ColorArray->Assign(other->ColorArray.get());
  Repaint();
}

void TColorScale::AssignTo(TPersistent* Dest) {
  // Only into a colour scale of whose class this one is an instance.
  auto* dest = dynamic_cast<TColorScale*>(Dest);
  if (dest != nullptr && (typeid(*dest) == typeid(TColorScale) || typeid(*dest) == typeid(*this))) {
    dest->Assign(this);
    return;
  }
  TCustomControl::AssignTo(Dest);
}
