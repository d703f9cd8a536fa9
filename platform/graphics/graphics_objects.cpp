#include "platform/graphics/graphics_objects.h"

#include <cmath>

#include "platform/runtime/rtti.h"

namespace {
const bool registered =
    RegisterClass<TFont, TPersistent>("TFont").String("Name", &TFont::Name, &TFont::SetName).Registered();
}  // namespace

namespace {
// a * b / c rounded to the nearest integer, halves away from zero.
Integer MulDiv(Integer a, Integer b, Integer c) {
  if (c == 0) return -1;
  return static_cast<Integer>(std::lround(static_cast<double>(a) * b / c));
}
}  // namespace

void TPen::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}
void TPen::SetWidth(Integer Value) {
  FWidth = Value < 1 ? 1 : Value;
  Changed();
}
void TPen::SetStyle(TPenStyle Value) {
  FStyle = Value;
  Changed();
}
void TPen::SetMode(TPenMode Value) {
  FMode = Value;
  Changed();
}
void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle Value) {
  FStyle = Value;
  Changed();
}
void TBrush::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBrush*>(Source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TFont::SetName(const std::string& Value) {
  if (!Value.empty()) FName = Value;
  Changed();
}
void TFont::SetHeight(Integer Value) {
  FHeight = Value;
  Changed();
}
Integer TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }
void TFont::SetSize(Integer Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }
void TFont::SetPixelsPerInch(Integer Value) {
  if (Value > 0) FPixelsPerInch = Value;
}
void TFont::SetStyle(TFontStyles Value) {
  FStyle = Value;
  Changed();
}
void TFont::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}
void TFont::SetOrientation(Integer Value) {
  FOrientation = Value;
  Changed();
}
void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    FName = f->FName;
    // Between resolutions the point size is kept, not the pixel height.
    FHeight = f->FPixelsPerInch == FPixelsPerInch ? f->FHeight : -MulDiv(f->Size(), FPixelsPerInch, 72);
    FStyle = f->FStyle;
    FColor = f->FColor;
    FOrientation = f->FOrientation;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}
