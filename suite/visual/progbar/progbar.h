#pragma once
// TProgBar: a control without a window of its own that shows Value between Min and Max as a bar growing in one
// of four directions across a framed track, filled with one colour or with a 1024-entry colour gradient,
// optionally over a background picture, with a grid and the value as (turned) text. With AutoInc on it adds
// AutoIncStep to Value on a timer: the first step StartInterval ms after it is switched on, then one every
// RepeatInterval ms. Every property writer that changes the picture repaints at once. A new Value repaints
// only when it changes the picture last painted: the bar's length in pixels or, with the text shown, the value
// text (always when OnShowValue is set, since its handler may show anything). That picture is a function of
// the settings, the size, the font, the length and the text; every other change repaints or invalidates it.
// A Value strictly between Min and Max repaints at the screen's pace (TControl::RepaintPaced: on screen, a run
// of values within one frame's interval shows once, with the newest value, at the interval's end); a Value at
// Min or Max or beyond, and a bar shown or hidden, repaint at once.
//
// Values are never clamped to Min..Max: a value outside is drawn as it is (a bar beyond the track is cut off at
// the control's edge; one below Min grows backwards from the track's start edge).

#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/gui/controls.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/visual/progbar/bar_model.h"

class TTimer;

// May replace the value text before it is drawn.
using TBeforeShowValueEvent = std::function<void(TObject* Sender, std::string& ValueText)>;

class TProgBar : public TGraphicControl {
public:
  explicit TProgBar(TComponent* AOwner);
  ~TProgBar() override;

  // Automatic stepping. Switching it on starts the timer with StartInterval; EKRDProgBar
  // `Component "<Name>": no timer available` when the system gives no timer.
  bool AutoInc() const noexcept { return FTimerEnabled; }
  void SetAutoInc(bool Value);
  // Called after each automatic step; it decides whether the value wraps or stops. Setting it switches the
  // timer to RepeatInterval.
  const TNotifyEvent& OnAutoInc() const noexcept { return FOnAutoInc; }
  void SetOnAutoInc(TNotifyEvent Value);
  // Added to Value per step; 0 is ignored.
  double AutoIncStep() const noexcept { return FAutoIncStep; }
  void SetAutoIncStep(double Value);
  // Milliseconds, at least 10.
  Integer RepeatInterval() const noexcept { return FRepeatIv; }
  void SetRepeatInterval(Integer Value);
  Integer StartInterval() const noexcept { return FStartIv; }
  void SetStartInterval(Integer Value);

  TFrameStyle FrameStyleOuter() const noexcept { return FOuterFrameSt; }
  void SetFrameStyleOuter(TFrameStyle Value);
  TFrameStyle FrameStyleInner() const noexcept { return FInnerFrameSt; }
  void SetFrameStyleInner(TFrameStyle Value);

  double Value() const noexcept { return FProgValue; }
  void SetValue(double Value);
  double Max() const noexcept { return FProgMax; }
  void SetMax(double Value);
  double Min() const noexcept { return FProgMin; }
  void SetMin(double Value);
  // Min := the smaller, Max := the larger of the two.
  void SetRange(double AMin, double AMax);
  TDirection Direction() const noexcept { return FDirection; }
  void SetDirection(TDirection Value);

  // The ends of the gradient (entries 0 and 1023); setting one blends entries 1..1022 anew and repaints.
  TColor ColorMin() const noexcept { return FBarColorArray.front(); }
  void SetColorMin(TColor Value);
  TColor ColorMax() const noexcept { return FBarColorArray.back(); }
  void SetColorMax(TColor Value);
  // One gradient entry, Ix 0..1023, without repaint; ERangeError outside.
  TColor GetBarColorElem(Integer Ix) const;
  void SetBarColorElem(Integer Ix, TColor Value);

  TColor ColorMargin() const noexcept { return FColorMargin; }
  void SetColorMargin(TColor Value);
  TColor ColorBackGnd() const noexcept { return FColorBakG; }
  void SetColorBackGnd(TColor Value);
  bool ShowColorGradient() const noexcept { return FColorGrad; }
  void SetShowColorGradient(bool Value);
  TColor ColorGrid() const noexcept { return FColorGrid; }
  void SetColorGrid(TColor Value);
  // Pixels between grid lines; a grid is drawn only above 1.
  Integer GridDist() const noexcept { return FGridDist; }
  void SetGridDist(Integer Value);
  // csBWG frames in grey $808080 and white, csSystem in the system's button shadow and highlight colours.
  TColorScheme ColorScheme() const noexcept { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  TColorMapping ColorMapMode() const noexcept { return FColorMapMode; }
  void SetColorMapMode(TColorMapping Value);

  Integer MarginLeft() const noexcept { return FMarginLeft; }
  void SetMarginLeft(Integer Value);
  Integer MarginRight() const noexcept { return FMarginRight; }
  void SetMarginRight(Integer Value);
  Integer MarginTop() const noexcept { return FMarginTop; }
  void SetMarginTop(Integer Value);
  Integer MarginBottom() const noexcept { return FMarginBottom; }
  void SetMarginBottom(Integer Value);

  // A bitmap file stretched over the track. A file that cannot be loaded leaves the property as it was; an
  // empty name removes the picture.
  const std::string& BackGroundImg() const noexcept { return FBakGndFile; }
  void SetBackGroundImg(const std::string& Value);

  // The anchor of the value text, clamped to 0..Width and 0..Height of the moment.
  Integer TextPosX() const noexcept { return FTextPosX; }
  void SetTextPosX(Integer Value);
  Integer TextPosY() const noexcept { return FTextPosY; }
  void SetTextPosY(Integer Value);
  // Decimals 0..10, or -1 / -2 for the scientific form with a two- / four-digit exponent; clamped to -2..10.
  Integer TextDecPlaces() const noexcept { return FTextDecPlaces; }
  void SetTextDecPlaces(Integer Value);
  // Degrees counter-clockwise, clamped to 0..360.
  Integer TextAngle() const noexcept { return FTextAngle; }
  void SetTextAngle(Integer Value);
  // Which point of the text sits at the anchor: the middle of its left end, of its right end, or its centre.
  TAlignment TextAlignment() const noexcept { return FAlignment; }
  void SetTextAlignment(TAlignment Value);
  bool TextVisible() const noexcept { return FShowValue; }
  void SetTextVisible(bool Value);

  TBeforeShowValueEvent OnShowValue;

  // From another progress bar: the picture settings, value and range, gradient, colours, margins, background
  // file name (the picture is not loaded again), text settings and OnShowValue; not the stepping settings,
  // OnAutoInc, the font or the picture itself.
  void Assign(TPersistent* Source) override;

  void Invalidate() override;

protected:
  void AssignTo(TPersistent* Dest) override;
  void Paint() override;

private:
  void RestartWithStartInterval();
  void SwitchToRepeatInterval();
  void StartTimer(Integer Interval);
  void AutoIncTick();
  bool Designing() const noexcept { return (ComponentState() & csDesigning) != 0; }
  detail::TBarLayout Layout() const;
  // True when the picture last painted is the one that Value would give.
  bool ShowsValue(double Value) const;
  void PaintBar(TCanvas* Canvas, const detail::TBarLayout& Layout, Int64 Length);
  void PaintFrame(TCanvas* Canvas, TFrameStyle Style, const TRect& R);
  void PaintValueText(TCanvas* Canvas, std::string Text);
  template <class T>
  void Store(T& Field, T Value);

  TTimer* FTimer = nullptr;
  bool FTimerEnabled = false;
  TNotifyEvent FOnAutoInc;
  double FAutoIncStep = 1;
  Integer FRepeatIv = 700;
  Integer FStartIv = 1500;
  bool FIsStart = true;
  TFrameStyle FOuterFrameSt = fsRaised;
  TFrameStyle FInnerFrameSt = fsLowered;
  double FProgValue = 10;
  double FProgMax = 100;
  double FProgMin = 0;
  TDirection FDirection = dirRightward;
  detail::TProgBarGradient FBarColorArray{};
  TBitmap AuxBmp{10, 10};
  TColor FColorMargin = 0xC0C0C0;
  TColor FColorBakG = 0xC0C0C0;
  bool FColorGrad = false;
  TColor FColorGrid = 0;
  Integer FGridDist = 0;
  TColor FColBlackLine = 0;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TColorScheme FColorScheme = csBWG;
  TColorMapping FColorMapMode = cgmStretch;
  Integer FMarginLeft = 4;
  Integer FMarginRight = 4;
  Integer FMarginTop = 4;
  Integer FMarginBottom = 4;
  std::string FBakGndFile;
  Integer FTextPosX = 14;
  Integer FTextPosY = 14;
  Integer FTextDecPlaces = 0;
  Integer FTextAngle = 0;
  TAlignment FAlignment = taCenter;
  bool FShowValue = true;
  // What the last Paint drew, while nothing else about the picture changed since: the bar's length and the
  // value text before OnShowValue.
  bool FPictureCurrent = false;
  Int64 FPaintedLength = 0;
  std::string FPaintedText;
};
