#pragma once
// TScale: a windowed control that draws one axis (axis line, major and minor ticks, tick labels and a caption)
// for a linear, logarithmic, time (seconds) or date/time (day numbers) scale, horizontal (sctXB at the bottom,
// sctXT at the top of its rectangle) or vertical (sctYL at the left, sctYR at the right).
//
// Stand-alone use: painting is suppressed until the window exists; from then on every writer repaints (an
// opaque scale paints at once, a transparent one asks the window system for a repaint). Helper use: the owner
// sets SuppressPaint, IsHelperComponent, Transparent and a foreign canvas, copies its settings in and draws the
// scale by ForcePaint; afterwards NumTicks and GetTickPos give the values of the ticks just drawn. Without
// drawing, Ticks gives the ticks the scale would draw (for grid lines, say) and Transform its value/pixel map.
//
// Values map to pixels along the axis in the control's own pixel system: RangeLow at the left or bottom end,
// RangeHigh at the right or top end (RangeLow may be the larger: the scale then runs the other way). The two
// ends never become equal. No writer raises; out-of-range settings are clamped silently.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/controls.h"
#include "suite/foundation/krdbase/dtlabel.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/visual/scale/scale_settings.h"
#include "suite/visual/scale/scale_ticks.h"
#include "suite/visual/scale/scale_transform.h"

// After a tick was drawn: its value and the pixel where it meets the axis line.
using TScaleTickDrawnEvent = std::function<void(TObject* Sender, TCanvas* Canvas, TScaleType ScaleType,
                                                double CurrentTickPos, Integer ChartX, Integer ChartY)>;
// Before a label is drawn; the handler may replace the text.
using TBeforeTickLabelEvent =
    std::function<void(TObject* Sender, TScaleType ScaleType, double CurrentTickPos, std::string& TickLabel)>;
// Before and after the scale is drawn.
using TScaleRenderedEvent = std::function<void(TObject* Sender, TCanvas* Canvas)>;

class TScale : public TCustomControl {
public:
  // At most this many tick values are recorded per rendering; further ticks are drawn but not recorded.
  static constexpr Integer MaxRecordedTicks = 250;

  explicit TScale(TComponent* AOwner);
  ~TScale() override;

  // Back to the state of a new scale (painting suppressed, not loaded); the font, size, inscription and the
  // recorded ticks are kept.
  void ResetComp();
  // The end of loading from a form: recomputes the transform, marks the scale loaded and repaints.
  virtual void Loaded();
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  const std::string& Caption() const noexcept { return FSettings.Caption; }
  void SetCaption(const std::string& Value);
  Integer CaptionPosX() const noexcept { return FSettings.CaptionPosX; }
  void SetCaptionPosX(Integer Value);
  Integer CaptionPosY() const noexcept { return FSettings.CaptionPosY; }
  void SetCaptionPosY(Integer Value);
  TAlignment CaptionAlignment() const noexcept { return FSettings.CaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const noexcept { return FSettings.CaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  TColor ColorBackGnd() const noexcept { return FSettings.ColorBackGnd; }
  void SetColorBackGnd(TColor Value);
  TColor ColorScale() const noexcept { return FSettings.ColorScale; }
  void SetColorScale(TColor Value);
  // csSystem frames in the system's button shadow and highlight colours, csBWG in $808080 and white.
  TColorScheme ColorScheme() const noexcept { return FSettings.ColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // The owned date/time label format; setting copies the given one's settings.
  TDTLabel* DateFormat() const noexcept { return FDTFormat.get(); }
  void SetDateFormat(TDTLabel* Value);
  // Decimal places of numeric labels, -3..12: -1 scientific, -2 automatic, -3 automatic (on a logarithmic
  // scale: the decade's exponent).
  Integer DecPlaces() const noexcept { return FSettings.DecPlaces; }
  void SetDecPlaces(Integer Value);
  TFrameStyle FrameStyle() const noexcept { return FSettings.FrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // ftDateTime makes the scale linear; ftTime sets DecPlaces to 4.
  TFigType LabelType() const noexcept { return FSettings.LabelType; }
  void SetLabelType(TFigType Value);
  // Switching on is refused silently on a loaded scale whose range reaches below 1e-100, and on a date/time
  // scale.
  bool Logarithmic() const noexcept { return FSettings.Logarithmic; }
  void SetLogarithmic(bool Value);
  // Pixels from the control's edges to the scale's ends and to the axis line; negative values become 0.
  Integer MarginTop() const noexcept { return FSettings.MarginTop; }
  void SetMarginTop(Integer Value);
  Integer MarginBottom() const noexcept { return FSettings.MarginBottom; }
  void SetMarginBottom(Integer Value);
  Integer MarginLeft() const noexcept { return FSettings.MarginLeft; }
  void SetMarginLeft(Integer Value);
  Integer MarginRight() const noexcept { return FSettings.MarginRight; }
  void SetMarginRight(Integer Value);
  // The minimum number of major ticks: 0, or 2..10.
  Integer MinTicks() const noexcept { return FSettings.MinTicks; }
  void SetMinTicks(Integer Value);
  // The number of tick values recorded by the last rendering.
  Integer NumTicks() const noexcept { return static_cast<Integer>(FScaleTickPos.size()); }
  double RangeLow() const noexcept { return FSettings.RangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const noexcept { return FSettings.RangeHigh; }
  void SetRangeHigh(double Value);
  // Both ends; equal ends give LowVal..LowVal + 1.
  void SetRange(double LowVal, double HighVal);
  double Center() const noexcept { return (FSettings.RangeLow + FSettings.RangeHigh) / 2; }
  bool ShortTicks() const noexcept { return FSettings.ShortTicks; }
  void SetShortTicks(bool Value);
  bool ShowBaseLine() const noexcept { return FSettings.ShowBaseLine; }
  void SetShowBaseLine(bool Value);
  // Wrapped around every numeric label: the text before the first "&" goes in front, the rest behind; without
  // "&" the whole text goes in front.
  const std::string& ScaleInscript() const noexcept { return FSettings.ScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  TScaleType ScaleType() const noexcept { return FSettings.ScaleType; }
  void SetScaleType(TScaleType Value);
  // Drawn straight onto the target canvas, without background, frame or off-screen bitmap.
  bool Transparent() const noexcept { return FSettings.Transparent; }
  void SetTransparent(bool Value);
  // The labels of ftUserText, separated by "|"; label n takes text n, or the last text when there are fewer.
  const std::string& UserTickText() const noexcept { return FSettings.UserTickText; }
  void SetUserTickText(const std::string& Value);

  bool IsHelperComponent() const noexcept { return FSettings.IsHelperComponent; }
  void SetIsHelperComponent(bool Value);
  Integer ForeignCanvasPosX() const noexcept { return FSettings.ForeignCanvasPosX; }
  void SetForeignCanvasPosX(Integer Value);
  Integer ForeignCanvasPosY() const noexcept { return FSettings.ForeignCanvasPosY; }
  void SetForeignCanvasPosY(Integer Value);
  bool SuppressPaint() const noexcept { return FSettings.SuppressPaint; }
  void SetSuppressPaint(bool Value);

  // Draw on ForeignCv (not owned; nullptr switches back to the own canvas) with the scale's top left at (x, y).
  // Does not repaint.
  void UseForeignCanvas(TCanvas* ForeignCv, Integer x, Integer y);
  // One repaint with painting allowed; SuppressPaint keeps its value.
  void ForcePaint();
  // Repaints; bound to the date/time format's OnChange.
  void Changed(TObject* Sender);

  // The pixel along the axis of a value, rounded and saturated to the Integer range.
  Integer ConvertToPixelCoords(double Value) const;
  // The value at a pixel along the axis (no guard against a scale without room).
  double ConvertPixelToScale(Integer PixelCoord) const;
  // The ix-th recorded tick value (1-based); 0 outside 1..NumTicks.
  double GetTickPos(Integer ix) const;

  // Every setting as it stands.
  const TScaleSettings& Settings() const noexcept { return FSettings; }
  // The value/pixel map in force (ConvertToPixelCoords and ConvertPixelToScale use it).
  TAxisMap Transform() const;
  // The ticks the scale draws with its settings as they stand, without drawing or recording them.
  TScaleTickList Ticks() const;

  TScaleTickDrawnEvent OnScaleTickDrawn;
  TBeforeTickLabelEvent OnBeforeTickLabel;
  TScaleRenderedEvent OnBeforeScaleRendered;
  TScaleRenderedEvent OnAfterScaleRendered;

  // From another scale: every setting, the transform and the recorded ticks as they are (no recomputation);
  // not the font, the foreign canvas, the loading state, the size or the position.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;
  void Paint() override;
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;

private:
  void CalcTransformParams();
  void CopyDateFormat(TDTLabel* Value);
  void SetDefaultDateFormat();
  void RepaintRule();
  bool Loading() const noexcept { return (ComponentState() & csLoading) != 0; }
  // Draw the ticks, labels, caption and axis line of a vertical scale with its axis line at x = X, of a
  // horizontal one at y = Y; Paint's only drawing steps.
  void RenderVertScale(TCanvas* Canvas, Integer X);
  void RenderHorizScale(TCanvas* Canvas, Integer Y);
  // The ticks, labels and caption of both, recorded as they are drawn, with the axis line at AxisPos.
  void RenderTicks(TCanvas* Canvas, Integer AxisPos);
  template <class T>
  void StoreIfChanged(T& Field, T Value);
  template <class T>
  void Store(T& Field, T Value);

  TScaleSettings FSettings;
  // The transform's coefficients: pixel = k * v + d, or k * ln v + d.
  double FTransf_k = 1;
  double FTransf_d = 0;
  bool FNotYetLoaded = true;
  std::unique_ptr<TDTLabel> FDTFormat;
  // The values of the ticks recorded by the last rendering, at most MaxRecordedTicks.
  std::vector<double> FScaleTickPos;
  TCanvas* FForeignCv = nullptr;
};
