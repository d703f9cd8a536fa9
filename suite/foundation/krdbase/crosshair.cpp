#include "suite/foundation/krdbase/crosshair.h"

#include <algorithm>

void TCrossHair::Changed() {
  if (OnChange) OnChange(this);
}

void TCrossHair::SetPosX(double Value) {
  FPosX = Value;
  Changed();
}
void TCrossHair::SetPosY(double Value) {
  FPosY = Value;
  Changed();
}
void TCrossHair::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}
void TCrossHair::SetLayer(Integer Value) {
  FLayer = std::clamp(Value, 1, 16);
  Changed();
}
void TCrossHair::SetMode(TCrossHMode Value) {
  FMode = Value;
  Changed();
}
void TCrossHair::SetLineType(TPenStyle Value) {
  FLineType = Value;
  Changed();
}
void TCrossHair::SetLineWid(Integer Value) {
  FLineWid = Value;
  Changed();
}

void TCrossHair::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TCrossHair*>(Source)) {
    FPosX = s->FPosX;
    FPosY = s->FPosY;
    FColor = s->FColor;
    FMode = s->FMode;
    FLineType = s->FLineType;
    FLineWid = s->FLineWid;
    FLayer = s->FLayer;
    OnChange = s->OnChange;
    return;
  }
  TPersistent::Assign(Source);
}

void TCrossHair::AssignTo(TPersistent* Dest) {
  if (auto* d = dynamic_cast<TCrossHair*>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}
