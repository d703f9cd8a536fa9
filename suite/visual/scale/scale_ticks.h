#pragma once
// The ticks of an axis scale, free of any canvas: for the linear, logarithmic, time (seconds) and date/time (day
// number) scales, the list of ticks in drawing order with their values, kinds, pixels along the axis and label
// texts, and the message a date/time scale shows instead of ticks when its range is invalid or too small.
//
// The texts are those before OnBeforeTickLabel. Pixels come from the given transform, so a list made with a
// scale's own transform shows where that scale draws.

#include <cstdint>
#include <string>
#include <vector>

#include "suite/foundation/krdbase/dtlabel.h"
#include "suite/visual/scale/scale_settings.h"
#include "suite/visual/scale/scale_transform.h"

// Short ticks are 4 pixels long, long ones 6 on a vertical and 7 on a horizontal scale. An unmarked tick is
// only visited: nothing is drawn or recorded, but OnScaleTickDrawn fires (the unlabelled logarithmic ticks of a
// horizontal scale without short ticks).
enum TScaleTickKind : std::uint8_t { tkShort, tkLong, tkUnmarked };

struct TScaleTick {
  double Value = 0;
  Integer Pos = 0;  // the pixel along the axis
  TScaleTickKind Kind = tkShort;
  // Kept in the scale's tick record (NumTicks, GetTickPos).
  bool Recorded = false;
  bool Labelled = false;
  std::string Label;
  // The value and pixel the label stands for: a linear label's value is 0 when the tick is a rounding error
  // away from it.
  double LabelValue = 0;
  Integer LabelPos = 0;
  // A date/time scale's date beside a time-of-day label.
  bool HasDateLine = false;
  std::string DateLine;
};

struct TScaleTickList {
  std::vector<TScaleTick> Ticks;
  // OnScaleTickDrawn of a labelled tick fires after its label (with the label's value) rather than after the
  // tick itself.
  bool EventAfterLabel = false;
  // Date and time-of-day labels: a vertical label is centred by its own height rather than by that of "0".
  bool DateLabels = false;
  // Instead of ticks: the lines of a date/time scale's message (one line on a horizontal scale).
  std::vector<std::string> Message;
  Integer MessagePos = 0;  // the pixel of the middle of the range
};

// At most this many ticks are visited by a single loop, for ranges whose tick finder gives no useful step
// (MinTicks 0 over a wide range, values that are not finite).
constexpr Integer MaxScaleTickLoop = 10000;

// The ticks of a scale with these settings, date/time format and transform.
TScaleTickList ScaleTicks(const TScaleSettings& Settings, const TDTLabel& DateFormat,
                          const TAxisMap& Transform);

namespace detail {

// The steps shared by the tick kinds: one list under construction.
class TScaleTickBuilder {
public:
  TScaleTickBuilder(const TScaleSettings& Settings, const TDTLabel& DateFormat, const TAxisMap& Transform);
  TScaleTickList Build();

  // Tick kinds.
  void Linear();
  void Logarithmic();
  bool TimeScale();
  void DateTimeScale();

private:
  void LogTick(double Value, Integer K, bool Labelled, double Decade, Integer Places, Integer& LabelCount);
  void TimeOfDayTicks(Integer Mode, double Days);
  void DayTicks(double Days);
  void MonthTicks();
  void YearTicks();
  void DateLine(TScaleTick& Tick);
  // Of linear labels that all read the same, only the middle one stays.
  void LabelOnceWhenAllAlike();
  // The label text of a linear major tick; Value becomes 0 when it is a rounding error away from it.
  std::string LinearLabel(double& Value, Integer Places, Integer Number) const;
  std::string UserOrInscribed(const std::string& Text, Integer Number) const;
  TScaleTick& Add(double Value, TScaleTickKind Kind, bool Recorded);
  void SetLabel(TScaleTick& Tick, std::string Text, double LabelValue);
  bool Horizontal() const noexcept { return FSettings.Horizontal(); }

  const TScaleSettings& FSettings;
  const TDTLabel& FDateFormat;
  const TAxisMap& FTransform;
  TScaleTickList FList;
  // Day of the month of the last date line of a time-of-day scale, 0 before the first.
  Word FLastDateLineDay = 0;
  bool FDateLineDrawn = false;
};

}  // namespace detail
