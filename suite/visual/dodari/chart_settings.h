#pragma once
// The records the chart TCustomDOdari is made of besides its sub-objects: its plain settings, the colours its
// black-and-white switch saves, the loose state of a mouse drag and its events. Each record's defaults are what
// a new chart has after its reset; each record says what the chart's reset (ResetComp) keeps of it and what the
// chart's copy (Assign) does not take. The fields keep the chart's names: the chart's code reads them as its own.

#include <string>

#include "platform/graphics/graphics_objects.h"
#include "platform/gui/control_types.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/foundation/krdbase/records.h"
#include "suite/visual/dodari/dodari_types.h"
#include "suite/visual/scale/scale.h"

class TCustomDOdari;

struct TChartSettings {
  TrcLayout FStdLayout = rcl_X1Bottom_Y1Left;
  // Grid in world units to which panning with maPanGrid truncates the low ends.
  double FPanGridDx = 1.0;
  double FPanGridDy = 1.0;
  // Visibility per item class and per layer.
  detail::TClassFlags FItClassVisib = detail::AllSetTo<detail::TClassFlags>(true);
  detail::TPerLayer<bool> FLayerVisib = detail::AllSetTo<detail::TPerLayer<bool>>(true);
  Integer FDataTag = 0;
  // Grid of the data area, spacing in world units.
  GridStyleType RcGridStyle = gsNone;
  TColor RcGridCol = 0;
  double RcGridDx = 0, RcGridDy = 0;
  // Pixels between the control's edges and the data area.
  Integer RcLRim = 50, RcRRim = 20, RcTRim = 20, RcBRim = 40;
  Integer F3DRim = 0;
  TShadowStyle RcShadowStyle = ssFlying;
  TColor FShadowColor = clGrayText;
  TColor RcShadowBakCol = clBtnFace;
  TMouseActMode RcMouseAction = maNone;
  TColor RcDataCol = 0;
  TColor FChartFrameCol = 0;
  TColor RcFillCol = 0xC0C0C0;
  TColor RcChartCol = 0xFFFFFF;
  TPenStyle RcPenStyle = psSolid;
  TColor RcWindCol = clBtnFace;
  Byte RcLineWid = 1;
  std::string FChartCaption;
  Integer FCaptPosX = 0, FCaptPosY = -16;
  TAlignment FCaptAlignment = taRightJustify;
  TCaptionAnchorHoriz FCaptAnchorX = cahChartRight;
  TCaptionAnchorVert FCaptAnchorY = cavChartTop;
  Byte RcClassDefault = 0;
  Integer FActiveLayer = 1;
  // Layers that mouse zooming and panning act on: layer 1.
  detail::TPerLayer<bool> FMouseAffLayer{{true}};
  TFigType RcXLabelType = ftNum, RcYLabelType = ftNum;
  bool FMCurFixed = true;
  bool FAvoidDupMarks = false;
  Integer FDupMarksMinD = 1;
  Integer FNumPPa = 0;
  TFontStyles FTextFontStyle;
  TTextBkg FTextBkStyle = tbClear;
  TColor FTextBkColor = 0xFFFFFF;
  TAlignment FTextAlignment = taCenter;
  // The screen's relative pixel width and height: its pixels are square.
  Integer Fxasp = 36, Fyasp = 36;
  bool FIsometric = false;
  bool FTranspItems = false;
  // Zoom limits: lowest X, lowest Y, highest X, highest Y; all zero means none.
  std::array<double, 4> FZoomRange{};
  // Charts sharing data with this one: plain references, held and copied only.
  TCustomDOdari* FUseDataOf = nullptr;
  detail::TNumbered<TCustomDOdari*, 4> FDataUsers{};
  Integer FDataUsersNum = 0;

  // What the reset makes of Now: the defaults, but the grid colour and the items' transparency stay, and so do
  // the margins until the standard layout places them.
  static TChartSettings AfterReset(const TChartSettings& Now) {
    TChartSettings s;
    s.RcGridCol = Now.RcGridCol;
    s.FTranspItems = Now.FTranspItems;
    s.RcLRim = Now.RcLRim;
    s.RcRRim = Now.RcRRim;
    s.RcTRim = Now.RcTRim;
    s.RcBRim = Now.RcBRim;
    return s;
  }
  // What the copy of Source makes of Own: Source's settings with Own's pan grid.
  static TChartSettings Copied(const TChartSettings& Source, const TChartSettings& Own) {
    TChartSettings s = Source;
    s.FPanGridDx = Own.FPanGridDx;
    s.FPanGridDy = Own.FPanGridDy;
    return s;
  }
};

// The colours the black-and-white switch saves, to be written back: a reset keeps them, a copy takes them.
struct TChartSavedColors {
  TColor ColBakShadow = 0, ColBakShadowBgnd = 0, ColBakWindow = 0, ColBakChart = 0, ColBakFrame = 0, ColBakFont = 0;
  detail::TPerLayer<TColor> ColBakScalesX{}, ColBakScalesY{}, ColBakSclFontX{}, ColBakSclFontY{};
};

// The loose state of the mouse between its events.
struct TChartDrag {
  bool LButtonWasDown = false;
  // Drag anchors per layer: the pixel where the drag started and the ranges at that moment.
  detail::TPerLayer<Integer> FMAnchorScrX{}, FMAnchorScrY{};
  detail::TPerLayer<double> FMAnchorRcLoX{}, FMAnchorRcLoY{}, FMAnchorRcHiX{}, FMAnchorRcHiY{};
  TZoomState FZoomState = zsNormal;
  // The state of a mouse box; no operation starts one, so it stays msNormal.
  TMouseBoxState MouseBoxState = msNormal;
  Integer LastMouseX = 0, LastMouseY = 0;
  // A double click came: the next press or release does nothing.
  bool FWasDblClk = false;
  // The corners of a mouse box (held and copied only) and of the window's figure: where it started and the
  // corner drawn last.
  Integer MouseBoxX1 = 0, MouseBoxX2 = 0, MouseBoxY1 = 0, MouseBoxY2 = 0;
  Integer WindAnchorX = 0, WindAnchorY = 0, WindOldCornerX = 0, WindOldCornerY = 0;
  // The crosshair and the text label a drag caught last.
  Integer CHNext = 0, TLNext = 0;
  // The mouse position in world units of the active layer.
  double FMousePosX = 0, FMousePosY = 0;

  // What the reset makes of Now: no drag, no window being drawn, no mouse box, no double click; the window's
  // corners, the crosshair and label caught last and the mouse position stay.
  static TChartDrag AfterReset(const TChartDrag& Now) {
    const TChartDrag fresh;
    TChartDrag d = Now;
    TakeStart(d, fresh);
    d.LButtonWasDown = fresh.LButtonWasDown;
    d.FZoomState = fresh.FZoomState;
    d.MouseBoxState = fresh.MouseBoxState;
    d.LastMouseX = fresh.LastMouseX;
    d.LastMouseY = fresh.LastMouseY;
    return d;
  }
  // What the copy of Source makes of Own: Source's state with Own's drag anchors and double-click mark.
  static TChartDrag Copied(const TChartDrag& Source, const TChartDrag& Own) {
    TChartDrag d = Source;
    TakeStart(d, Own);
    return d;
  }

private:
  // The drag anchors and the double-click mark of From.
  static void TakeStart(TChartDrag& To, const TChartDrag& From) {
    To.FMAnchorScrX = From.FMAnchorScrX;
    To.FMAnchorScrY = From.FMAnchorScrY;
    To.FMAnchorRcLoX = From.FMAnchorRcLoX;
    To.FMAnchorRcLoY = From.FMAnchorRcLoY;
    To.FMAnchorRcHiX = From.FMAnchorRcHiX;
    To.FMAnchorRcHiY = From.FMAnchorRcHiY;
    To.FWasDblClk = From.FWasDblClk;
  }
};

// The chart's events: a copy takes all of them.
struct TChartEvents {
  TMouseMoveInChartEvent OnMouseMoveInChart;
  TZoomPanEvent OnZoomPan;
  TSelectRectEvent OnSelectRect;
  TSelectRectEvent OnRubberBand;
  // Forwarded from every helper axis with the chart as Sender.
  TScaleTickDrawnEvent OnScaleTickDrawn;
  TBeforeTickLabelEvent OnBeforeTickLabel;
  TRenderEvent OnDataRendered;
  TRenderEvent OnBefRenderData;
  TBeforeCrossHMoveEvent OnBeforeCrossHairMove;
  TRenderEvent OnScalesRendered;
  TCrossHairMoveEvent OnCrossHairMove;
  TTextLabelMoveEvent OnTextLabelMove;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnMouseEnter;
};
