#include "suite/foundation/krdbase/dtlabel.h"

namespace {
// Stores Value and fires when it differs from the stored one.
template <class T>
void SetIfChanged(T& Field, T Value, TDTLabel& Label) {
  if (Field == Value) return;
  Field = Value;
  Label.Changed();
}
}  // namespace

void TDTLabel::Changed() {
  if (OnChange) OnChange(this);
}

void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  FTimeFormat = Value;
  Changed();
}
void TDTLabel::SetDateOrder(TDateOrder Value) {
  FDateOrder = Value;
  Changed();
}
void TDTLabel::SetDateSeparator(char Value) { SetIfChanged(FDateSeparator, Value, *this); }
void TDTLabel::SetTimeSeparator(char Value) { SetIfChanged(FTimeSeparator, Value, *this); }
void TDTLabel::SetYearLength(TYearLength Value) { SetIfChanged(FYearLength, Value, *this); }
void TDTLabel::SetMonthName(bool Value) { SetIfChanged(FMonthName, Value, *this); }
void TDTLabel::SetDateForTime(TDateForTime Value) { SetIfChanged(FDateForTime, Value, *this); }

void TDTLabel::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TDTLabel*>(Source)) {
    FTimeFormat = s->FTimeFormat;
    FDateSeparator = s->FDateSeparator;
    FTimeSeparator = s->FTimeSeparator;
    FYearLength = s->FYearLength;
    FMonthName = s->FMonthName;
    FDateOrder = s->FDateOrder;
    FDateForTime = s->FDateForTime;
    OnChange = s->OnChange;
    return;
  }
  TPersistent::Assign(Source);
}

void TDTLabel::AssignTo(TPersistent* Dest) {
  if (auto* d = dynamic_cast<TDTLabel*>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}
