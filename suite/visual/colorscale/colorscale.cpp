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
  // The palette and the cross-hair go before the children: nothing may repaint while they are freed.
  ColorArray->OnChange = nullptr;
  FCrossHair->OnChange = nullptr;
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
    FScale->SetMarginTop(Height() - FMarginBottom);
    FScale->SetMarginLeft(FMarginLeft);
    FScale->SetMarginRight(FMarginRight);
  } else {
    FScale->SetScaleType(sctYL);
    FScale->SetMarginLeft(Width() - FMarginRight);
    FScale->SetMarginTop(FMarginTop);
    FScale->SetMarginBottom(FMarginBottom);
  }
}

template <class T>
void TColorScale::StoreIfChanged(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Repaint();
}

void TColorScale::SetCaption(const std::string& Value) { StoreIfChanged(FCaption, Value); }
void TColorScale::SetCaptionColor(TColor Value) { StoreIfChanged(FCaptColor, Value); }
void TColorScale::SetCaptionPosX(Integer Value) { StoreIfChanged(FCaptPosX, Value); }
void TColorScale::SetCaptionPosY(Integer Value) { StoreIfChanged(FCaptPosY, Value); }
void TColorScale::SetCaptionSize(Integer Value) { StoreIfChanged(FCaptSize, Value); }
void TColorScale::SetCaptionStyle(TFontStyles Value) { StoreIfChanged(FCaptStyle, Value); }
void TColorScale::SetColorSclBkgd(TColor Value) { StoreIfChanged(FColorSclBkgd, Value); }
void TColorScale::SetColorOfScale(TColor Value) { StoreIfChanged(FColorScale, Value); }
void TColorScale::SetFrameStyle(TFrameStyle Value) { StoreIfChanged(FFrameSt, Value); }
void TColorScale::SetExtendColors(bool Value) { StoreIfChanged(FExtendColors, Value); }
void TColorScale::SetFramedColorScale(bool Value) { StoreIfChanged(FFramedColors, Value); }

void TColorScale::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  FColBlackLine = 0;
  FColGrayLine = detail::SchemeShadowColor(Value);
  FColWhiteLine = detail::SchemeHighlightColor(Value);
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
  FColSclMin = FScale->RangeLow();
  FColSclMax = FScale->RangeHigh();
  Repaint();
}

void TColorScale::SetScaleRangeHigh(double Value) {
  FScale->SetRangeHigh(Value);
  FColSclMin = FScale->RangeLow();
  FColSclMax = FScale->RangeHigh();
  Repaint();
}

void TColorScale::SetColorLow(double Value) {
  FColorLow = Value;
  if (Value > FColorHigh) FColorHigh = Value;
  Repaint();
}

void TColorScale::SetColorHigh(double Value) {
  FColorHigh = Value;
  if (Value < FColorLow) FColorLow = Value;
  Repaint();
}

void TColorScale::SetMarginTop(Integer Value) {
  if (Value == FMarginTop) return;
  FMarginTop = std::min(Value, Height() - FMarginBottom - 1);
  if (!Horizontal()) FScale->SetMarginTop(FMarginTop);
  Repaint();
}

void TColorScale::SetMarginBottom(Integer Value) {
  if (Value == FMarginBottom) return;
  FMarginBottom = std::min(Value, Height() - FMarginTop - 1);
  if (Horizontal())
    FScale->SetMarginTop(Height() - FMarginBottom);
  else
    FScale->SetMarginBottom(FMarginBottom);
  Repaint();
}

void TColorScale::SetMarginLeft(Integer Value) {
  if (Value == FMarginLeft) return;
  FMarginLeft = std::min(Value, Width() - FMarginRight - 1);
  if (Horizontal()) FScale->SetMarginLeft(FMarginLeft);
  Repaint();
}

void TColorScale::SetMarginRight(Integer Value) {
  if (Value == FMarginRight) return;
  FMarginRight = std::min(Value, Width() - FMarginLeft - 1);
  if (Horizontal())
    FScale->SetMarginRight(FMarginRight);
  else
    FScale->SetMarginLeft(Width() - FMarginRight);
  Repaint();
}

void TColorScale::SetMinTicks(Integer Value) {
  if (Value == FScale->MinTicks()) return;
  FScale->SetMinTicks(std::clamp(Value, 2, 10));
  Repaint();
}

void TColorScale::SetOrientation(TColScaleOrientation Value) {
  if (Value == FColScaleOrient) return;
  FColScaleOrient = Value;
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
  FColSclMin = lowval;
  FScale->SetRangeLow(lowval);
  FColorLow = lowval;
  FColSclMax = highval;
  FScale->SetRangeHigh(highval);
  FColorHigh = highval;
  Repaint();
}

TColor TColorScale::ValueToColor(double v) const {
  const Integer n = ColorArray->Size();
  double f = FColorHigh == FColorLow ? n / 2.0 : n * (v - FColorLow) / (FColorHigh - FColorLow);
  f = std::clamp(f, 1.0, static_cast<double>(n));
  // A value that is no number takes the first entry.
  return ColorArray->GetColorElem(detail::RoundClampInt32(f));
}

double TColorScale::ColorToValue(TColor cl) const {
  double distance = 0;
  const Integer i = ColorArray->ColorToIndex(cl, distance);
  return FColorLow + static_cast<double>(i) / ColorArray->Size() * (FColorHigh - FColorLow);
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
  FFrameSt = other->FFrameSt;
  FColBlackLine = other->FColBlackLine;
  FColGrayLine = other->FColGrayLine;
  FColWhiteLine = other->FColWhiteLine;
  FColorScheme = other->FColorScheme;
  OnDataRendered = other->OnDataRendered;
  FCaption = other->FCaption;
  FCaptColor = other->FCaptColor;
  FCaptPosX = other->FCaptPosX;
  FCaptPosY = other->FCaptPosY;
  FCaptSize = other->FCaptSize;
  FCaptStyle = other->FCaptStyle;
  FColSclMin = other->FColSclMin;
  FColSclMax = other->FColSclMax;
  CopyCrossHair(other->FCrossHair.get());
  FExtendColors = other->FExtendColors;
  FMarginTop = other->FMarginTop;
  FMarginBottom = other->FMarginBottom;
  FMarginLeft = other->FMarginLeft;
  FMarginRight = other->FMarginRight;
  FMouseAction = other->FMouseAction;
  FZoomPanMode = other->FZoomPanMode;
  FFramedColors = other->FFramedColors;
  FColorLow = other->FColorLow;
  FColorHigh = other->FColorHigh;
  FColScaleOrient = other->FColScaleOrient;
  FColorSclBkgd = other->FColorSclBkgd;
  FColorScale = other->FColorScale;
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
