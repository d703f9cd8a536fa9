#pragma once
// TScaleProps: the settings of one axis of a chart layer (range, minimum span, logarithmic mode, labels, caption,
// colours, font, position, visibility). The chart copies them into its helper TScale before every use; their
// meaning is that of the same-named TScale settings. Every writer stores its value and fires OnChange (Sender =
// the settings), also when the value is unchanged, except where a writer says otherwise; no writer raises.
//
// The range ends are not ordered: RangeLow > RangeHigh is a reversed axis. Writers keep the two ends at least
// MinRange apart. TScalePropsHoriz and TScalePropsVert add the side of the data area the axis lies on.

#include <memory>
#include <string>

#include "platform/graphics/graphics_objects.h"
#include "platform/gui/control_types.h"
#include "suite/foundation/krdbase/dtlabel.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/visual/scale/scale_settings.h"

class TCustomDOdari;

class TScaleProps : public TPersistent {
public:
  TScaleProps();
  ~TScaleProps() override;

  // Back to the defaults, OnChange cleared, marked not yet loaded; the date format and font objects stay.
  void ResetComp();
  // Fires OnChange when assigned.
  void Changed();

  const std::string& Caption() const noexcept { return FCaption; }
  void SetCaption(const std::string& Value);
  Integer CaptionPosX() const noexcept { return FCaptionPosX; }
  void SetCaptionPosX(Integer Value);
  Integer CaptionPosY() const noexcept { return FCaptionPosY; }
  void SetCaptionPosY(Integer Value);
  TAlignment CaptionAlignment() const noexcept { return FCaptAlign; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const noexcept { return FCaptAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  // Colour of the axis line and ticks.
  TColor ColorScale() const noexcept { return FColorScale; }
  void SetColorScale(TColor Value);
  // The owned format; the writer copies the given format's seven settings into it (the owned format keeps its
  // own OnChange binding).
  TDTLabel* DateFormat() const noexcept { return FDTFormat.get(); }
  void SetDateFormat(TDTLabel* Value);
  // Clamped to -3..12.
  Integer DecPlaces() const noexcept { return FDecPlaces; }
  void SetDecPlaces(Integer Value);
  // False is always taken. True is taken while not yet loaded; afterwards only when both range ends are at least
  // 1e-100 and the labels are not ftDateTime, otherwise the flag keeps its value.
  bool Logarithmic() const noexcept { return FLogAx; }
  void SetLogarithmic(bool Value);
  // ftDateTime also switches Logarithmic off; ftTime sets DecPlaces to 4.
  TFigType LabelType() const noexcept { return FLabelType; }
  void SetLabelType(TFigType Value);
  // The owned font; any change of it fires OnChange. The writer copies the given font into it.
  TFont* Font() const noexcept { return FFont.get(); }
  void SetFont(TFont* Value);
  Integer MinTicks() const noexcept { return FMinTicks; }
  void SetMinTicks(Integer Value);
  bool NotYetLoaded() const noexcept { return FNotYetLoaded; }
  // An end closer than MinRange to the other moves that one to MinRange from it; on a logarithmic axis an end
  // below 1e-100 is not taken (OnChange still fires).
  double RangeLow() const noexcept { return FRangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const noexcept { return FRangeHigh; }
  void SetRangeHigh(double Value);
  double Center() const noexcept { return (FRangeLow + FRangeHigh) / 2; }
  bool ShortTicks() const noexcept { return FShortTicks; }
  void SetShortTicks(bool Value);
  const std::string& ScaleInscript() const noexcept { return FScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  TScaleType ScaleType() const noexcept { return FScaleType; }
  void SetScaleType(TScaleType Value);
  // Pixels by which the axis moves outward from the data area's edge; one property over two fields, chosen by
  // ScaleType (sctYL, sctYR: the X field; sctXB, sctXT: the Y field).
  Integer ScalePos() const noexcept;
  void SetScalePos(Integer Value);
  // The smallest span of the range. Values not above 1e-100 are ignored without notice; a larger value widens a
  // narrower range about its centre (and fires OnChange), otherwise nothing fires.
  double MinRange() const noexcept { return FMinRngDiff; }
  void SetMinRange(double Value);
  const std::string& UserTickText() const noexcept { return FUserTickText; }
  void SetUserTickText(const std::string& Value);
  bool Visible() const noexcept { return FVisible; }
  void SetVisible(bool Value);

  TNotifyEvent OnChange;

  // From other axis settings: every field and the OnChange binding (the date format's binding too), not the side
  // of a descendant. Copying the font, the last step, fires the copied OnChange once.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  friend class TCustomDOdari;

  // Every field but the OnChange bindings; the font is copied last, and its notice fires OnChange once.
  void CopySettings(const TScaleProps& Source);
  void StoreRangeEnd(double& Field, double Value);
  template <class T>
  void Store(T& Field, T Value);

protected:
  std::string FCaption;
  Integer FCaptionPosX = 0;
  Integer FCaptionPosY = 0;
  TAlignment FCaptAlign = taCenter;
  TScaleUnitAnchor FCaptAnchor = uaSclTopLft;
  TColor FColorScale = 0;
  std::unique_ptr<TDTLabel> FDTFormat;
  Integer FDecPlaces = -2;
  bool FLogAx = false;
  TFigType FLabelType = ftNum;
  std::unique_ptr<TFont> FFont;
  Integer FMinTicks = 3;
  bool FNotYetLoaded = true;
  double FRangeLow = 0;
  double FRangeHigh = 1;
  bool FShortTicks = true;
  std::string FScaleInscript;
  TScaleType FScaleType = sctXT;
  Integer FScalePosX = 0;
  Integer FScalePosY = 0;
  double FMinRngDiff = 1e-10;
  std::string FUserTickText;
  bool FVisible = false;
};

enum TScaleLocationHoriz : std::uint8_t { slTop, slBottom };
enum TScaleLocationVert : std::uint8_t { slLeft, slRight };

// A horizontal axis: slTop puts it above the data area (ScaleType sctXB), slBottom below it (sctXT).
class TScalePropsHoriz : public TScaleProps {
public:
  TScalePropsHoriz();
  TScaleLocationHoriz ScaleLocation() const noexcept { return FScaleLoc; }
  void SetScaleLocation(TScaleLocationHoriz Value);

private:
  TScaleLocationHoriz FScaleLoc = slBottom;
};

// A vertical axis: slLeft puts it left of the data area (ScaleType sctYR), slRight right of it (sctYL). A new one
// still has ScaleType sctXT: its chart gives it the vertical type.
class TScalePropsVert : public TScaleProps {
public:
  TScalePropsVert();
  TScaleLocationVert ScaleLocation() const noexcept { return FScaleLoc; }
  void SetScaleLocation(TScaleLocationVert Value);

private:
  TScaleLocationVert FScaleLoc = slLeft;
};
