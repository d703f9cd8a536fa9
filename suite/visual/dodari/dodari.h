#pragma once
// TCustomDOdari: the base class of the suite's chart controls. The picture is a rectangular data area framed by
// four margins (pixels from the control's edges). The chart has 16 layers (numbered 1..16), each a world
// coordinate system of one horizontal and one vertical axis setting (TScalePropsHoriz, TScalePropsVert) that the
// chart copies into two owned, invisible helper axes (TScale, named "RC_FScale_X_<n>" and "RC_FScale_Y_<n>")
// drawn round the data area. On top of the layers it holds 4 crosshairs (1..4), 30 text labels (1..30), a display
// list of drawing items (0-based), a mouse trace (1-based), a ring of the last 16 range sets of all layers (the
// zoom stack), joins between the ranges of layers and the background settings. Its plain settings, the colours
// its black-and-white switch saves, the loose state of a mouse drag and its events are records of their own
// (chart_settings.h), which say what ResetComp keeps and what Assign does not take; each layer maps values to
// pixels through a TAxisMap per axis.
//
// Repaint rule: most writers store their value and then call Paint when automatic redraw is on (always, except
// while ResetComp runs) or the component is being designed. Paint does nothing while the control is hidden
// (outside design time), loading, or while SuppressPaint is set. A new chart has SuppressPaint set: a descendant
// clears it once its window exists. Operations that make many changes set SuppressPaint and put the saved value
// back at the end, also when they fail.
//
// Ownership: the chart owns every sub-object (crosshairs, labels with their fonts, axis settings, helper axes,
// joins, background settings, bitmaps); every sub-object notifies this chart and no other, also after Assign.
// Bad indexes are ignored by writers and read as a default, except TextLabels, which raises EKRDDOdariError.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "suite/visual/dodari/background_picture.h"
#include "platform/gui/controls.h"
#include "platform/gui/cursors.h"
#include "suite/foundation/krdbase/crosshair.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/krdbase/records.h"
#include "suite/foundation/krdbase/textlabel.h"
#include "suite/visual/dodari/bakgndimg.h"
#include "suite/visual/dodari/chart_settings.h"
#include "suite/visual/dodari/data_area.h"
#include "suite/visual/dodari/dodari_types.h"
#include "suite/visual/dodari/jointlayers.h"
#include "suite/visual/dodari/scaleprops.h"
#include "suite/visual/scale/axis_map.h"
#include "suite/visual/scale/scale.h"

namespace detail {
struct TDisplayListView;
struct TLayerView;
}

// The chart's text label: the settings of TCustomTextLabel; the label owns its font.
class TTextLabel : public TCustomTextLabel {};

class TCustomDOdari : public TCustomControl,
                      public TChartEvents,
                      protected TChartSettings,
                      protected TChartSavedColors,
                      protected TChartDrag {
public:
  explicit TCustomDOdari(TComponent* AOwner);
  ~TCustomDOdari() override;

  // Every default, in order: painting suppressed, empty display list, layers, colours, crosshairs, labels,
  // axis settings and helpers, the standard layout rcl_X1Bottom_Y1Left, an empty zoom stack holding the current
  // ranges. The joins, the background settings other than the image name, the mouse trace, the events and what
  // each record keeps by its AfterReset (chart_settings.h) are kept.
  void ResetComp();
  // The end of loading from a form: helpers brought up to date, axis settings marked loaded, factors, Paint.
  virtual void Loaded();
  // From another chart: every setting, the display list, layers, zoom stack, sub-objects and events; not the
  // mouse trace, the pan grid, the drag's anchors and double-click mark (each record's Copied) or the bitmaps.
  // Ends with a repaint.
  void Assign(TPersistent* Source) override;

  bool SuppressPaint() const noexcept { return FSuppressPaint; }
  // Nothing when unchanged; otherwise stores it and calls Paint when it became False.
  virtual void SetSuppressPaint(bool Value);
  // Derives the value-to-pixel maps of all 16 layers from their axis settings and the data area (nothing while
  // loading): the one place where they are made. Each layer whose map changed is passed to LayerMapChanged.
  // Raises EKRDDOdariError "Logarithmic axis must not be negative." for a logarithmic axis with an end at or
  // below 0; the layers before it are updated already.
  virtual void CalcScaleFactors();

  // Draws the vector content of the data area on Canvas, whose pixel (ox, oy) is the data area's top-left
  // corner: the grid (unless NoGrid), the visible display-list items in their order, the visible text labels
  // 30 down to 1 (label 1 on top) and the one-pixel frame of the data area; OnBefRenderData fires before the
  // grid and OnDataRendered before the frame. BlkWhite draws item colours in black and fills figures in
  // silver. Items and labels whose layer is outside 1..16 are skipped. Exceptions of the events and of the
  // canvas pass through.
  virtual void RenderDisplayList(TCanvas* Canvas, Integer ox, Integer oy, bool BlkWhite, bool NoGrid);

  // Chart caption and its placement: offset in pixels from the anchor, alignment about it.
  const std::string& Caption() const noexcept { return FChartCaption; }
  void SetCaption(const std::string& Value);
  Integer CaptPosX() const noexcept { return FCaptPosX; }
  void SetCaptPosX(Integer Value);
  Integer CaptPosY() const noexcept { return FCaptPosY; }
  void SetCaptPosY(Integer Value);
  TAlignment CaptAlignment() const noexcept { return FCaptAlignment; }
  void SetCaptAlignment(TAlignment Value);
  TCaptionAnchorHoriz CaptAnchorX() const noexcept { return FCaptAnchorX; }
  void SetCaptAnchorX(TCaptionAnchorHoriz Value);
  TCaptionAnchorVert CaptAnchorY() const noexcept { return FCaptAnchorY; }
  void SetCaptAnchorY(TCaptionAnchorVert Value);

  // Background of the data area, pen of its frame, colour outside it.
  TColor ChartColor() const noexcept { return RcChartCol; }
  void SetChartColor(TColor Value);
  TColor ChartFrameColor() const noexcept { return FChartFrameCol; }
  void SetChartFrameColor(TColor Value);
  TColor WindColor() const noexcept { return RcWindCol; }
  void SetWindColor(TColor Value);
  // The shadow rim along the right and bottom edges; its width is limited to 0..32 pixels.
  Integer ShadowWidth() const noexcept { return F3DRim; }
  void SetShadowWidth(Integer Value);
  TShadowStyle ShadowStyle() const noexcept { return RcShadowStyle; }
  void SetShadowStyle(TShadowStyle Value);
  TColor ShadowColor() const noexcept { return FShadowColor; }
  void SetShadowColor(TColor Value);
  TColor ShadowBakColor() const noexcept { return RcShadowBakCol; }
  void SetShadowBakColor(TColor Value);
  // Pixels between the control's edges and the data area, stored as given.
  Integer MarginLeft() const noexcept { return RcLRim; }
  void SetMarginLeft(Integer Value);
  Integer MarginRight() const noexcept { return RcRRim; }
  void SetMarginRight(Integer Value);
  Integer MarginTop() const noexcept { return RcTRim; }
  void SetMarginTop(Integer Value);
  Integer MarginBottom() const noexcept { return RcBRim; }
  void SetMarginBottom(Integer Value);
  // The data area that the size, the margins and the shadow width leave now.
  TDataArea DataArea() const noexcept;

  TMouseActMode MouseAction() const noexcept { return RcMouseAction; }
  void SetMouseAction(TMouseActMode Value) { RcMouseAction = Value; }
  bool MouseCursorFixed() const noexcept { return FMCurFixed; }
  void SetMouseCursorFixed(bool Value) { FMCurFixed = Value; }
  TColor MouseTraceColor() const noexcept { return FColorMTrace; }
  void SetMouseTraceColor(TColor Value) { FColorMTrace = Value; }
  bool MouseTraceInvert() const noexcept { return FMTraceInvert; }
  void SetMouseTraceInvert(bool Value) { FMTraceInvert = Value; }
  // Grid in world units to which panning with maPanGrid truncates the low ends.
  double PanGridDx() const noexcept { return FPanGridDx; }
  void SetPanGridDx(double Value) { FPanGridDx = Value; }
  double PanGridDy() const noexcept { return FPanGridDy; }
  void SetPanGridDy(double Value) { FPanGridDy = Value; }
  Integer NumMTracePoints() const noexcept { return FNumMTrace; }
  void ClearMouseTrace();

  // Crosshair 1.
  TCrossHair* CrossHair() const noexcept { return FCrossHair[1].get(); }
  // Position of crosshair 1..4 (0 outside); writes outside 1..4 do nothing. A write fires the crosshair's
  // OnChange (which repaints by the chart's rule) and then, unless the crosshair is off, redraws the crosshairs
  // quickly: the data area as last rendered is copied into the chart's bitmap, the crosshairs are drawn on it
  // and it is shown, also while painting is suppressed.
  double GetCHPosX(Integer chnum) const;
  double GetCHPosY(Integer chnum) const;
  void SetCHPosX(Integer chnum, double Value);
  void SetCHPosY(Integer chnum, double Value);
  double CrossHairPosX(Integer chnum) const { return GetCHPosX(chnum); }
  double CrossHairPosY(Integer chnum) const { return GetCHPosY(chnum); }
  void CrossHairSetPos(Integer chnum, double x, double y);

  // Display-list item 0..count-1: a copy; outside, an item of kind tkNone. Writing overwrites an existing item
  // (its text cut to MaxItemTextLength bytes); outside the list it does nothing.
  TrcChartItem GetChartItem(Integer ix) const;
  void SetChartitem(Integer ix, const TrcChartItem& Item);
  TrcChartItem DataContainer(Integer ix) const { return GetChartItem(ix); }
  Integer GetItemCount(TrcItem Kind) const;
  Integer ItemCount(TrcItem Kind) const { return GetItemCount(Kind); }
  // Trace point 1..NumMTracePoints; outside, a point whose Flag is $FFFF.
  TColoredPoint GetMTracePoint(Integer ix) const;
  TColoredPoint MouseTrace(Integer ix) const { return GetMTracePoint(ix); }

  // Layers that mouse zooming and panning act on; False outside 1..16, writes there ignored; no repaint.
  bool GetMAffLayer(Integer Layer) const;
  void SetMAffLayer(Integer Layer, bool Value);
  bool MouseAffectsLayer(Integer Layer) const { return GetMAffLayer(Layer); }
  // Visibility per item class 0..255 (True outside) and per layer 1..16 (False outside); a changed value
  // repaints, writes outside are ignored.
  bool GetClassVisib(Integer Cls) const;
  void SetClassVisib(Integer Cls, bool Value);
  bool ClassVisible(Integer Cls) const { return GetClassVisib(Cls); }
  bool GetLayerVisib(Integer Layer) const;
  void SetLayerVisib(Integer Layer, bool Value);
  bool LayerVisible(Integer Layer) const { return GetLayerVisib(Layer); }

  // Tick value ix (1-based) that the active layer's helper axis recorded at its last drawing, counted from the
  // low end of the range; 0 outside 1..the tick count.
  double GetTickPosX(Integer ix) const;
  double GetTickPosY(Integer ix) const;
  double TickPosX(Integer ix) const { return GetTickPosX(ix); }
  double TickPosY(Integer ix) const { return GetTickPosY(ix); }

  // Axis settings of a layer (layer 1's outside 1..16). The writers copy the given settings into the layer's,
  // which stay bound to this chart; outside 1..16 they do nothing. They repaint only at design time.
  TScalePropsHoriz* GetScalePropsX(Integer Layer) const;
  TScalePropsVert* GetScalePropsY(Integer Layer) const;
  void SetScalePropsX(Integer Layer, TScaleProps* Value);
  void SetScalePropsY(Integer Layer, TScaleProps* Value);
  TScalePropsHoriz* ScalePropsX(Integer Layer) const { return GetScalePropsX(Layer); }
  TScalePropsVert* ScalePropsY(Integer Layer) const { return GetScalePropsY(Layer); }
  // The axis settings of layer 1.
  TScalePropsHoriz* ScaleX() const { return GetScalePropsX(1); }
  void SetScaleX(TScaleProps* Value) { SetScalePropsX(1, Value); }
  TScalePropsVert* ScaleY() const { return GetScalePropsY(1); }
  void SetScaleY(TScaleProps* Value) { SetScalePropsY(1, Value); }
  // OnChange handler of every axis setting and its date format: every helper brought up to date, every layer's
  // range applied anew through the joins, then Paint.
  void ScalePropsChanged(TObject* Sender);
  // OnChange handler of the crosshairs, text labels, joins and background settings: the repaint rule.
  virtual void SubObjectChanged(TObject* Sender);

  TJointLayers* JointLayers() const noexcept { return FJointLayers.get(); }
  TBakGndImg* BackGroundImg() const noexcept { return FBakGndFile.get(); }

  // Sets the range of one layer (1..16), or of all 16 one after the other (Layer 0), and records it on the zoom
  // stack; equal ends are widened, joined axes follow their master. Painting is suppressed meanwhile and switched
  // back at the end (a repaint when it was on), then the repaint rule. Other layer numbers do nothing.
  void SetRange(Integer Layer, double xLo, double yLo, double xHi, double yHi);
  // Records the ranges of all 16 layers in the ring (nothing while loading).
  void PushZoomStack();
  // Empties the ring and records the current ranges.
  void ClearZoomStack();
  // StackIx 0 is the newest entry, -15 the oldest (Left = X low, Top = Y high, Right = X high, Bottom = Y low);
  // another StackIx or a layer outside 1..16 gives an all-zero rectangle.
  TRectDouble GetZoomStackEntry(Integer Layer, Integer StackIx) const;
  TRectDouble ZoomStack(Integer Layer, Integer StackIx) const { return GetZoomStackEntry(Layer, StackIx); }

  // Text labels: a label is in use while its Mode is not tlOff. AddTextLabel fills the lowest free label and
  // returns its number, 0 when all 30 are in use. The template is label PropertyTemplate when in 1..30.
  Integer AddTextLabel(double PosX, double PosY, TColor TxtColor, const std::string& Txt, Integer PropertyTemplate);
  // Fills label Idx; nothing outside 1..30.
  void SetTextLabel(Integer Idx, double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                    Integer PropertyTemplate);
  void HideAllTextLabels();
  void ClearAllTextLabels();
  // Label ix; raises EKRDDOdariError outside 1..30. The writer copies the given label into label ix; it takes
  // the given label's OnChange along only when that is empty or belongs to one of this chart's labels.
  TTextLabel* GetFTextLabel(Integer ix) const;
  void SetFTextLabel(Integer ix, TTextLabel* Value);
  TTextLabel* TextLabels(Integer ix) const { return GetFTextLabel(ix); }

  // Places margins, caption and the axes of layers 1..4 as the layout's row says and hides the axes of layers
  // 5..16; one repaint at the end when painting is on.
  void SetStdLayout(TrcLayout Layout);

  // The black-and-white switch. SwitchToBlackWhite keeps the window, frame, chart, control font and shadow
  // colours and every layer's axis and axis-font colours, then sets black on white (shadow silver on white) and
  // brings the helper axes up to date; RestoreColors writes the kept colours back. Neither repaints. The grid,
  // the display list, the labels, the crosshairs, the background and a descendant's data keep their colours.
  void SwitchToBlackWhite();
  void RestoreColors();

  // The outputs. Each runs with painting suppressed, in black and white when BlkWhite, and ends with
  // SuppressPaint False and no repaint, whatever it was before; when a step fails, colours, the helper axes'
  // canvas and SuppressPaint are restored the same way and the error passes on. Afterwards ChartBmp holds the
  // output's picture until the next repaint. A descendant overrides the full forms; the short forms call them.
  //
  // The bitmap outputs render the data area as the screen does (RenderData), with the crosshairs when asked.
  // The whole control as a bitmap on the clipboard.
  virtual void CopyToClipboard(bool BlkWhite, bool IncludeCrossHairs);
  void CopyToClipboard(bool BlkWhite) { CopyToClipboard(BlkWhite, false); }
  // The data area alone as a bitmap on the clipboard.
  virtual void CopyToClipboardDAOnly(bool BlkWhite, bool IncludeCrossHairs);
  void CopyToClipboardDAOnly(bool BlkWhite) { CopyToClipboardDAOnly(BlkWhite, false); }
  // The whole control, or the data area alone, copied into ABitmap; nothing at all when ABitmap is nullptr.
  virtual void CopyToBitmap(TBitmap* ABitmap, bool BlkWhite, bool IncludeCrossHairs);
  void CopyToBitmap(TBitmap* ABitmap, bool BlkWhite) { CopyToBitmap(ABitmap, BlkWhite, false); }
  virtual void CopyToBitmapDAOnly(TBitmap* ABitmap, bool BlkWhite, bool IncludeCrossHairs);
  void CopyToBitmapDAOnly(TBitmap* ABitmap, bool BlkWhite) { CopyToBitmapDAOnly(ABitmap, BlkWhite, false); }
  // The whole control, without crosshairs, as a BMP file. The name is FName's folder part (up to its last "/")
  // kept, its file-name part cut at the first "." (at most 255 bytes taken away) and ".bmp" appended. The file
  // is written beside the target and renamed into place; EInOutError when it cannot be written, an older file
  // of that name then being left whole.
  virtual void CopyToBMP(const std::string& FName, bool BlkWhite);
  // The vector outputs draw the frame, the axes, the data area's background and the display list
  // (RenderDisplayList), clipped to the data area: not what a descendant adds in RenderData, nor the
  // crosshairs or the mouse trace.
  // The whole control as a vector picture (SVG) on the clipboard.
  virtual void CopyToClipBoardWMF(bool BlkWhite);
  // The chart printed on the platform's printer, ScaleF times its size on the screen, centred across the page
  // half an inch below its top; the job is titled with Caption, or with Name when Caption is empty. A failed
  // job is aborted.
  virtual void PrintIt(double ScaleF, bool BlkWhite);

  // World to pixel in control coordinates, on the layer clamped to 1..16. On a logarithmic axis a value at or
  // below 1e-100 maps to the edge of the range's low end (the right or top edge of a reversed range). Each
  // coordinate is limited to -2147483647..2147483647 and rounded (ties to even); a NaN gives 0.
  void R2MLayer(Integer Layer, double x, double y, Integer& px, Integer& py) const;
  // Pixel to world, the inverse of R2MLayer, on the layer clamped to 1..16. An axis without a factor (no data
  // area, an empty range) gives the centre of its range; the results are always finite.
  void M2RLayer(Integer Layer, Integer px, Integer py, double& x, double& y) const;
  // Keeps the data area at least 80 x 20 pixels, then brings the isometric ranges, the helpers and the factors
  // up to date; no repaint.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

protected:
  // Runs Changes, in which axis settings change one by one, and takes the settings in once at the end
  // (ScalePropsChanged) when any of them changed, instead of after each. Inside another such run the outer one
  // takes them in.
  void ChangeAxisSettingsTogether(const std::function<void()>& Changes);
  void AssignTo(TPersistent* Dest) override;
  // The repaint: frame and helper axes into ChartBmp, background, data and mouse trace into GrafBmp, which is
  // copied onto ChartBmp; the crosshairs go into ChartBmp, which is copied onto the control's canvas. Counts
  // the repaints that pass its guard.
  void Paint() override;
  // Paint's guard: the control is shown (or being designed), not loading, and painting is not suppressed.
  bool PaintAllowed() const noexcept;
  // Window colour, shadow rim, caption and helper axes on Canvas (ChartBmp's or an output's); sizes ChartBmp
  // to the control and recomputes the factors.
  void DrawChartFrame(TCanvas* Canvas);
  // The data area's background in (Left, Top, Left + AWidth, Top + AHeight) of Canvas: the chart colour with
  // the background area, or the background image placed from (Left, Top). An image that cannot be loaded
  // is dropped (its name cleared) and the plain background drawn.
  virtual void DrawDataAreaBackground(TCanvas* Canvas, Integer Left, Integer Top, Integer AWidth, Integer AHeight);
  // The data drawn into Bitmap, on which the data area's top-left pixel lies at (Left, Top).
  virtual void RenderData(TBitmap* Bitmap, Integer Left, Integer Top, bool BlackWhite, bool SuppressGrid);
  // The visible text labels, 30 down to 1, as RenderDisplayList draws them on Canvas (data-area origin at
  // (ox, oy)). AnchorLayer 1..16 places data-attached anchors by that layer's axes instead of the label's own.
  void RenderTextLabels(TCanvas* Canvas, Integer ox, Integer oy, Integer AnchorLayer);
  // The layer whose axes place the data-attached anchors of the text labels that RenderData draws, 1..16, or 0
  // for each label's own (the chart's). The mouse catches and drags the labels by the same rule.
  virtual Integer LabelAnchorLayer() const { return 0; }
  // What the renderers draw from (dodari_render.h), as the chart is now: a layer's maps and range ends (1..16);
  // the display list's items in use, every layer's view, the visibility flags, the labels, the data area and the
  // item settings.
  detail::TLayerView LayerView(Integer Layer) const;
  detail::TDisplayListView DisplayListView() const;
  // Event fired with the canvas and the control pixel of Canvas's origin, the data area's top-left corner lying
  // at (ox, oy); the canvas's pen and brush colours are put back after it, whatever its handler did to them.
  void FireRenderEvent(const TRenderEvent& Event, TCanvas* Canvas, Integer ox, Integer oy);
  // The data-area bitmap sized anew in the width, the height or both.
  void SizeDataArea(bool Width, bool Height);
  // A mouse zoom or pan ended a step: RenderedDataChanged, then OnZoomPan.
  virtual void ZoomPanned();
  // Something that RenderData draws from has just changed: a margin or the shadow width (EdgeChanged), a text
  // label, a standard layout, the size, the ranges by a zoom or pan, the chart or frame colour; and every output
  // begins with it, as it renders from the chart as it is. A descendant that keeps its rendering cached marks it
  // stale here; the chart renders anew at every repaint and does nothing.
  virtual void RenderedDataChanged() {}
  // CalcScaleFactors gave the layer (1..16) another map on either axis. A descendant whose cached rendering
  // draws from that layer marks it stale here; the chart does nothing.
  virtual void LayerMapChanged(Integer) {}
  // The size changed: RenderedDataChanged, then OnResize.
  void Resize() override;
  // The mouse trace drawn into Bitmap, on which the data area's top-left pixel lies at (dx, dy).
  void DrawMouseTrace(Integer dx, Integer dy, TBitmap* Bitmap);
  // The crosshairs, 4 first, into a bitmap whose origin lies at control pixel (dx, dy).
  void DrawCrossHairs(Integer dx, Integer dy, TBitmap* Bitmap);
  // DrawCrossHairs(x, y, Bitmap), then Bitmap drawn on Canvas at (x, y).
  void ShowChartBitmap(Integer x, Integer y, TBitmap* Bitmap, TCanvas* Canvas);

  // The grid of the active layer in RcGridStyle on Canvas, on which the data area's top-left pixel lies at
  // (ox, oy). Each run of positions ends at the axis's high end, at a position that is not a number, or after
  // 1000 steps; gsPoints sets at most 1000 points in all.
  void DrawGrid(TCanvas* Canvas, Integer ox, Integer oy);
  // The positions of one grid run along the active layer's X or Y axis, in drawing order.
  std::vector<double> GridRun(bool IsY) const;
  // The first grid position of the active layer's X or Y axis, from the smaller range end lo and step s.
  double GridStartPos(double lo, bool IsLog, double s, bool IsY) const;
  // The grid position after pos on the active layer's X or Y axis; ix (1-based) is the index of the wanted
  // position, used for s = 0 (the helper's ticks; past them, the larger range end, which ends the run).
  double NextGridPos(double pos, bool IsLog, double s, Integer ix, bool IsY) const;
  // The active layer's X or Y axis settings.
  const TScaleProps& AxisProps(bool IsY) const;

  // The range operations: geometric rules, then the joins, then the checks that decide what is taken. Layers
  // outside 1..16 are ignored. Push records a taken range on the zoom stack; Limit applies the zoom limits.
  void ApplyLayerRange(Integer Layer, double xLo, double yLo, double xHi, double yHi, bool Push, bool Limit);
  void SetLayerRangeJoined(Integer Layer, double xLo, double yLo, double xHi, double yHi, bool Push, bool Limit);
  void SetLayerRange(Integer Layer, double xLo, double yLo, double xHi, double yHi, bool Push, bool Limit);
  // The value-to-pixel map of a layer's X or Y axis as CalcScaleFactors last derived it: its factors, the axis's
  // logarithmic switch and the pixel of values at or below the log floor.
  TAxisMap LayerMap(Integer Layer, bool IsY) const;
  // Makes a helper axis show one axis setting.
  void SyncScaleFromProps(TScale* Scale, TScaleProps* Props);
  // Gives one axis setting its line and text colours and its helper axis the same (the black-and-white switch).
  void SetAxisColors(TScale* Scale, TScaleProps* Props, TColor Line, TColor Text);
  void SyncAllScales();
  // Paint when automatic redraw is on or the component is being designed.
  void RepaintRule();
  bool Loading() const noexcept { return (ComponentState() & csLoading) != 0; }
  bool Designing() const noexcept { return (ComponentState() & csDesigning) != 0; }

  // Keeps SuppressPaint set for a scope. Every exit puts the saved value back into the field (no repaint);
  // Restore writes it back through SetSuppressPaint instead, which paints when it becomes False.
  class TPaintSuppression {
  public:
    explicit TPaintSuppression(TCustomDOdari& Chart);
    ~TPaintSuppression();
    TPaintSuppression(const TPaintSuppression&) = delete;
    TPaintSuppression& operator=(const TPaintSuppression&) = delete;
    void Restore();

  private:
    TCustomDOdari& FChart;
    bool FSaved;
    bool FPending = true;
  };

  // The chart's records (chart_settings.h), each as a whole.
  TChartSettings& ChartSettings() noexcept { return *this; }
  TChartSavedColors& ChartSavedColors() noexcept { return *this; }
  TChartDrag& ChartDrag() noexcept { return *this; }
  TChartEvents& ChartEvents() noexcept { return *this; }

  // The chart's state besides its records; defaults are those after Create.
  // The display list: FNumChartItems items in use, FNumAllocated places, growing by FAllocSize.
  Integer FNumChartItems = 0;
  Integer FNumAllocated = 0;
  Integer FAllocSize = ChartAllocStep;
  std::vector<TrcChartItem> FDataContainer;
  Integer FLastElemOnShow = 0;
  std::array<Integer, NumItemKinds> FItemCount{};
  // The mouse trace, in world units of the active layer: MaxMTracePoints places, FNumMTrace of them in use.
  std::vector<TColoredPoint> FMTrace;
  Integer FNumMTrace = 0;
  TColor FColorMTrace = 0xFFFFFF;
  bool FMTraceInvert = true;
  // A mouse move is being handled.
  bool MouseMoveActive = false;
  // Scratch bitmap, image of the data area, image of the whole control.
  std::unique_ptr<TBitmap> AuxBmp;
  std::unique_ptr<TBitmap> GrafBmp;
  std::unique_ptr<TBitmap> ChartBmp;
  std::unique_ptr<TBakGndImg> FBakGndFile;
  std::unique_ptr<detail::TBackgroundPicture> FBackground;  // the decoded picture of FBakGndFile's file
  std::unique_ptr<TJointLayers> FJointLayers;
  // Each layer's value-to-pixel maps, X and Y, as CalcScaleFactors last derived them: FMapX[n].K and .D are the
  // layer factors Cpkx[n] and Cpdx[n], FMapY[n].K and .D are Cpky[n] and Cpdy[n].
  detail::TPerLayer<TAxisMap> FMapX, FMapY;
  detail::TNumbered<std::unique_ptr<TCrossHair>, MaxCrossHairs> FCrossHair;
  detail::TNumbered<std::unique_ptr<TTextLabel>, MaxTextLabels> FTextLabels;
  // Helper axes, owned as components of the chart.
  detail::TPerLayer<TScale*> FScalesX, FScalesY;
  detail::TPerLayer<std::unique_ptr<TScalePropsHoriz>> FScalePropsX;
  detail::TPerLayer<std::unique_ptr<TScalePropsVert>> FScalePropsY;
  // Zoom stack: per layer 16 slots; FZStackPoi is the slot the next push writes.
  detail::TPerLayer<detail::TNumbered<TRectDouble, ZoomStackDepth>> FZoomStack;
  Integer FZStackPoi = 1;
  // Automatic redraw is on, except while ResetComp runs.
  bool FAutoRedraw = true;
  bool FSuppressPaint = true;
  // While the reset sets the axis settings one by one, a changed setting is only noted (FScalePropsPending);
  // the chart takes all of them in once at the end.
  bool FScalePropsDeferred = false;
  bool FScalePropsPending = false;
  // Repaints that passed Paint's guard.
  Integer FPaintCount = 0;

private:
  // The joins' notice: every joined axis takes its master's range (a free axis keeps the layer's own), then the
  // change handler.
  void JointLayersChanged(TObject* Sender);
  // Binds the joins' notice to this chart.
  void BindJointLayers();

  // The state an output changes and puts back on every exit (dodari_outputs.cpp).
  class TOutputScope;

  // The common steps of the bitmap outputs: the data area rendered into Temp, and with WholeControl the frame
  // drawn into ChartBmp and Temp copied onto it.
  void RenderOutputBitmap(TBitmap& Temp, bool WholeControl, bool BlkWhite, bool IncludeCrossHairs);
  // The common steps of the vector outputs on Canvas, whose mapping is set: frame, background and the display
  // list, clipped to Clip (device pixels).
  void DrawVectorOutput(TCanvas* Canvas, const TRect& Clip, bool BlkWhite, bool MarkBounds);

  // The horizontal and the vertical settings of a layer.
  std::array<TScaleProps*, 2> LayerProps(Integer L) const;
  void BindSubObjects();
  void BindHelper(TScale* Helper);
  void ResetLayerAxes(Integer Layer);
  void ResetLayerLooks();
  // Crosshairs and text labels back to their defaults, each bound to this chart.
  void ResetCrossHairsAndLabels();
  // Source's display list: the items in use copied, as many places as Source has (at least one).
  void TakeDisplayList(const TCustomDOdari& Source);
  void RedrawCrossHairsQuickly(Integer chnum);
  void FillTextLabel(TTextLabel& Label, double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                     Integer PropertyTemplate);
  // A margin or the shadow width changed: data area, isometric Y ranges (margins only), helpers, factors.
  enum TEdge : Byte { edLeft, edRight, edTop, edBottom, edShadow };
  void EdgeChanged(TEdge Edge);
  void AdjustIsometric(Integer Layer);
  // Half the Y span that gives a layer with the X span XSpan the same scale on both axes; False when the data
  // area has no width.
  bool IsometricHalf(double XSpan, double& Half) const;
  bool OwnsTextLabel(const TTextLabel* Label) const;

public:
  // Mouse handling. MouseAction chooses what the mouse does: panning and zooming act on the layers marked in
  // MouseAffectsLayer, a drag starts with the first move that has the left button down and records the pixel
  // and the ranges of every layer at that moment. A double click makes the next MouseDown or MouseUp do
  // nothing (the platform delivers down, up, DblClick, down with ssDouble, up).
  void DblClick() override;
  // Starts a window (rubber band, zoom and select rectangles) at a left press inside the data area.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Ends a trace stroke or a window; the pan and zoom-drag modes record the ranges on the zoom stack.
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // The window's mouse move: dropped while one is being handled already (an event handler that processes
  // messages), else MouseMoveInChart and OnMouseMoveInChart. The guard is released on every exit.
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  // v truncated toward zero to a multiple of PanGridDx (PanGridDy); v itself when the grid is not positive.
  double SnapToPanGridX(double v) const;
  double SnapToPanGridY(double v) const;
  // The cursor a mouse action shows inside the data area; False when the action leaves the cursor as it is.
  static bool MouseActionCursor(TMouseActMode Mode, TCursor& Cursor);

protected:
  // One mouse move: OnMouseMove, the action of MouseAction, the mouse position in world units and the cursor.
  virtual void MouseMoveInChart(TShiftState Shift, Integer X, Integer Y);

private:
  bool InDataArea(Integer X, Integer Y) const;
  void ClampToDataArea(Integer& X, Integer& Y) const;
  void RecordAnchors(Integer X, Integer Y);
  // The drag state of a move with the left button: False (and the button taken as up) without it; on the first
  // move with it the anchors are recorded and the result is False; True on every move after that.
  bool DragGoesOn(TShiftState Shift, Integer X, Integer Y);
  // The drag modes; each returns with LButtonWasDown telling whether a drag is on.
  void PanMove(TShiftState Shift, Integer X, Integer Y);
  void ZoomDragMove(TShiftState Shift, Integer X, Integer Y);
  void CrossHairDragMove(TShiftState Shift, Integer X, Integer Y);
  void LabelDragMove(TShiftState Shift, Integer X, Integer Y);
  void WindowMove(Integer& X, Integer& Y);
  void WindowUp(TMouseButton Button);
  void TraceMove(TShiftState Shift, Integer& X, Integer& Y);
  // The window's figure between the anchor and (X, Y), drawn in XOR on the control's canvas.
  void DrawWindowFigure(Integer X, Integer Y);
};
