#pragma once
// The settings of a colour scale with their defaults, in one record: what a new colour scale starts with and
// what TColorScale::Assign copies. The palette, the cross-hair and the axis helper are objects of their own,
// bound to their colour scale, and are copied by their own Assign.

#include <cstdint>
#include <string>

#include "platform/graphics/color.h"
#include "platform/graphics/graphics_objects.h"
#include "suite/foundation/krdbase/enums.h"

enum TColScaleOrientation : std::uint8_t { csoHorizontal, csoVertical };

struct TColorScaleSettings {
  TFrameStyle FrameStyle = fsLowered;
  std::string Caption;
  TColor CaptionColor = 0;
  Integer CaptionPosX = 10;
  Integer CaptionPosY = 10;
  Integer CaptionSize = 12;  // points
  TFontStyles CaptionStyle{fsBold};
  // The range the axis shows (mirrors the axis helper's range).
  double ScaleRangeLow = -10;
  double ScaleRangeHigh = 10;
  bool ExtendColors = false;
  // Pixels from the control's edges to the bar.
  Integer MarginTop = 8;
  Integer MarginBottom = 22;
  Integer MarginLeft = 16;
  Integer MarginRight = 16;
  TMouseActMode MouseAction = maNone;
  bool FramedColorScale = true;
  double ColorLow = -10;
  double ColorHigh = 10;
  TColScaleOrientation Orientation = csoHorizontal;
  TColor ColorSclBkgd = 0xC0C0C0;
  TColor ColorOfScale = 0;  // the axis and the rectangle round the bar
  // The frame's dark, grey and light lines, chosen by ColorScheme.
  TColor ColBlackLine = 0;
  TColor ColGrayLine = 0x808080;
  TColor ColWhiteLine = 0xFFFFFF;
  TColorScheme ColorScheme = csBWG;

  bool Horizontal() const noexcept { return Orientation == csoHorizontal; }
};
