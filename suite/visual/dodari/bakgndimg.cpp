#include "suite/visual/dodari/bakgndimg.h"

#include "suite/foundation/filesys/paths.h"

namespace {
std::string FileNamePart(const std::string& Name) { return Name.substr(detail::FileNameStart(Name)); }
}  // namespace

TBakGndImg::TBakGndImg(TObject*) {}

void TBakGndImg::Changed() {
  if (OnChange) OnChange(this);
}

template <class T>
void TBakGndImg::Store(T& Field, T Value) {
  Field = Value;
  Changed();
}

void TBakGndImg::SetName(const std::string& Value) { Store(FName, FIncldPath ? Value : FileNamePart(Value)); }

void TBakGndImg::SetIncludePath(bool Value) {
  FIncldPath = Value;
  if (!Value) FName = FileNamePart(FName);
  Changed();
}

void TBakGndImg::SetFillMode(TBkgFill Value) { Store(FFillMode, Value); }
void TBakGndImg::SetAreaMode(TBGAreaMode Value) { Store(FBGAreaMode, Value); }
void TBakGndImg::SetAreaColor(TColor Value) { Store(FBGAreaColor, Value); }
void TBakGndImg::SetAreaLeft(double Value) { Store(FBGAreaLeft, Value); }
void TBakGndImg::SetAreaRight(double Value) { Store(FBGAreaRight, Value); }
void TBakGndImg::SetAreaTop(double Value) { Store(FBGAreaTop, Value); }
void TBakGndImg::SetAreaBottom(double Value) { Store(FBGAreaBottom, Value); }

void TBakGndImg::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TBakGndImg*>(Source);
  if (s == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FName = s->FName;
  OnChange = s->OnChange;
  FIncldPath = s->FIncldPath;
  FFillMode = s->FFillMode;
  FBGAreaMode = s->FBGAreaMode;
  FBGAreaColor = s->FBGAreaColor;
  FBGAreaLeft = s->FBGAreaLeft;
  FBGAreaRight = s->FBGAreaRight;
  FBGAreaTop = s->FBGAreaTop;
  FBGAreaBottom = s->FBGAreaBottom;
}

void TBakGndImg::AssignTo(TPersistent* Dest) {
  if (auto* d = dynamic_cast<TBakGndImg*>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}
