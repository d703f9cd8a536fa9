#pragma once
// TCustomTextLabel: the settings of a text label on a chart. Every setter stores its value and fires
// OnChange (Sender = the label), also when the value is unchanged; Layer ignores values outside 1..16
// (nothing stored, no event). The label owns its Font from construction to destruction; the Font setter
// copies the given font into it.

#include <memory>
#include <string>

#include "platform/graphics/graphics_objects.h"
#include "platform/gui/control_types.h"
#include "suite/foundation/krdbase/enums.h"

class TCustomTextLabel : public TPersistent {
public:
  TCustomTextLabel();
  ~TCustomTextLabel() override;

  // Position in pixels or data units (see AttachToData).
  double PosX() const noexcept { return FPosX; }
  void SetPosX(double Value);
  double PosY() const noexcept { return FPosY; }
  void SetPosY(double Value);
  // The chart layer whose scales convert data units.
  Integer Layer() const noexcept { return FLayer; }
  void SetLayer(Integer Value);
  TTxtLblAttachMode AttachToData() const noexcept { return FAttachDat; }
  void SetAttachToData(TTxtLblAttachMode Value);
  TColor ColorBkg() const noexcept { return FColorBkg; }
  void SetColorBkg(TColor Value);
  TColor ColorBorder() const noexcept { return FColorBrd; }
  void SetColorBorder(TColor Value);
  TColor ColorShadow() const noexcept { return FColorShadow; }
  void SetColorShadow(TColor Value);
  // Shadow offsets in pixels.
  Integer ShadowDx() const noexcept { return FXShadow; }
  void SetShadowDx(Integer Value);
  Integer ShadowDy() const noexcept { return FYShadow; }
  void SetShadowDy(Integer Value);
  bool Transparent() const noexcept { return FTransPar; }
  void SetTransparent(bool Value);
  TAlignment Alignment() const noexcept { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TVerticalAlignment VerticalAlignment() const noexcept { return FVertAlign; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  TFont* Font() const noexcept { return FFont.get(); }
  void SetFont(TFont* Value);
  TTxtLblMode Mode() const noexcept { return FMode; }
  void SetMode(TTxtLblMode Value);
  // Line feeds separate lines; the setter turns every other character below 32 into a blank.
  const std::string& Caption() const noexcept { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Visible() const noexcept { return FVisible; }
  void SetVisible(bool Value);

  TNotifyEvent OnChange;
  void Changed();

  // From another text label: every setting and the OnChange handler, the font by TFont::Assign, without
  // firing OnChange.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  double FPosX = 100.0;
  double FPosY = 10.0;
  Integer FLayer = 1;
  Integer FXShadow = 0;
  Integer FYShadow = 0;
  TColor FColorShadow = 0x808080;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVertAlign = vaBottom;
  TTxtLblAttachMode FAttachDat = tlamNone;
  TColor FColorBkg = 0xC0C0C0;
  TColor FColorBrd = 0;
  bool FTransPar = false;
  std::unique_ptr<TFont> FFont;
  std::string FCaption;
  TTxtLblMode FMode = tlsimple;
  bool FVisible = true;
};
