// The contour plot's model: construction, reset, copy, the properties and their repaint rules, the iso range,
// the attached colour scale and the pivot calculation.

#include "suite/visual/dodari/contour.h"
#include "suite/visual/dodari/flag_scope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "platform/gui/application.h"
#include "suite/foundation/krdcolors/colortables.h"

namespace {

// Start values of the extremes of a pivot calculation.
constexpr double ExtremeStart = 1.7e308;
// Pixels of the data area per pivot after a reset.
constexpr Integer PixelsPerPivot = 5;
constexpr Integer MinResolution = 10;
constexpr Integer MaxResolution = 5000;

using detail::TFlagScope;

}  // namespace

TContourPlot::TContourPlot(TComponent* AOwner) : TCustomDOdari(AOwner) {
  MaskPalette = std::make_unique<TColorArray>(nullptr);
  FPivotMat = std::make_unique<TMatrix>(nullptr);
  FMaskMat = std::make_unique<TByteMatrix>(nullptr);
  IsoColors = std::make_unique<TColorArray>(nullptr);
  ResetComp();
}

TContourPlot::~TContourPlot() {
  if (FExtColScale != nullptr) FExtColScale->RemoveFreeNotice(this);
  FExtColScale = nullptr;
  IsoColors->OnChange = nullptr;
  IsoColors.reset();
  FPivotMat.reset();
  FMaskMat.reset();
  MaskPalette.reset();
}

void TContourPlot::ResetComp() {
  TCustomDOdari::ResetComp();
  OnEstimateZVal = nullptr;
  OnDataRendered = nullptr;
  OnProgress = nullptr;
  // Zooming, panning and resizing invalidate the cached data through RenderedDataChanged; the owner's handlers
  // run after that.
  OnZoomPan = nullptr;
  OnResize = nullptr;
  IsoColors->OnChange = [this](TObject* Sender) { IsoColorsChanged(Sender); };
  const TDataArea area = DataArea();
  FNumPivotX = static_cast<Integer>(std::max<Int64>(area.BetweenMarginsX() / PixelsPerPivot, MinPivots));
  FNumPivotY = static_cast<Integer>(std::max<Int64>(area.BetweenMarginsY() / PixelsPerPivot, MinPivots));
  InvalidateData();
  FPivotPreCalc = false;
  SetAttachedColorScale(nullptr);
  FEnabled = true;
  RcDataCol = 0;
  FPivotMat->Resize(FNumPivotX, FNumPivotY);
  FMaskMat->Resize(FNumPivotX, FNumPivotY);
  FMaskMat->Fill(0);
  ++FGridGeneration;

  MaskPalette->SetSize(255);
  constexpr std::array<TColor, 6> maskKeys = {0x000000, 0xFF0000, 0x008000, 0x0000FF, 0x00FFFF, 0xFFFFFF};
  MaskPalette->FillByInterpolation(0, maskKeys);
  for (Integer i = 1; i <= 16; ++i) MaskPalette->SetColorElem(i, StdColors[i]);

  FIsometric = false;
  FPlotMode = cpmColorSurface;
  FIsoLow = -1.0;
  FIsoDist = 0.1;
  FIsoHigh = 1.0;
  RcGridStyle = gsPoints;
  RcGridDx = 0;
  RcGridDy = 0;
  SetPanGridDx(1.0);
  SetPanGridDy(1.0);
  ChangeAxisSettingsTogether([this] {
    ScaleY()->SetRangeHigh(5.2);
    ScaleY()->SetRangeLow(-5.2);
    ScaleX()->SetRangeHigh(5.2);
    ScaleX()->SetRangeLow(-5.2);
    for (Integer L = 2; L <= MaxLayers; ++L) {
      ScalePropsX(L)->SetVisible(false);
      ScalePropsY(L)->SetVisible(false);
    }
    ScaleX()->SetVisible(true);
    ScaleY()->SetVisible(true);
  });
}

void TContourPlot::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TContourPlot*>(Source);
  if (s == nullptr) {
    TCustomDOdari::Assign(Source);
    return;
  }
  if (s == this) return;
  FPlotMode = s->FPlotMode;
  FPivotMat->Assign(s->FPivotMat.get());
  FMaskMat->Assign(s->FMaskMat.get());
  FNumPivotX = s->FNumPivotX;
  FNumPivotY = s->FNumPivotY;
  ++FGridGeneration;
  FIsoLow = s->FIsoLow;
  FIsoHigh = s->FIsoHigh;
  FIsoDist = s->FIsoDist;
  FMaximum = s->FMaximum;
  FMinimum = s->FMinimum;
  FInvalidDataBmp = s->FInvalidDataBmp;
  // A rendering that runs meanwhile drew from what the copy replaces.
  ++FInvalidations;
  OnEstimateZVal = s->OnEstimateZVal;
  OnProgress = s->OnProgress;
  TCustomDOdari::Assign(Source);
  Paint();
}

void TContourPlot::AssignTo(TPersistent* Dest) {
  auto* d = dynamic_cast<TContourPlot*>(Dest);
  if (d != nullptr && (typeid(*d) == typeid(*this) || typeid(*d) == typeid(TContourPlot)))
    d->Assign(this);
  else
    TCustomDOdari::AssignTo(Dest);
}

detail::TControlPeer* TContourPlot::CreatePeer(detail::TControlPeer* ParentPeer) {
  detail::TControlPeer* peer = TCustomDOdari::CreatePeer(ParentPeer);
  FSuppressPaint = false;
  return peer;
}

void TContourPlot::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint) return;
  FSuppressPaint = Value;
  if (Value) return;
  InvalidateData();
  Paint();
}

void TContourPlot::SetPlotMode(TContourPlotMode Value) {
  if (Value == FPlotMode) return;
  FPlotMode = Value;
  DrawPlot();
}

void TContourPlot::SetIsoDist(double Value) {
  if (Value == FIsoDist) return;
  FIsoDist = Value;
  DrawPlot();
}

void TContourPlot::SetIsoLow(double Value) {
  if (Value == FIsoLow) return;
  FIsoLow = Value;
  if (Value >= FIsoHigh) FIsoHigh = Value + 1;
  IsoRangeChanged();
}

void TContourPlot::SetIsoHigh(double Value) {
  if (Value == FIsoHigh) return;
  FIsoHigh = Value;
  if (Value <= FIsoLow) FIsoLow = Value - 1;
  IsoRangeChanged();
}

void TContourPlot::SetIsoParams(double iLow, double iHigh, double iDist) {
  if (iLow == FIsoLow && iHigh == FIsoHigh && iDist == FIsoDist) return;
  FIsoLow = iHigh <= iLow ? iHigh - 1 : iLow;
  FIsoHigh = iHigh;
  FIsoDist = iDist;
  IsoRangeChanged();
}

void TContourPlot::IsoRangeChanged() {
  InvalidateData();
  SyncAttachedColorScale();
  Paint();
}

void TContourPlot::IsoColorsChanged(TObject*) { IsoRangeChanged(); }

void TContourPlot::SetAttachedColorScale(TColorScale* Value) {
  if (Value == FExtColScale) return;
  if (FExtColScale != nullptr) FExtColScale->RemoveFreeNotice(this);
  FExtColScale = Value;
  if (Value != nullptr) Value->AddFreeNotice(this, [this] { FExtColScale = nullptr; });
}

void TContourPlot::SyncAttachedColorScale() {
  if (FExtColScale == nullptr) return;
  FExtColScale->ColorArray->CopyFrom(IsoColors.get(), 1, IsoColors->Size(), 1);
  FExtColScale->SetScaleRange(FIsoLow, FIsoHigh);
}

void TContourPlot::SetNumPivotsX(Integer Value) {
  FNumPivotX = std::clamp(Value, MinPivots, MaxPivots);
  RebuildGrid();
}

void TContourPlot::SetNumPivotsY(Integer Value) {
  FNumPivotY = std::clamp(Value, MinPivots, MaxPivots);
  RebuildGrid();
}

Integer TContourPlot::PivotResolution() const noexcept {
  return PixelsPerPivot * std::max(FNumPivotX, FNumPivotY);
}

void TContourPlot::SetPivotResolution(Integer Value) {
  const Integer v = std::clamp(Value, MinResolution, MaxResolution);
  const TDataArea area = DataArea();
  const Int64 w = area.BetweenMarginsX();
  const Int64 h = area.BetweenMarginsY();
  const Integer longSide = v / PixelsPerPivot + 1;
  // The shorter side's share; a data area without extent has no share and gets the minimum.
  auto share = [v](Int64 Short, Int64 Long) -> Integer {
    if (Short <= 0 || Long <= 0) return MinPivots;
    const double n = std::nearbyint(v / double(PixelsPerPivot) * double(Short) / double(Long));
    return std::max(static_cast<Integer>(n) + 1, MinPivots);
  };
  if (w < h) {
    FNumPivotY = longSide;
    FNumPivotX = share(w, h);
  } else {
    FNumPivotX = longSide;
    FNumPivotY = share(h, w);
  }
  RebuildGrid();
}

void TContourPlot::RebuildGrid() {
  FPivotMat->ResizeAndClear(FNumPivotX, FNumPivotY);
  FMaskMat->Resize(FNumPivotX, FNumPivotY);
  FMaskMat->Fill(0);
  ++FGridGeneration;
  DrawPlot();
}

void TContourPlot::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Paint();
}

void TContourPlot::SetCrossHair(TCrossHair* Value) {
  if (Value == nullptr) return;
  CrossHair()->Assign(Value);
  RepaintRule();
}

void TContourPlot::InvalidateData() {
  FInvalidDataBmp = true;
  ++FInvalidations;
}

void TContourPlot::RenderedDataChanged() { InvalidateData(); }

void TContourPlot::LayerMapChanged(Integer Layer) {
  if (Layer == 1) InvalidateData();
}

Byte TContourPlot::Mask(Integer ix, Integer iy) const {
  return detail::InContourGrid(ix, iy, FNumPivotX, FNumPivotY) ? FMaskMat->GetByte(ix, iy) : 0;
}

void TContourPlot::SetMask(Integer ix, Integer iy, Byte Value) {
  if (detail::InContourGrid(ix, iy, FNumPivotX, FNumPivotY)) FMaskMat->SetByte(ix, iy, Value);
}

double TContourPlot::PivotMat(Integer ix, Integer iy) const {
  return detail::InContourGrid(ix, iy, FNumPivotX, FNumPivotY) ? FPivotMat->GetVal(ix, iy) : 0;
}

void TContourPlot::DrawPlot() {
  InvalidateData();
  Paint();
}

double TContourPlot::PivotX(Integer pivx, Integer n) const {
  return detail::ContourPivotPos(ScaleX()->RangeLow(), ScaleX()->RangeHigh(), pivx, n);
}

double TContourPlot::PivotY(Integer pivy, Integer n) const {
  return detail::ContourPivotPos(ScaleY()->RangeLow(), ScaleY()->RangeHigh(), pivy, n);
}

bool TContourPlot::RunPivotLoop() {
  TFlagScope inLoop(FInPivotLoop, true);
  FMinimum = ExtremeStart;
  FMaximum = -ExtremeStart;
  // The bounds are fixed here: a grid rebuilt by a handler or a message stops the loop, and until then every
  // write goes through the matrices' checked accessors.
  const Integer nx = FNumPivotX;
  const Integer ny = FNumPivotY;
  const std::uint64_t generation = FGridGeneration;
  const Integer step = std::max(nx / 100, 1);
  for (Integer pivx = 1; pivx <= nx; ++pivx) {
    if (pivx % step == 0) {
      if (OnProgress) OnProgress(this, static_cast<std::int32_t>(std::nearbyint(pivx * 100.0 / nx)));
      Application()->ProcessMessages();
      if (generation != FGridGeneration) return false;
    }
    const double x = PivotX(pivx, nx);
    for (Integer pivy = 1; pivy <= ny; ++pivy) {
      const double y = PivotY(pivy, ny);
      double z = 0;
      Byte mask = FMaskMat->GetByte(pivx, pivy);
      if (OnEstimateZVal && FEnabled) {
        OnEstimateZVal(this, x, y, pivx, pivy, z, mask);
        if (generation != FGridGeneration) return false;
      }
      FPivotMat->SetVal(pivx, pivy, z);
      FMaskMat->SetByte(pivx, pivy, mask);
      if (z > FMaximum) FMaximum = z;
      if (z < FMinimum) FMinimum = z;
    }
  }
  return true;
}

void TContourPlot::CalculatePivotPoints(bool PreCalcFlag) {
  // A calculation asked for by a handler of the running one would rewrite the pivots under it.
  if (FInPivotLoop) return;
  if (!FPivotPreCalc || PreCalcFlag) {
    FRecalcNeeded = false;
    if (!RunPivotLoop()) {
      FRecalcNeeded = true;
      FPivotPreCalc = false;
      PreCalcFlag = false;
    }
  }
  FPivotPreCalc = PreCalcFlag;
  // Outside a rendering, a repaint asked for while the loop ran follows now.
  if (!FInPaint && FPaintPending) {
    FPaintPending = false;
    Paint();
  }
}

void TContourPlot::ClearPivotPoints(bool PreCalcFlag) {
  if (!FPivotPreCalc || PreCalcFlag) FPivotMat->Fill(0);
  FPivotPreCalc = PreCalcFlag;
}

double TContourPlot::PercentilePivots(double prob) const {
  return FPivotMat->Percentile(prob, 1, 1, FNumPivotX, FNumPivotY);
}

void TContourPlot::FillMask(Byte value) { FMaskMat->Fill(value); }

void TContourPlot::SetRange(double xLo, double yLo, double xHi, double yHi) {
  InvalidateData();
  TCustomDOdari::SetRange(1, xLo, yLo, xHi, yHi);
}

void TContourPlot::M2R(Integer xin, Integer yin, double& xout, double& yout) const {
  M2RLayer(1, xin, yin, xout, yout);
}

void TContourPlot::R2M(double xin, double yin, Integer& xout, Integer& yout) const {
  R2MLayer(1, xin, yin, xout, yout);
}

void TContourPlot::CrossHairSetPos(double x, double y) { TCustomDOdari::CrossHairSetPos(1, x, y); }

Integer TContourPlot::AddTextLabel(double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                                   Integer PropertyTemplate) {
  Integer result = 0;
  {
    // Filling a label notifies once per setting: the plot renders once at the end instead.
    TPaintSuppression suppress(*this);
    result = TCustomDOdari::AddTextLabel(PosX, PosY, TxtColor, Txt, PropertyTemplate);
  }
  DrawPlot();
  return result;
}

void TContourPlot::SetTextLabel(Integer Idx, double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                                Integer PropertyTemplate) {
  {
    TPaintSuppression suppress(*this);
    TCustomDOdari::SetTextLabel(Idx, PosX, PosY, TxtColor, Txt, PropertyTemplate);
  }
  // The label's change notices have invalidated the cached data (RenderedDataChanged) when they changed anything.
  if (FInvalidDataBmp) Paint();
}
