#pragma once
// Drawing one tick list of a TScale onto a canvas: ticks, labels, date lines, the date/time message and the
// caption, firing OnScaleTickDrawn and OnBeforeTickLabel in the list's order. Made by TScale::Paint for one
// call and then dropped; it uses only the scale's public face.
//
// Geometry: the axis line lies at AxisPos across the axis (x of a vertical, y of a horizontal scale); positions
// along the axis are the scale's own pixels. Vertical ticks run right (sctYL) or left (sctYR) from the axis,
// horizontal ones up (sctXB) or down (sctXT). Short ticks are 4 pixels long, long ones 6 (vertical) or 7
// (horizontal).

#include <string>

#include "suite/visual/scale/scale.h"

namespace detail {

class TScaleRenderer {
public:
  TScaleRenderer(TScale& Scale, TCanvas* Canvas, Integer AxisPos);
  void Run(const TScaleTickList& List);

private:
  void Draw(const TScaleTick& Tick, bool EventAfterLabel, bool DateLabels);
  void Message(const TScaleTickList& List);
  void Caption();
  void FireTickDrawn(double Value, Integer Pos);
  // Draws Text at Pos along the axis. Height is the text height that places a vertical label (the height of
  // "0" for number and time labels); horizontal labels take their own height. Returns the label's top.
  Integer Label(Integer Pos, const std::string& Text, Integer Height);
  void DateLine(const TScaleTick& Tick, Integer LabelTop);
  Integer LabelLeft(Integer Along, Integer TextWidth) const;
  Integer MajorLength() const { return FHorizontal ? 7 : 6; }

  TScale& FScale;
  const TScaleSettings& FSettings;
  TCanvas* FCanvas;
  Integer FAxisPos;
  bool FHorizontal;
};

}  // namespace detail
