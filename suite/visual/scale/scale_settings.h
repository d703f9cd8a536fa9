#pragma once
// The settings of an axis scale with their defaults, in one record: what a new scale starts with, what
// TScale::ResetComp returns to (except ScaleInscript, which a reset keeps) and what TScale::Assign copies. The
// owned date/time format is not part of it: it is an object bound to its scale (its own record of settings).

#include <cstdint>
#include <string>

#include "platform/graphics/color.h"
#include "platform/gui/control_types.h"
#include "suite/foundation/krdbase/dtlabel.h"
#include "suite/foundation/krdbase/enums.h"

// Where the caption is anchored: the top or left end, the middle, or the bottom or right end of the scale.
enum TScaleUnitAnchor : std::uint8_t { uaSclTopLft, uaSclCenter, uaSclBotRgt };

struct TScaleSettings {
  TFrameStyle FrameStyle = fsLowered;
  TColor ColorScale = 0;  // lines and ticks
  TColor ColorBackGnd = clBtnFace;
  // The frame's dark, grey and light lines, chosen by ColorScheme.
  TColor ColBlackLine = 0;
  TColor ColGrayLine = 0x808080;
  TColor ColWhiteLine = 0xFFFFFF;
  TColorScheme ColorScheme = csBWG;
  bool Logarithmic = false;
  double RangeHigh = 100;
  double RangeLow = 0;
  bool ShortTicks = true;
  Integer MinTicks = 3;    // 0, or 2..10
  Integer DecPlaces = -2;  // -3..12
  bool ShowBaseLine = true;
  bool Transparent = false;
  TFigType LabelType = ftNum;
  // Pixels from the control's edges to the scale's ends and to the axis line, at least 0.
  Integer MarginTop = 20;
  Integer MarginBottom = 20;
  Integer MarginRight = 20;
  Integer MarginLeft = 20;
  bool IsHelperComponent = false;
  Integer CaptionPosX = 4;
  Integer CaptionPosY = 4;
  TAlignment CaptionAlignment = taCenter;
  TScaleUnitAnchor CaptionAnchor = uaSclTopLft;
  std::string UserTickText;
  std::string ScaleInscript;
  std::string Caption;
  Integer ForeignCanvasPosX = 0;
  Integer ForeignCanvasPosY = 0;
  TScaleType ScaleType = sctXB;
  bool SuppressPaint = true;

  bool Horizontal() const noexcept { return ScaleType == sctXB || ScaleType == sctXT; }
};

// The date format an axis starts with: hh:mm:ss, "-" between the date's parts and ":" between the time's, four-digit
// years, month names, one date per day, day before month before year. Its OnChange binding is left as it is.
inline void SetDefaultAxisDateFormat(TDTLabel& Format) {
  Format.SetTimeFormat(tfHHMMSS);
  Format.SetDateSeparator('-');
  Format.SetTimeSeparator(':');
  Format.SetYearLength(ylYYYY);
  Format.SetMonthName(true);
  Format.SetDateForTime(dtOnePerDay);
  Format.SetDateOrder(doDDMMYY);
}
