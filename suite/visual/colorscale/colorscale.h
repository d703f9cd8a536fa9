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
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/gui/controls.h"
#include "suite/foundation/krdbase/crosshair.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/foundation/krdbase/records.h"
#include "suite/foundation/krdcolors/colorarray.h"
#include "suite/visual/scale/scale.h"

enum TColScaleOrientation : std::uint8_t { csoHorizontal, csoVertical };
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

  const std::string& Caption() const noexcept { return FCaption; }
  void SetCaption(const std::string& Value);
  TColor CaptionColor() const noexcept { return FCaptColor; }
  void SetCaptionColor(TColor Value);
  Integer CaptionPosX() const noexcept { return FCaptPosX; }
  void SetCaptionPosX(Integer Value);
  Integer CaptionPosY() const noexcept { return FCaptPosY; }
  void SetCaptionPosY(Integer Value);
  // Points.
  Integer CaptionSize() const noexcept { return FCaptSize; }
  void SetCaptionSize(Integer Value);
  TFontStyles CaptionStyle() const noexcept { return FCaptStyle; }
  void SetCaptionStyle(TFontStyles Value);
  TColor ColorSclBkgd() const noexcept { return FColorSclBkgd; }
  void SetColorSclBkgd(TColor Value);
  // The axis and the rectangle round the bar.
  TColor ColorOfScale() const noexcept { return FColorScale; }
  void SetColorOfScale(TColor Value);
  TColorScheme ColorScheme() const noexcept { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // The own cross-hair; setting copies the given one's settings into it.
  TCrossHair* CrossHair() const noexcept { return FCrossHair.get(); }
  void SetCrossHair(TCrossHair* Value);
  TFrameStyle FrameStyle() const noexcept { return FFrameSt; }
  void SetFrameStyle(TFrameStyle Value);
  // The range the axis shows; the colour range stays as it is.
  double ScaleRangeLow() const noexcept { return FColSclMin; }
  void SetScaleRangeLow(double Value);
  double ScaleRangeHigh() const noexcept { return FColSclMax; }
  void SetScaleRangeHigh(double Value);
  // Fill the bar outside the colour range with the end colours.
  bool ExtendColors() const noexcept { return FExtendColors; }
  void SetExtendColors(bool Value);
  bool FramedColorScale() const noexcept { return FFramedColors; }
  void SetFramedColorScale(bool Value);
  // The colour range; an end moved past the other drags it along.
  double ColorLow() const noexcept { return FColorLow; }
  void SetColorLow(double Value);
  double ColorHigh() const noexcept { return FColorHigh; }
  void SetColorHigh(double Value);
  // Pixels from the edges to the bar; each keeps at least one pixel of bar.
  Integer MarginTop() const noexcept { return FMarginTop; }
  void SetMarginTop(Integer Value);
  Integer MarginBottom() const noexcept { return FMarginBottom; }
  void SetMarginBottom(Integer Value);
  Integer MarginLeft() const noexcept { return FMarginLeft; }
  void SetMarginLeft(Integer Value);
  Integer MarginRight() const noexcept { return FMarginRight; }
  void SetMarginRight(Integer Value);
  // The axis's minimum number of major ticks, 2..10.
  Integer MinTicks() const noexcept { return FScale->MinTicks(); }
  void SetMinTicks(Integer Value);
  // Only maDragCrossH and maZoomPanColors have an effect.
  TMouseActMode MouseAction() const noexcept { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  TColScaleOrientation Orientation() const noexcept { return FColScaleOrient; }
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

  // From another colour scale: every setting, the events, the axis helper's settings and the palette.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;
  void Paint() override;

private:
  void SyncHelperScale();
  bool Horizontal() const noexcept { return FColScaleOrient == csoHorizontal; }
  void PaintBar(TCanvas* Canvas);
  void BarLine(TCanvas* Canvas, Integer At, Integer Entry);
  void PaintCrossHair(TCanvas* Canvas);
  void DragCrossHair(TShiftState Shift, Integer X, Integer Y);
  void DragColorRange(Integer X, Integer Y);
  void CopyCrossHair(TCrossHair* Value);
  template <class T>
  void StoreIfChanged(T& Field, T Value);

  TFrameStyle FFrameSt = fsLowered;
  std::string FCaption;
  TColor FCaptColor = 0;
  Integer FCaptPosX = 10;
  Integer FCaptPosY = 10;
  Integer FCaptSize = 12;
  TFontStyles FCaptStyle{fsBold};
  bool FSuppressPaint = false;
  double FColSclMin = -10;
  double FColSclMax = 10;
  std::unique_ptr<TCrossHair> FCrossHair;
  bool FExtendColors = false;
  bool FLeftButWasDown = false;
  Integer FMarginTop = 8;
  Integer FMarginBottom = 22;
  Integer FMarginLeft = 16;
  Integer FMarginRight = 16;
  TMouseActMode FMouseAction = maNone;
  Integer FMouseAnchorX = 0;
  Integer FMouseAnchorY = 0;
  double FAnchorSclLow = 0;
  double FAnchorSclHigh = 0;
  TZoomPanMode FZoomPanMode = zpmPan;
  bool FFramedColors = true;
  double FColorLow = -10;
  double FColorHigh = 10;
  TColScaleOrientation FColScaleOrient = csoHorizontal;
  TColor FColorSclBkgd = 0xC0C0C0;
  TColor FColorScale = 0;
  TColor FColBlackLine = 0;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TColorScheme FColorScheme = csBWG;
  TScale* FScale = nullptr;  // owned as a child component
  std::unique_ptr<TBitmap> FGrafBmp;
};
