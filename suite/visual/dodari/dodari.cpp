// The chart's model: construction, reset, loading, copy and destruction, the painting switch and the array
// properties of the display list, the trace, the crosshairs, the item classes and the layers.

#include "suite/visual/dodari/dodari.h"

#include <algorithm>
#include <typeinfo>

#include "platform/runtime/strings.h"
#include "suite/foundation/krdcolors/colortables.h"
#include "suite/foundation/stringl/trimpad.h"
#include "suite/visual/dodari/dodari_cursors.h"
#include "suite/visual/dodari/flag_scope.h"

namespace {

// Copies a sub-object's settings from Source; the sub-object keeps notifying whoever it notified before.
template <class T>
void AssignKeepingBinding(T& Dest, T* Source) {
  TNotifyEvent binding = Dest.OnChange;
  Dest.Assign(Source);
  Dest.OnChange = std::move(binding);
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

TCustomDOdari::TCustomDOdari(TComponent* AOwner) : TCustomControl(AOwner) {
  for (Integer i = 1; i <= MaxCrossHairs; ++i) FCrossHair[i] = std::make_unique<TCrossHair>();
  for (Integer i = 1; i <= MaxTextLabels; ++i) FTextLabels[i] = std::make_unique<TTextLabel>();
  FBakGndFile = std::make_unique<TBakGndImg>(this);
  FJointLayers = std::make_unique<TJointLayers>();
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
  FMTrace.assign(MaxMTracePoints, TColoredPoint{});
  SizeDataArea(true, true);
  ChartBmp->SetSize(Width(), Height());
  ResetComp();
}

TCustomDOdari::~TCustomDOdari() {
  // Nothing may notify the chart while its parts go.
  for (Integer i = 1; i <= MaxCrossHairs; ++i) FCrossHair[i]->OnChange = nullptr;
  for (Integer i = 1; i <= MaxTextLabels; ++i) FTextLabels[i]->OnChange = nullptr;
  FBakGndFile->OnChange = nullptr;
  FJointLayers->OnChange = nullptr;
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
  BindJointLayers();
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
  const TDataArea area = DataArea();
  SyncScaleFromProps(FScalesX[L], &px);
  FScalesX[L]->SetMarginLeft(RcLRim);
  FScalesX[L]->SetMarginRight(area.FarMarginX(Width()));
  SyncScaleFromProps(FScalesY[L], &py);
  FScalesY[L]->SetMarginTop(RcTRim);
  FScalesY[L]->SetMarginBottom(area.FarMarginY(Height()));
}

// The helpers' painting state and names, and each layer's axis colour, side and distance from the data area.
void TCustomDOdari::ResetLayerLooks() {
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
}

void TCustomDOdari::ResetCrossHairsAndLabels() {
  const TNotifyEvent subObject = [this](TObject* Sender) { SubObjectChanged(Sender); };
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
}

void TCustomDOdari::ResetComp() {
  detail::TFlagScope redrawOff(FAutoRedraw, false);
  const TNotifyEvent subObject = [this](TObject* Sender) { SubObjectChanged(Sender); };

  FSuppressPaint = true;
  RegisterChartCursors();
  ChartSettings() = TChartSettings::AfterReset(ChartSettings());
  ChartDrag() = TChartDrag::AfterReset(ChartDrag());
  FNumChartItems = 0;
  FNumAllocated = 0;
  FAllocSize = ChartAllocStep;
  FDataContainer.assign(1, TrcChartItem{});
  FItemCount.fill(0);
  FItemCount[tkNone] = 1;
  ResetCrossHairsAndLabels();
  FBakGndFile->OnChange = subObject;
  BindJointLayers();
  FBakGndFile->SetName("");
  GrafBmp->SetPixelFormat(pf32bit);
  AuxBmp->SetSize(10, 10);

  for (Integer L = 1; L <= MaxLayers; ++L) ResetLayerAxes(L);
  // Each setting below would make the chart take in all 32 settings again; it takes them in once, at the end
  // (the helpers do not paint meanwhile, and the zoom stack is cleared after).
  ChangeAxisSettingsTogether([this] {
    ResetLayerLooks();
    SetStdLayout(rcl_X1Bottom_Y1Left);
  });
  ClearZoomStack();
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
  ChartSettings() = TChartSettings::Copied(s->ChartSettings(), ChartSettings());
  ChartSavedColors() = s->ChartSavedColors();
  ChartDrag() = TChartDrag::Copied(s->ChartDrag(), ChartDrag());
  ChartEvents() = s->ChartEvents();
  TakeDisplayList(*s);
  FAutoRedraw = s->FAutoRedraw;
  FSuppressPaint = s->FSuppressPaint;

  for (Integer L = 1; L <= MaxLayers; ++L) {
    FScalesX[L]->Assign(s->FScalesX[L]);
    FScalesY[L]->Assign(s->FScalesY[L]);
    FScalePropsX[L]->CopySettings(*s->FScalePropsX[L]);
    FScalePropsY[L]->CopySettings(*s->FScalePropsY[L]);
  }
  FZoomStack = s->FZoomStack;
  FZStackPoi = s->FZStackPoi;
  AssignKeepingBinding(*FBakGndFile, s->FBakGndFile.get());
  for (Integer i = 1; i <= MaxCrossHairs; ++i) AssignKeepingBinding(*FCrossHair[i], s->FCrossHair[i].get());
  for (Integer i = 1; i <= MaxTextLabels; ++i) AssignKeepingBinding(*FTextLabels[i], s->FTextLabels[i].get());
  FJointLayers->Assign(s->FJointLayers.get());

  // Every sub-object, helper forwarder and join acts on this chart, never on the source.
  BindSubObjects();
  ScalePropsChanged(this);
  CalcScaleFactors();
  Paint();
}

void TCustomDOdari::TakeDisplayList(const TCustomDOdari& Source) {
  FNumChartItems = Source.FNumChartItems;
  FNumAllocated = Source.FNumAllocated;
  FAllocSize = Source.FAllocSize;
  FLastElemOnShow = Source.FLastElemOnShow;
  FItemCount = Source.FItemCount;
  const auto items = static_cast<std::size_t>(std::max(Source.FNumChartItems, 0));
  const auto allocated = static_cast<std::size_t>(std::max(Source.FNumAllocated, 0));
  const auto first = Source.FDataContainer.begin();
  FDataContainer.assign(first, first + static_cast<std::ptrdiff_t>(items));
  FDataContainer.resize(std::max({allocated, items, std::size_t{1}}));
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

void TCustomDOdari::SubObjectChanged(TObject* Sender) {
  for (Integer i = 1; i <= MaxTextLabels; ++i)
    if (Sender == FTextLabels[i].get()) RenderedDataChanged();
  RepaintRule();
}

void TCustomDOdari::BindJointLayers() {
  FJointLayers->OnChange = [this](TObject* Sender) { JointLayersChanged(Sender); };
}

void TCustomDOdari::JointLayersChanged(TObject* Sender) {
  for (Integer L = 1; L <= MaxLayers; ++L) {
    const Integer mx = FJointLayers->GetMasterLayerX(L);
    const Integer my = FJointLayers->GetMasterLayerY(L);
    if (mx == L && my == L) continue;
    // Each joined axis takes its master's range, a free one keeps the layer's own; a follower that equals its
    // master already does not move.
    const TScaleProps& x = *FScalePropsX[mx];
    const TScaleProps& y = *FScalePropsY[my];
    SetLayerRange(L, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(), false, false);
  }
  SubObjectChanged(Sender);
}

void TCustomDOdari::ClearMouseTrace() {
  FNumMTrace = 0;
  Paint();
}

double TCustomDOdari::GetCHPosX(Integer chnum) const { return FCrossHair.Valid(chnum) ? FCrossHair[chnum]->PosX() : 0; }

double TCustomDOdari::GetCHPosY(Integer chnum) const { return FCrossHair.Valid(chnum) ? FCrossHair[chnum]->PosY() : 0; }

void TCustomDOdari::SetCHPosX(Integer chnum, double Value) {
  if (!FCrossHair.Valid(chnum)) return;
  FCrossHair[chnum]->SetPosX(Value);
  RedrawCrossHairsQuickly(chnum);
}

void TCustomDOdari::SetCHPosY(Integer chnum, double Value) {
  if (!FCrossHair.Valid(chnum)) return;
  FCrossHair[chnum]->SetPosY(Value);
  RedrawCrossHairsQuickly(chnum);
}

void TCustomDOdari::CrossHairSetPos(Integer chnum, double x, double y) {
  if (!FCrossHair.Valid(chnum)) return;
  FCrossHair[chnum]->SetPosX(x);
  FCrossHair[chnum]->SetPosY(y);
  RedrawCrossHairsQuickly(chnum);
}

// The data area as last rendered, with the crosshairs drawn anew, also while painting is suppressed.
void TCustomDOdari::RedrawCrossHairsQuickly(Integer chnum) {
  if (FCrossHair[chnum]->Mode() == chOff) return;
  ChartBmp->Canvas()->SetCopyMode(cmSrcCopy);
  ChartBmp->Canvas()->Draw(RcLRim, RcTRim, GrafBmp.get());
  ShowChartBitmap(0, 0, ChartBmp.get(), Canvas());
}

TrcChartItem TCustomDOdari::GetChartItem(Integer ix) const {
  if (ix < 0 || ix >= FNumChartItems) return TrcChartItem{};
  return FDataContainer[static_cast<std::size_t>(ix)];
}

void TCustomDOdari::SetChartitem(Integer ix, const TrcChartItem& Item) {
  if (ix < 0 || ix >= FNumChartItems) return;
  TrcChartItem& target = FDataContainer[static_cast<std::size_t>(ix)];
  target = Item;
  target.Text = detail::ShortString(Item.Text, MaxItemTextLength);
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
