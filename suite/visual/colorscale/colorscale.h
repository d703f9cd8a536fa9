#pragma once
// TColorScale: a windowed control that shows a colour bar, a palette (ColorArray) spread over the colour range
// ColorLow..ColorHigh, with an axis along it that labels the scale range ScaleRangeLow..ScaleRangeHigh, an
// optional caption and a cross-hair line at one value. It translates between values, colours and pixels for its
// owner. The mouse can drag the cross-hair (maDragCrossH) or move and stretch both ranges (maZoomPanColors).
//
// The colour range's ends take the first and the last palette entry; the part of the colour range outside the
// scale range is cut off, not squeezed. The whole control is composed on an off-screen bitmap (the axis is an
// owned helper TScale drawing onto it) and copied to the screen in one step. Every writer repaints.

#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/gui/controls.h"
#include "suite/foundation/krdbase/crosshair.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/foundation/krdbase/records.h"
#include "suite/foundation/krdcolors/colorarray.h"
#include "suite/visual/colorscale/colorscale_settings.h"
#include "suite/visual/scale/scale.h"

// What a colour-range drag changes: the whole range, only its low end, or only its high end.
enum TZoomPanMode : std::uint8_t { zpmPan, zpmColZoomLeft, zpmColZoomRight };

// The mouse moved over the control: whether it is over the bar, and the scale value under it.
using TMouseMoveInColorScaleEvent =
    std::function<void(TObject* Sender, bool InScale, TShiftState Shift, double rMousePos)>;

class TColorScale : public TCustomControl {
public:
  // After the bar, the axis and the caption are drawn, before the cross-hair and the frame.
  using TRenderEvent = std::function<void(TObject* Sender, TCanvas* Canvas)>;

  explicit TColorScale(TComponent* AOwner);
  ~TColorScale() override;

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  const std::string& Caption() const noexcept { return FSettings.Caption; }
  void SetCaption(const std::string& Value);
  TColor CaptionColor() const noexcept { return FSettings.CaptionColor; }
  void SetCaptionColor(TColor Value);
  Integer CaptionPosX() const noexcept { return FSettings.CaptionPosX; }
  void SetCaptionPosX(Integer Value);
  Integer CaptionPosY() const noexcept { return FSettings.CaptionPosY; }
  void SetCaptionPosY(Integer Value);
  // Points.
  Integer CaptionSize() const noexcept { return FSettings.CaptionSize; }
  void SetCaptionSize(Integer Value);
  TFontStyles CaptionStyle() const noexcept { return FSettings.CaptionStyle; }
  void SetCaptionStyle(TFontStyles Value);
  TColor ColorSclBkgd() const noexcept { return FSettings.ColorSclBkgd; }
  void SetColorSclBkgd(TColor Value);
  // The axis and the rectangle round the bar.
  TColor ColorOfScale() const noexcept { return FSettings.ColorOfScale; }
  void SetColorOfScale(TColor Value);
  TColorScheme ColorScheme() const noexcept { return FSettings.ColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // The own cross-hair; setting copies the given one's settings into it.
  TCrossHair* CrossHair() const noexcept { return FCrossHair.get(); }
  void SetCrossHair(TCrossHair* Value);
  TFrameStyle FrameStyle() const noexcept { return FSettings.FrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // The range the axis shows; the colour range stays as it is.
  double ScaleRangeLow() const noexcept { return FSettings.ScaleRangeLow; }
  void SetScaleRangeLow(double Value);
  double ScaleRangeHigh() const noexcept { return FSettings.ScaleRangeHigh; }
  void SetScaleRangeHigh(double Value);
  // Fill the bar outside the colour range with the end colours.
  bool ExtendColors() const noexcept { return FSettings.ExtendColors; }
  void SetExtendColors(bool Value);
  bool FramedColorScale() const noexcept { return FSettings.FramedColorScale; }
  void SetFramedColorScale(bool Value);
  // The colour range; an end moved past the other drags it along.
  double ColorLow() const noexcept { return FSettings.ColorLow; }
  void SetColorLow(double Value);
  double ColorHigh() const noexcept { return FSettings.ColorHigh; }
  void SetColorHigh(double Value);
  // Pixels from the edges to the bar; each keeps at least one pixel of bar.
  Integer MarginTop() const noexcept { return FSettings.MarginTop; }
  void SetMarginTop(Integer Value);
  Integer MarginBottom() const noexcept { return FSettings.MarginBottom; }
  void SetMarginBottom(Integer Value);
  Integer MarginLeft() const noexcept { return FSettings.MarginLeft; }
  void SetMarginLeft(Integer Value);
  Integer MarginRight() const noexcept { return FSettings.MarginRight; }
  void SetMarginRight(Integer Value);
  // The axis's minimum number of major ticks, 2..10.
  Integer MinTicks() const noexcept { return FScale->MinTicks(); }
  void SetMinTicks(Integer Value);
  // Only maDragCrossH and maZoomPanColors have an effect.
  TMouseActMode MouseAction() const noexcept { return FSettings.MouseAction; }
  void SetMouseAction(TMouseActMode Value) { FSettings.MouseAction = Value; }
  TColScaleOrientation Orientation() const noexcept { return FSettings.Orientation; }
  void SetOrientation(TColScaleOrientation Value);
  bool SuppressPaint() const noexcept { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);

  // Both ranges at once; equal values give lowval - 1 .. highval + 1. The ends are not ordered.
  void SetScaleRange(double lowval, double highval);
  // The palette entry of a value: values below the colour range take entry 1, above it the last entry; a colour
  // range of zero width gives the middle entry.
  TColor ValueToColor(double v) const;
  // The value of the palette entry nearest to a colour.
  double ColorToValue(TColor cl) const;
  // The pixel along the bar (x when horizontal, y when vertical).
  Integer ValueToPixel(double v) const { return FScale->ConvertToPixelCoords(v); }
  // Copies the image of the last Paint into ABitmap at (PosX, PosY); a negative position resizes ABitmap to the
  // image and copies to (0, 0). Nothing for a missing bitmap.
  void CopyToBitMap(TBitmap* ABitmap, Integer PosX, Integer PosY) const;

  // The palette, owned; its changes repaint the control.
  std::unique_ptr<TColorArray> ColorArray;

  TNotifyEvent OnCrossHairMove;
  TRenderEvent OnDataRendered;
  TMouseMoveInColorScaleEvent OnMouseMoveInScale;
  TZoomPanEvent OnZoomPan;

  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Also reports the movement through OnMouseMoveInScale.
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  // Ends a colour-range drag with OnZoomPan; OnMouseUp is not fired.
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

  // Notices run when this scale is freed, so that a control that shows it (a contour plot) drops its
  // reference. Key tells the notices apart: adding with a key already present replaces that notice.
  void AddFreeNotice(const void* Key, std::function<void()> Notice);
  void RemoveFreeNotice(const void* Key);

  // Every setting as it stands.
  const TColorScaleSettings& Settings() const noexcept { return FSettings; }

  // From another colour scale: every setting, the drag mode, the events, the cross-hair's and the axis helper's
  // settings and the palette.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;
  void Paint() override;

private:
  void SyncHelperScale();
  bool Horizontal() const noexcept { return FSettings.Horizontal(); }
  void PaintBar(TCanvas* Canvas);
  void BarLine(TCanvas* Canvas, Integer At, Integer Entry);
  void PaintCrossHair(TCanvas* Canvas);
  void DragCrossHair(TShiftState Shift, Integer X, Integer Y);
  void DragColorRange(Integer X, Integer Y);
  void CopyCrossHair(TCrossHair* Value);
  template <class T>
  void StoreIfChanged(T& Field, T Value);

  TColorScaleSettings FSettings;
  bool FSuppressPaint = false;
  std::unique_ptr<TCrossHair> FCrossHair;
  // The state of a mouse drag.
  bool FLeftButWasDown = false;
  Integer FMouseAnchorX = 0;
  Integer FMouseAnchorY = 0;
  double FAnchorSclLow = 0;
  double FAnchorSclHigh = 0;
  TZoomPanMode FZoomPanMode = zpmPan;
  TScale* FScale = nullptr;  // owned as a child component
  std::unique_ptr<TBitmap> FGrafBmp;
  std::vector<std::pair<const void*, std::function<void()>>> FFreeNotices;
};
