#include "suite/foundation/krdbase/textlabel.h"

TCustomTextLabel::TCustomTextLabel() : FFont(std::make_unique<TFont>()) {}

TCustomTextLabel::~TCustomTextLabel() = default;

void TCustomTextLabel::Changed() {
  if (OnChange) OnChange(this);
}

namespace {
template <class T>
void Store(T& Field, T Value, TCustomTextLabel& Label) {
  Field = Value;
  Label.Changed();
}
}  // namespace

void TCustomTextLabel::SetPosX(double Value) { Store(FPosX, Value, *this); }
void TCustomTextLabel::SetPosY(double Value) { Store(FPosY, Value, *this); }
void TCustomTextLabel::SetLayer(Integer Value) {
  if (Value >= 1 && Value <= 16) Store(FLayer, Value, *this);
}
void TCustomTextLabel::SetAttachToData(TTxtLblAttachMode Value) { Store(FAttachDat, Value, *this); }
void TCustomTextLabel::SetColorBkg(TColor Value) { Store(FColorBkg, Value, *this); }
void TCustomTextLabel::SetColorBorder(TColor Value) { Store(FColorBrd, Value, *this); }
void TCustomTextLabel::SetColorShadow(TColor Value) { Store(FColorShadow, Value, *this); }
void TCustomTextLabel::SetShadowDx(Integer Value) { Store(FXShadow, Value, *this); }
void TCustomTextLabel::SetShadowDy(Integer Value) { Store(FYShadow, Value, *this); }
void TCustomTextLabel::SetTransparent(bool Value) { Store(FTransPar, Value, *this); }
void TCustomTextLabel::SetAlignment(TAlignment Value) { Store(FAlignment, Value, *this); }
void TCustomTextLabel::SetVerticalAlignment(TVerticalAlignment Value) { Store(FVertAlign, Value, *this); }
void TCustomTextLabel::SetMode(TTxtLblMode Value) { Store(FMode, Value, *this); }
void TCustomTextLabel::SetVisible(bool Value) { Store(FVisible, Value, *this); }

void TCustomTextLabel::SetFont(TFont* Value) {
  FFont->Assign(Value);
  Changed();
}

void TCustomTextLabel::SetCaption(const std::string& Value) {
  std::string s = Value;
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 && c != '\n') c = ' ';
  Store(FCaption, s, *this);
}

void TCustomTextLabel::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TCustomTextLabel*>(Source)) {
    FPosX = s->FPosX;
    FPosY = s->FPosY;
    FLayer = s->FLayer;
    FXShadow = s->FXShadow;
    FYShadow = s->FYShadow;
    FColorShadow = s->FColorShadow;
    FAlignment = s->FAlignment;
    FVertAlign = s->FVertAlign;
    FAttachDat = s->FAttachDat;
    FColorBkg = s->FColorBkg;
    FColorBrd = s->FColorBrd;
    FTransPar = s->FTransPar;
    FFont->Assign(s->FFont.get());
    FCaption = s->FCaption;
    FMode = s->FMode;
    FVisible = s->FVisible;
    OnChange = s->OnChange;
    return;
  }
  TPersistent::Assign(Source);
}

void TCustomTextLabel::AssignTo(TPersistent* Dest) {
  if (auto* d = dynamic_cast<TCustomTextLabel*>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}
