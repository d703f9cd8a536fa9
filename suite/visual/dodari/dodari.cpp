// The chart's model: construction, reset, loading, copy and destruction, the painting switch and the array
// properties of the display list, the trace, the crosshairs, the item classes and the layers.

#include "suite/visual/dodari/dodari.h"

#include <algorithm>
#include <typeinfo>

#include "platform/runtime/strings.h"
#include "suite/foundation/krdcolors/colortables.h"
#include "suite/visual/dodari/dodari_cursors.h"

namespace {

// ASPECTX and ASPECTY of the screen: its pixels are square.
constexpr Integer ScreenAspect = 36;

// Sets a flag for a scope and puts the saved value back when the scope is left early, by an exception.
class TFlagScope {
public:
  TFlagScope(bool& Flag, bool Value) : FFlag(Flag), FSaved(Flag) { Flag = Value; }
  ~TFlagScope() {
    if (FPending) FFlag = FSaved;
  }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;
  // The scope ran to its end: the flag keeps the value it has now.
  void Done() { FPending = false; }

private:
  bool& FFlag;
  bool FSaved;
  bool FPending = true;
};

// Copies a sub-object's settings from Source; the sub-object keeps notifying whoever it notified before.
template <class T>
void AssignKeepingBinding(T& Dest, T* Source) {
  TNotifyEvent binding = Dest.OnChange;
  Dest.Assign(Source);
  Dest.OnChange = std::move(binding);
}

// The text cut to at most Max bytes, never inside a UTF-8 sequence.
std::string CutText(const std::string& Text, std::size_t Max) {
  if (Text.size() <= Max) return Text;
  std::size_t n = Max;
  while (n > 0 && (static_cast<unsigned char>(Text[n]) & 0xC0) == 0x80) --n;
  return Text.substr(0, n);
}

}  // namespace

TCustomDOdari::TPaintSuppression::TPaintSuppression(TCustomDOdari& Chart)
    : FChart(Chart), FSaved(Chart.FSuppressPaint) {
  Chart.FSuppressPaint = true;
}

TCustomDOdari::TPaintSuppression::~TPaintSuppression() {
  if (FPending) FChart.FSuppressPaint = FSaved;
}

void TCustomDOdari::TPaintSuppression::Restore() {
  FPending = false;
  FChart.SetSuppressPaint(FSaved);
}

TCustomDOdari::TCustomDOdari(TComponent* AOwner) : TCustomControl(AOwner), Fxasp(ScreenAspect), Fyasp(ScreenAspect) {
  MouseMoveActive = false;
  for (Integer i = 1; i <= MaxCrossHairs; ++i) FCrossHair[i] = std::make_unique<TCrossHair>();
  for (Integer i = 1; i <= MaxTextLabels; ++i) FTextLabels[i] = std::make_unique<TTextLabel>();
  FBakGndFile = std::make_unique<TBakGndImg>(this);
  FJointLayers = std::make_unique<TJointLayers>(this);
  GrafBmp = std::make_unique<TBitmap>();
  ChartBmp = std::make_unique<TBitmap>();
  AuxBmp = std::make_unique<TBitmap>();
  FBackground = std::make_unique<detail::TBackgroundPicture>();
  for (Integer L = 1; L <= MaxLayers; ++L) {
    FScalesX[L] = new TScale(this);
    FScalePropsX[L] = std::make_unique<TScalePropsHoriz>();
    FScalesY[L] = new TScale(this);
    FScalePropsY[L] = std::make_unique<TScalePropsVert>();
  }
  SetHeight(200);
  SetWidth(280);
  RcLRim = 50;
  RcRRim = 10;
  RcTRim = 16;
  RcBRim = 32;
  FNumMTrace = 0;
  FColorMTrace = 0xFFFFFF;
  FMTraceInvert = true;
  FMTrace.assign(MaxMTracePoints, TColoredPoint{});
  SizeDataArea(true, true);
  ChartBmp->SetSize(Width(), Height());
  ResetComp();
  OnMouseMoveInChart = nullptr;
  OnZoomPan = nullptr;
  OnSelectRect = nullptr;
  OnRubberBand = nullptr;
  OnScaleTickDrawn = nullptr;
  OnBeforeTickLabel = nullptr;
  OnDataRendered = nullptr;
  OnBefRenderData = nullptr;
  OnBeforeCrossHairMove = nullptr;
  OnScalesRendered = nullptr;
  OnCrossHairMove = nullptr;
  OnTextLabelMove = nullptr;
  OnMouseLeave = nullptr;
  OnMouseEnter = nullptr;
}

TCustomDOdari::~TCustomDOdari() {
  // Nothing may notify the chart while its parts go.
  for (Integer i = 1; i <= MaxCrossHairs; ++i) FCrossHair[i]->OnChange = nullptr;
  for (Integer i = 1; i <= MaxTextLabels; ++i) FTextLabels[i]->OnChange = nullptr;
  FBakGndFile->OnChange = nullptr;
  FJointLayers->OnChange = nullptr;
  FJointLayers->FOwner = nullptr;
  for (Integer L = 1; L <= MaxLayers; ++L) {
    for (TScaleProps* p : LayerProps(L)) {
      p->OnChange = nullptr;
      p->DateFormat()->OnChange = nullptr;
    }
    delete FScalesX[L];
    delete FScalesY[L];
    FScalesX[L] = FScalesY[L] = nullptr;
  }
}

std::array<TScaleProps*, 2> TCustomDOdari::LayerProps(Integer L) const {
  return {FScalePropsX[L].get(), FScalePropsY[L].get()};
}

void TCustomDOdari::BindHelper(TScale* Helper) {
  Helper->OnScaleTickDrawn = [this](TObject*, TCanvas* Canvas, TScaleType ScaleType, double CurrentTickPos,
                                    Integer ChartX, Integer ChartY) {
    if (OnScaleTickDrawn) OnScaleTickDrawn(this, Canvas, ScaleType, CurrentTickPos, ChartX, ChartY);
  };
  Helper->OnBeforeTickLabel = [this](TObject*, TScaleType ScaleType, double CurrentTickPos, std::string& TickLabel) {
    if (OnBeforeTickLabel) OnBeforeTickLabel(this, ScaleType, CurrentTickPos, TickLabel);
  };
  Helper->UseForeignCanvas(ChartBmp->Canvas(), 0, 0);
}

void TCustomDOdari::BindSubObjects() {
  const TNotifyEvent subObject = [this](TObject* Sender) { SubObjectChanged(Sender); };
  const TNotifyEvent scaleProps = [this](TObject* Sender) { ScalePropsChanged(Sender); };
  for (Integer i = 1; i <= MaxCrossHairs; ++i) FCrossHair[i]->OnChange = subObject;
  for (Integer i = 1; i <= MaxTextLabels; ++i) FTextLabels[i]->OnChange = subObject;
  FBakGndFile->OnChange = subObject;
  FJointLayers->OnChange = subObject;
  FJointLayers->FOwner = this;
  for (Integer L = 1; L <= MaxLayers; ++L) {
    for (TScaleProps* p : LayerProps(L)) {
      p->OnChange = scaleProps;
      p->DateFormat()->OnChange = scaleProps;
    }
    BindHelper(FScalesX[L]);
    BindHelper(FScalesY[L]);
  }
}

void TCustomDOdari::ResetLayerAxes(Integer L) {
  TScalePropsHoriz& px = *FScalePropsX[L];
  TScalePropsVert& py = *FScalePropsY[L];
  px.ResetComp();
  px.SetScaleLocation(slBottom);
  py.ResetComp();
  py.SetScaleLocation(slLeft);
  const TNotifyEvent scaleProps = [this](TObject* Sender) { ScalePropsChanged(Sender); };
  for (TScaleProps* p : LayerProps(L)) {
    p->OnChange = scaleProps;
    p->DateFormat()->OnChange = scaleProps;
  }
  for (TScale* helper : {FScalesX[L], FScalesY[L]}) {
    helper->ResetComp();
    BindHelper(helper);
    helper->SetTransparent(true);
    helper->SetColorBackGnd(RcWindCol);
    helper->SetFrameStyle(fsNone);
    helper->SetBounds(0, 0, Width(), Height());
  }
  SyncScaleFromProps(FScalesX[L], &px);
  FScalesX[L]->SetMarginLeft(RcLRim);
  FScalesX[L]->SetMarginRight(RcRRim + F3DRim - 1);
  SyncScaleFromProps(FScalesY[L], &py);
  FScalesY[L]->SetMarginTop(RcTRim);
  FScalesY[L]->SetMarginBottom(RcBRim + F3DRim - 1);
}

void TCustomDOdari::ResetComp() {
  TFlagScope redrawOff(FAutoRedraw, false);
  const TNotifyEvent subObject = [this](TObject* Sender) { SubObjectChanged(Sender); };

  FSuppressPaint = true;
  RegisterChartCursors();
  FWasDblClk = false;
  FStdLayout = rcl_X1Bottom_Y1Left;
  FNumChartItems = 0;
  FNumAllocated = 0;
  FAllocSize = ChartAllocStep;
  FDataContainer.assign(1, TrcChartItem{});
  RcClassDefault = 0;
  FAvoidDupMarks = false;
  FDupMarksMinD = 1;
  F3DRim = 0;
  FShadowColor = clGrayText;
  RcShadowBakCol = clBtnFace;
  RcShadowStyle = ssFlying;
  FActiveLayer = 1;

  FMouseAffLayer.Fill(false);
  FLayerVisib.Fill(true);
  FMouseAffLayer[1] = true;

  RcDataCol = 0;
  FChartFrameCol = 0;
  RcFillCol = 0xC0C0C0;
  RcChartCol = 0xFFFFFF;
  RcWindCol = clBtnFace;
  RcPenStyle = psSolid;
  RcLineWid = 1;
  FPanGridDx = 1.0;
  FPanGridDy = 1.0;
  FUseDataOf = nullptr;
  FDataUsers.Fill(nullptr);
  FDataUsersNum = 0;
  FChartCaption.clear();
  FCaptPosX = 0;
  FCaptPosY = -16;
  FCaptAlignment = taRightJustify;
  FCaptAnchorX = cahChartRight;
  FCaptAnchorY = cavChartTop;
  FItemCount.fill(0);
  FItemCount[tkNone] = 1;

  for (Integer i = 1; i <= MaxCrossHairs; ++i) {
    TCrossHair& ch = *FCrossHair[i];
    ch.OnChange = subObject;
    ch.SetPosX(0);
    ch.SetPosY(0);
    ch.SetLayer(i);
    ch.SetColor(0x0000FF);
    ch.SetMode(chOff);
    ch.SetLineType(psDashDotDot);
    ch.SetLineWid(1);
  }

  for (Integer i = 1; i <= MaxTextLabels; ++i) {
    TTextLabel& tl = *FTextLabels[i];
    tl.OnChange = subObject;
    tl.SetPosX(0);
    tl.SetPosY(0);
    tl.SetLayer(1);
    tl.SetAttachToData(tlamBoth);
    tl.SetAlignment(taCenter);
    tl.SetVerticalAlignment(vaBottom);
    tl.SetColorBkg(0xFFFFFF);
    tl.SetColorBorder(0);
    tl.SetShadowDx(3);
    tl.SetShadowDy(3);
    tl.SetColorShadow(0x808080);
    tl.SetTransparent(false);
    tl.SetCaption("");
    tl.SetFont(Font());
    tl.SetVisible(false);
    tl.SetMode(tlOff);
  }

  RcXLabelType = ftNum;
  RcYLabelType = ftNum;
  FBakGndFile->OnChange = subObject;
  FJointLayers->OnChange = subObject;
  FBakGndFile->SetName("");
  FDataTag = 0;
  FIsometric = false;
  FMCurFixed = true;
  FNumPPa = 0;
  FTextFontStyle = TFontStyles();
  FTextBkStyle = tbClear;
  FTextBkColor = 0xFFFFFF;
  FTextAlignment = taCenter;
  FItClassVisib.Fill(true);
  RcGridStyle = gsNone;
  RcGridDx = 0;
  RcGridDy = 0;

  GrafBmp->SetPixelFormat(pf32bit);
  AuxBmp->SetSize(10, 10);
  Fxasp = ScreenAspect;
  Fyasp = ScreenAspect;

  for (Integer L = 1; L <= MaxLayers; ++L) ResetLayerAxes(L);

  for (Integer L = 1; L <= MaxLayers; ++L) {
    for (TScale* helper : {FScalesX[L], FScalesY[L]}) {
      helper->SetSuppressPaint(true);
      helper->SetIsHelperComponent(true);
      helper->UseForeignCanvas(ChartBmp->Canvas(), 0, 0);
    }
    FScalesX[L]->SetName("RC_FScale_X_" + IntToStr(L));
    FScalesY[L]->SetName("RC_FScale_Y_" + IntToStr(L));
    TScalePropsHoriz& px = *FScalePropsX[L];
    TScalePropsVert& py = *FScalePropsY[L];
    px.SetColorScale(StdColors[L]);
    py.SetColorScale(StdColors[L]);
    const bool odd = L % 2 == 1;
    px.SetScaleType(odd ? sctXT : sctXB);
    px.SetScalePos((L - 1) / 2 * 30);
    py.SetScaleType(odd ? sctYR : sctYL);
    py.SetScalePos((L - 1) / 2 * 50);
  }

  SetStdLayout(rcl_X1Bottom_Y1Left);
  ClearZoomStack();

  FZoomRange.fill(0);
  RcMouseAction = maNone;
  LButtonWasDown = false;
  FMAnchorScrX.Fill(0);
  FMAnchorScrY.Fill(0);
  FMAnchorRcLoX.Fill(0);
  FMAnchorRcLoY.Fill(0);
  FMAnchorRcHiX.Fill(0);
  FMAnchorRcHiY.Fill(0);
  LastMouseX = 0;
  LastMouseY = 0;
  FZoomState = zsNormal;
  MouseBoxState = msNormal;
  FAutoRedraw = true;
  redrawOff.Done();
}

void TCustomDOdari::Loaded() {
  // Loading ends here.
  SetComponentState(ComponentState() & ~csLoading);
  for (Integer L = 1; L <= MaxLayers; ++L) {
    SyncScaleFromProps(FScalesX[L], FScalePropsX[L].get());
    SyncScaleFromProps(FScalesY[L], FScalePropsY[L].get());
    FScalePropsX[L]->FNotYetLoaded = false;
    FScalePropsY[L]->FNotYetLoaded = false;
  }
  CalcScaleFactors();
  Paint();
}

void TCustomDOdari::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TCustomDOdari*>(Source);
  if (s == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  if (s == this) return;
  // The copies of the axis settings must not notify anyone while the chart is half copied.
  for (Integer L = 1; L <= MaxLayers; ++L) {
    FScalePropsX[L]->OnChange = nullptr;
    FScalePropsY[L]->OnChange = nullptr;
  }
  FNumChartItems = s->FNumChartItems;
  FNumAllocated = s->FNumAllocated;
  FAllocSize = s->FAllocSize;
  LButtonWasDown = s->LButtonWasDown;
  ColBakShadow = s->ColBakShadow;
  ColBakShadowBgnd = s->ColBakShadowBgnd;
  ColBakWindow = s->ColBakWindow;
  ColBakChart = s->ColBakChart;
  ColBakFrame = s->ColBakFrame;
  ColBakFont = s->ColBakFont;
  FZoomState = s->FZoomState;
  FStdLayout = s->FStdLayout;
  MouseBoxState = s->MouseBoxState;
  LastMouseX = s->LastMouseX;
  LastMouseY = s->LastMouseY;
  MouseBoxX1 = s->MouseBoxX1;
  MouseBoxX2 = s->MouseBoxX2;
  MouseBoxY1 = s->MouseBoxY1;
  MouseBoxY2 = s->MouseBoxY2;
  WindAnchorX = s->WindAnchorX;
  WindAnchorY = s->WindAnchorY;
  WindOldCornerX = s->WindOldCornerX;
  WindOldCornerY = s->WindOldCornerY;
  FItClassVisib = s->FItClassVisib;
  FDataTag = s->FDataTag;
  RcGridStyle = s->RcGridStyle;
  RcGridCol = s->RcGridCol;
  RcGridDx = s->RcGridDx;
  RcGridDy = s->RcGridDy;
  RcLRim = s->RcLRim;
  RcRRim = s->RcRRim;
  RcTRim = s->RcTRim;
  RcBRim = s->RcBRim;
  F3DRim = s->F3DRim;
  RcShadowStyle = s->RcShadowStyle;
  FShadowColor = s->FShadowColor;
  RcShadowBakCol = s->RcShadowBakCol;
  RcMouseAction = s->RcMouseAction;
  RcDataCol = s->RcDataCol;
  FChartFrameCol = s->FChartFrameCol;
  RcFillCol = s->RcFillCol;
  RcChartCol = s->RcChartCol;
  RcPenStyle = s->RcPenStyle;
  RcWindCol = s->RcWindCol;
  RcLineWid = s->RcLineWid;
  FChartCaption = s->FChartCaption;
  FCaptPosX = s->FCaptPosX;
  FCaptPosY = s->FCaptPosY;
  FCaptAlignment = s->FCaptAlignment;
  FCaptAnchorX = s->FCaptAnchorX;
  FCaptAnchorY = s->FCaptAnchorY;
  RcClassDefault = s->RcClassDefault;
  FActiveLayer = s->FActiveLayer;
  RcXLabelType = s->RcXLabelType;
  RcYLabelType = s->RcYLabelType;
  FMousePosX = s->FMousePosX;
  FMousePosY = s->FMousePosY;
  FMCurFixed = s->FMCurFixed;
  FAvoidDupMarks = s->FAvoidDupMarks;
  FDupMarksMinD = s->FDupMarksMinD;
  CHNext = s->CHNext;
  TLNext = s->TLNext;
  FAutoRedraw = s->FAutoRedraw;
  FNumPPa = s->FNumPPa;
  FTextFontStyle = s->FTextFontStyle;
  FTextBkStyle = s->FTextBkStyle;
  FTextBkColor = s->FTextBkColor;
  FTextAlignment = s->FTextAlignment;
  Fxasp = s->Fxasp;
  Fyasp = s->Fyasp;
  FIsometric = s->FIsometric;
  FTranspItems = s->FTranspItems;
  FLastElemOnShow = s->FLastElemOnShow;
  FItemCount = s->FItemCount;
  FSuppressPaint = s->FSuppressPaint;

  const auto items = static_cast<std::size_t>(std::max(s->FNumChartItems, 0));
  const auto allocated = static_cast<std::size_t>(std::max(s->FNumAllocated, 0));
  FDataContainer.assign(s->FDataContainer.begin(), s->FDataContainer.begin() + static_cast<std::ptrdiff_t>(items));
  FDataContainer.resize(std::max({allocated, items, std::size_t{1}}));

  for (Integer L = 1; L <= MaxLayers; ++L) {
    FScalesX[L]->Assign(s->FScalesX[L]);
    FScalesY[L]->Assign(s->FScalesY[L]);
    FScalePropsX[L]->CopySettings(*s->FScalePropsX[L]);
    FScalePropsY[L]->CopySettings(*s->FScalePropsY[L]);
    ColBakScalesX[L] = s->ColBakScalesX[L];
    ColBakScalesY[L] = s->ColBakScalesY[L];
    ColBakSclFontX[L] = s->ColBakSclFontX[L];
    ColBakSclFontY[L] = s->ColBakSclFontY[L];
    FLayerVisib[L] = s->FLayerVisib[L];
    FMouseAffLayer[L] = s->FMouseAffLayer[L];
    Cpkx[L] = s->Cpkx[L];
    Cpdx[L] = s->Cpdx[L];
    Cpky[L] = s->Cpky[L];
    Cpdy[L] = s->Cpdy[L];
    FZoomStack[L] = s->FZoomStack[L];
  }
  FZStackPoi = s->FZStackPoi;
  FZoomRange = s->FZoomRange;
  FUseDataOf = s->FUseDataOf;
  FDataUsers = s->FDataUsers;
  FDataUsersNum = s->FDataUsersNum;

  AssignKeepingBinding(*FBakGndFile, s->FBakGndFile.get());
  for (Integer i = 1; i <= MaxCrossHairs; ++i) AssignKeepingBinding(*FCrossHair[i], s->FCrossHair[i].get());
  for (Integer i = 1; i <= MaxTextLabels; ++i) AssignKeepingBinding(*FTextLabels[i], s->FTextLabels[i].get());
  FJointLayers->FMasterLayerX = s->FJointLayers->FMasterLayerX;
  FJointLayers->FMasterLayerY = s->FJointLayers->FMasterLayerY;

  OnMouseMoveInChart = s->OnMouseMoveInChart;
  OnZoomPan = s->OnZoomPan;
  OnSelectRect = s->OnSelectRect;
  OnRubberBand = s->OnRubberBand;
  OnScaleTickDrawn = s->OnScaleTickDrawn;
  OnBeforeTickLabel = s->OnBeforeTickLabel;
  OnDataRendered = s->OnDataRendered;
  OnBefRenderData = s->OnBefRenderData;
  OnBeforeCrossHairMove = s->OnBeforeCrossHairMove;
  OnScalesRendered = s->OnScalesRendered;
  OnCrossHairMove = s->OnCrossHairMove;
  OnTextLabelMove = s->OnTextLabelMove;
  OnMouseLeave = s->OnMouseLeave;
  OnMouseEnter = s->OnMouseEnter;

  // Every sub-object, helper forwarder and join acts on this chart, never on the source.
  BindSubObjects();
  ScalePropsChanged(this);
  CalcScaleFactors();
  Paint();
}

void TCustomDOdari::AssignTo(TPersistent* Dest) {
  auto* d = dynamic_cast<TCustomDOdari*>(Dest);
  if (d != nullptr && typeid(*d) == typeid(*this))
    d->Assign(this);
  else
    TCustomControl::AssignTo(Dest);
}

void TCustomDOdari::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint) return;
  FSuppressPaint = Value;
  if (!Value) Paint();
}

void TCustomDOdari::RepaintRule() {
  if (FAutoRedraw || Designing()) Paint();
}

void TCustomDOdari::SubObjectChanged(TObject*) { RepaintRule(); }

void TCustomDOdari::ClearMouseTrace() {
  FNumMTrace = 0;
  Paint();
}

double TCustomDOdari::GetCHPosX(Integer chnum) const { return FCrossHair.Valid(chnum) ? FCrossHair[chnum]->PosX() : 0; }

double TCustomDOdari::GetCHPosY(Integer chnum) const { return FCrossHair.Valid(chnum) ? FCrossHair[chnum]->PosY() : 0; }

void TCustomDOdari::SetCHPosX(Integer chnum, double Value) {
  if (FCrossHair.Valid(chnum)) FCrossHair[chnum]->SetPosX(Value);
}

void TCustomDOdari::SetCHPosY(Integer chnum, double Value) {
  if (FCrossHair.Valid(chnum)) FCrossHair[chnum]->SetPosY(Value);
}

void TCustomDOdari::CrossHairSetPos(Integer chnum, double x, double y) {
  if (!FCrossHair.Valid(chnum)) return;
  FCrossHair[chnum]->SetPosX(x);
  FCrossHair[chnum]->SetPosY(y);
}

TrcChartItem TCustomDOdari::GetChartItem(Integer ix) const {
  if (ix < 0 || ix >= FNumChartItems) return TrcChartItem{};
  return FDataContainer[static_cast<std::size_t>(ix)];
}

void TCustomDOdari::SetChartitem(Integer ix, const TrcChartItem& Item) {
  if (ix < 0 || ix >= FNumChartItems) return;
  TrcChartItem& target = FDataContainer[static_cast<std::size_t>(ix)];
  target = Item;
  target.Text = CutText(Item.Text, MaxItemTextLength);
}

Integer TCustomDOdari::GetItemCount(TrcItem Kind) const {
  const auto k = static_cast<std::size_t>(Kind);
  return k < NumItemKinds ? FItemCount[k] : 0;
}

TColoredPoint TCustomDOdari::GetMTracePoint(Integer ix) const {
  if (ix < 1 || ix > FNumMTrace) {
    TColoredPoint none;
    none.Flag = 0xFFFF;
    return none;
  }
  return FMTrace[static_cast<std::size_t>(ix - 1)];
}

bool TCustomDOdari::GetMAffLayer(Integer Layer) const { return FMouseAffLayer.Valid(Layer) && FMouseAffLayer[Layer]; }

void TCustomDOdari::SetMAffLayer(Integer Layer, bool Value) {
  if (FMouseAffLayer.Valid(Layer)) FMouseAffLayer[Layer] = Value;
}

bool TCustomDOdari::GetClassVisib(Integer Cls) const { return !FItClassVisib.Valid(Cls) || FItClassVisib[Cls]; }

void TCustomDOdari::SetClassVisib(Integer Cls, bool Value) {
  if (!FItClassVisib.Valid(Cls) || FItClassVisib[Cls] == Value) return;
  FItClassVisib[Cls] = Value;
  Paint();
}

bool TCustomDOdari::GetLayerVisib(Integer Layer) const { return FLayerVisib.Valid(Layer) && FLayerVisib[Layer]; }

void TCustomDOdari::SetLayerVisib(Integer Layer, bool Value) {
  if (!FLayerVisib.Valid(Layer) || FLayerVisib[Layer] == Value) return;
  FLayerVisib[Layer] = Value;
  Paint();
}

namespace {
// Tick ix of a helper, counted from the low end of the range the settings give.
double TickFromLowEnd(const TScale& Helper, const TScaleProps& Props, Integer ix) {
  const Integer n = Helper.NumTicks();
  if (ix < 1 || ix > n) return 0;
  if (Props.RangeHigh() < Props.RangeLow()) ix = n - ix + 1;
  return Helper.GetTickPos(ix);
}
}  // namespace

double TCustomDOdari::GetTickPosX(Integer ix) const {
  return TickFromLowEnd(*FScalesX[FActiveLayer], *FScalePropsX[FActiveLayer], ix);
}

double TCustomDOdari::GetTickPosY(Integer ix) const {
  return TickFromLowEnd(*FScalesY[FActiveLayer], *FScalePropsY[FActiveLayer], ix);
}
