#pragma once
// TCrossHair: the settings of one crosshair of a chart or colour scale. Every setter stores its value and
// fires OnChange (Sender = the crosshair), also when the value is unchanged. A new crosshair has every field
// zero: position (0, 0), colour 0, chOff, psSolid, width 0, layer 0 (outside 1..16 until set).

#include "platform/graphics/graphics_objects.h"
#include "suite/foundation/krdbase/enums.h"

class TCrossHair : public TPersistent {
public:
  double PosX() const noexcept { return FPosX; }
  void SetPosX(double Value);
  double PosY() const noexcept { return FPosY; }
  void SetPosY(double Value);
  TColor Color() const noexcept { return FColor; }
  void SetColor(TColor Value);
  // The chart layer whose scales place the crosshair; the setter clamps to 1..16.
  Integer Layer() const noexcept { return FLayer; }
  void SetLayer(Integer Value);
  TCrossHMode Mode() const noexcept { return FMode; }
  void SetMode(TCrossHMode Value);
  TPenStyle LineType() const noexcept { return FLineType; }
  void SetLineType(TPenStyle Value);
  // Line width in pixels.
  Integer LineWid() const noexcept { return FLineWid; }
  void SetLineWid(Integer Value);

  TNotifyEvent OnChange;
  void Changed();

  // From another crosshair: every setting and its OnChange handler, without firing it.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  double FPosX = 0;
  double FPosY = 0;
  TColor FColor = 0;
  TCrossHMode FMode = chOff;
  TPenStyle FLineType = psSolid;
  Integer FLineWid = 0;
  Integer FLayer = 0;
};
