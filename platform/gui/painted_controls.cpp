#include "platform/gui/stdctrls.h"

#include "platform/graphics/drawing_helpers.h"
#include "platform/gui/control_registration.h"
#include "platform/runtime/rtti.h"

namespace {

void FillFace(TControl& Control, TCanvas* C) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Control.Color());
  C->FillRect(Control.ClientRect());
}

void DrawCentredText(TControl& Control, TCanvas* C, const std::string& Text, Integer X, Integer Width) {
  if (Text.empty()) return;
  C->SetFont(Control.Font());
  if (!Control.Enabled()) C->Font()->SetColor(clGrayText);
  C->Brush()->SetStyle(bsClear);
  const TPoint ext = C->TextExtent(Text);
  C->TextOut(X + (Width - ext.X) / 2, (Control.Height() - ext.Y) / 2, Text);
}

using detail::RegisterCaptioned;

const bool paintedControlsClassesRegistered =
    RegisterCaptioned<TPanel>("TPanel") && RegisterCaptioned<TLabel>("TLabel") &&
    RegisterCaptioned<TSpeedButton>("TSpeedButton") && RegisterClass<TImage, TControl>("TImage").Registered();

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetBevelOuter(TPanelBevel Value) {
  FBevelOuter = Value;
  Invalidate();
}

void TPanel::Paint() {
  TCanvas* c = Canvas();
  FillFace(*this, c);
  if (FBevelOuter == bvRaised) DrawRim(c, ClientRect(), clBtnHighlight, clBtnShadow);
  if (FBevelOuter == bvLowered) DrawRim(c, ClientRect(), clBtnShadow, clBtnHighlight);
  DrawCentredText(*this, c, Caption(), 0, Width());
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustSize();
}
void TLabel::SetWordWrap(bool Value) {
  FWordWrap = Value;
  AdjustSize();
  Invalidate();
}
void TLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}
void TLabel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  TCanvas measure;
  measure.SetFont(Font());
  const std::string text = Caption().empty() ? std::string(" ") : Caption();
  if (FWordWrap) {
    SetBounds(Left(), Top(), Width(), measure.TextExtentWrapped(text, Width()).Y);
    return;
  }
  const TPoint ext = measure.TextExtent(text);
  SetBounds(Left(), Top(), ext.X, ext.Y);
}

void TLabel::Paint() {
  TCanvas* c = Canvas();
  if (!FTransparent) FillFace(*this, c);
  c->SetFont(Font());
  c->Brush()->SetStyle(bsClear);
  if (FWordWrap) {
    c->TextRectWrapped(ClientRect(), Caption());
    return;
  }
  const Integer w = c->TextWidth(Caption());
  const Integer x = FAlignment == taLeftJustify ? 0 : FAlignment == taRightJustify ? Width() - w : (Width() - w) / 2;
  c->TextOut(x, 0, Caption());
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 23, 22);
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    FPressed = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    FPressed = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::Paint() {
  TCanvas* c = Canvas();
  FillFace(*this, c);
  if (FPressed)
    DrawRim(c, ClientRect(), clBtnShadow, clBtnHighlight);
  else if (!FFlat)
    DrawRim(c, ClientRect(), clBtnHighlight, clBtnShadow);
  Integer textLeft = 0;
  if (!FGlyph->Empty()) {
    const Integer gap = Caption().empty() ? 0 : 4;
    const Integer total = FGlyph->Width() + gap + (Caption().empty() ? 0 : c->TextWidth(Caption()));
    const Integer x = (Width() - total) / 2 + (FPressed ? 1 : 0);
    c->Draw(x, (Height() - FGlyph->Height()) / 2 + (FPressed ? 1 : 0), FGlyph.get());
    textLeft = x + FGlyph->Width() + gap;
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    if (!Caption().empty()) c->TextOut(textLeft, (Height() - c->TextHeight(Caption())) / 2, Caption());
  } else {
    DrawCentredText(*this, c, Caption(), 0, Width());
  }
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 105, 105);
  FPicture->OnChange = [this](TObject*) { Invalidate(); };
  FPicture->Canvas()->OnChange = [this](TObject*) { Invalidate(); };
}

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}
void TImage::SetCenter(bool Value) {
  FCenter = Value;
  Invalidate();
}

void TImage::Paint() {
  TCanvas* c = Canvas();
  if (FPicture->Empty()) return;
  if (FStretch)
    c->StretchDraw(ClientRect(), FPicture.get());
  else if (FCenter)
    c->Draw((Width() - FPicture->Width()) / 2, (Height() - FPicture->Height()) / 2, FPicture.get());
  else
    c->Draw(0, 0, FPicture.get());
}
