#pragma once
// One rendering of a TScale onto a canvas: the tick kinds (linear, logarithmic, time, date/time), the tick
// record, the tick and label geometry and the events. Made by TScale::Paint for one call and then dropped.
//
// Geometry: the axis line lies at AxisPos across the axis (x of a vertical, y of a horizontal scale); positions
// along the axis are the scale's own pixels. Vertical ticks run right (sctYL) or left (sctYR) from the axis,
// horizontal ones up (sctXB) or down (sctXT). Minor ticks are 4 pixels long, major ones 6 (vertical) or 7
// (horizontal).

#include <string>

#include "suite/visual/scale/scale.h"

namespace detail {

class TScaleRenderer {
public:
  TScaleRenderer(TScale& Scale, TCanvas* Canvas, Integer AxisPos, bool Horizontal);
  void Run();

private:
  // Tick kinds.
  void Linear();
  void Logarithmic();
  void LogTick(double Value, Integer K, bool Labelled, double Decade, Integer Places, Integer& LabelCount);
  bool TimeScale();
  void DateTimeScale();
  void DateTimeMessage(const char* const* Lines, int Count, const char* OneLine);
  void TimeOfDayTicks(Integer Mode, double Days);
  void DayTicks(double Days);
  void MonthTicks();
  void YearTicks();
  // The date beside a time-of-day label whose top is LabelTop, when the format asks for one there.
  void DateLine(double Value, Integer LabelTop);
  void Caption();

  // Shared steps.
  void Record(double Value);
  void Tick(double Value, Integer Length);
  void FireTickDrawn(double Value);
  void FireBeforeLabel(double Value, std::string& Text);
  // Draws Text at the tick of Value. Height is the text height that places a vertical label (the height of
  // "0" for number and time labels); horizontal labels take their own height. Returns the label's top.
  Integer Label(double Value, const std::string& Text, Integer Height);
  Integer LabelLeft(Integer Along, Integer TextWidth) const;
  Integer MajorLength() const { return FHorizontal ? 7 : 6; }
  Integer Along(double Value) const { return FScale.ConvertToPixelCoords(Value); }
  // The label text of a linear major tick; Value becomes 0 when it is a rounding error away from it.
  std::string LinearLabel(double& Value, Integer Places, Integer Number) const;
  std::string UserOrInscribed(const std::string& Text, Integer Number) const;

  TScale& FScale;
  TCanvas* FCanvas;
  Integer FAxisPos;
  bool FHorizontal;
  // Day of the month of the last date line of a time-of-day scale, 0 before the first.
  Word FLastDateLineDay = 0;
  bool FDateLineDrawn = false;
};

// An upper bound on the ticks a single loop visits, for ranges whose tick finder gives no useful step
// (MinTicks 0 over a wide range, values that are not finite).
constexpr Integer MaxTickLoop = 10000;

}  // namespace detail
