#pragma once
// TDTLabel: the date and time format of an axis scale's tick labels. TimeFormat and DateOrder fire OnChange
// on every assignment; the other settings store and fire only when the value changes. A new object has every
// setting zero: tfHHMMSS, separators the character 0, ylNone, month names off, doMMDDYY, dtNone.

#include "platform/runtime/classes.h"
#include "suite/foundation/krdbase/enums.h"

class TDTLabel : public TPersistent {
public:
  TTimeFormat TimeFormat() const noexcept { return FTimeFormat; }
  void SetTimeFormat(TTimeFormat Value);
  // The character between day, month and year.
  char DateSeparator() const noexcept { return FDateSeparator; }
  void SetDateSeparator(char Value);
  // The character between hours, minutes and seconds.
  char TimeSeparator() const noexcept { return FTimeSeparator; }
  void SetTimeSeparator(char Value);
  TYearLength YearLength() const noexcept { return FYearLength; }
  void SetYearLength(TYearLength Value);
  // The month written as a name rather than a number.
  bool MonthName() const noexcept { return FMonthName; }
  void SetMonthName(bool Value);
  TDateOrder DateOrder() const noexcept { return FDateOrder; }
  void SetDateOrder(TDateOrder Value);
  // When a time label also shows the date.
  TDateForTime DateForTime() const noexcept { return FDateForTime; }
  void SetDateForTime(TDateForTime Value);

  TNotifyEvent OnChange;
  void Changed();

  // From another date format: the seven settings and the OnChange handler, without firing it.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  TTimeFormat FTimeFormat = tfHHMMSS;
  char FDateSeparator = 0;
  char FTimeSeparator = 0;
  TYearLength FYearLength = ylNone;
  bool FMonthName = false;
  TDateOrder FDateOrder = doMMDDYY;
  TDateForTime FDateForTime = dtNone;
};
