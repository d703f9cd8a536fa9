// What the chart's reset leaves alone and what its copy does not take: every field of the chart's state is
// changed, then the reset (or the copy) runs, and each field is compared with a new chart's (or the source's).

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>

#include "tests/visual/dodari_support.h"

namespace {

template <class T>
std::string FieldText(const T& V);

template <class T, std::size_t N, Integer First>
std::string FieldText(const detail::TNumbered<T, N, First>& V) {
  std::string s;
  for (const T& e : V.Items) s += FieldText(e) + " ";
  return s;
}

template <class T, std::size_t N>
std::string FieldText(const std::array<T, N>& V) {
  std::string s;
  for (const T& e : V) s += FieldText(e) + " ";
  return s;
}

template <class T>
std::string FieldText(const T& V) {
  std::ostringstream o;
  if constexpr (std::is_same_v<T, std::string>)
    o << '"' << V << '"';
  else if constexpr (std::is_same_v<T, TFontStyles>)
    o << V.Bits();
  else if constexpr (std::is_same_v<T, TRectDouble>)
    o << V.Left << "," << V.Top << "," << V.Right << "," << V.Bottom;
  else if constexpr (std::is_pointer_v<T>)
    o << (V != nullptr ? "set" : "null");
  else if constexpr (std::is_enum_v<T>)
    o << static_cast<long long>(V);
  else
    o << V;
  return o.str();
}

// A value different from V that every field can hold.
template <class T>
void ChangeField(T& V, TCustomDOdari* Self);

template <class T, std::size_t N, Integer First>
void ChangeField(detail::TNumbered<T, N, First>& V, TCustomDOdari* Self) {
  for (T& e : V.Items) ChangeField(e, Self);
}

template <class T, std::size_t N>
void ChangeField(std::array<T, N>& V, TCustomDOdari* Self) {
  for (T& e : V) ChangeField(e, Self);
}

template <class T>
void ChangeField(T& V, TCustomDOdari* Self) {
  if constexpr (std::is_same_v<T, bool>)
    V = !V;
  else if constexpr (std::is_same_v<T, std::string>)
    V += "changed";
  else if constexpr (std::is_same_v<T, TFontStyles>)
    V.Include(fsItalic);
  else if constexpr (std::is_same_v<T, TRectDouble>)
    V = TRectDouble{V.Left - 3, V.Top + 3, V.Right + 3, V.Bottom - 3};
  else if constexpr (std::is_pointer_v<T>)
    V = V == nullptr ? Self : nullptr;
  else if constexpr (std::is_enum_v<T>)
    V = static_cast<T>(static_cast<std::underlying_type_t<T>>(V) == 0 ? 1 : 0);
  else
    V = static_cast<T>(V + 3);
}

// The plain fields of the chart's state, by name. The display list's counters, the trace and the guards of the
// axis settings' notices are set apart (their values must fit the storage behind them).
#define JDX_CHART_FIELDS(X)                                                                                       \
  X(FAllocSize) X(LButtonWasDown) X(FMAnchorScrX) X(FMAnchorScrY) X(FMAnchorRcLoX) X(FMAnchorRcLoY)              \
  X(FMAnchorRcHiX) X(FMAnchorRcHiY) X(ColBakShadow) X(ColBakShadowBgnd) X(ColBakWindow) X(ColBakChart)           \
  X(ColBakFrame) X(ColBakFont) X(ColBakScalesX) X(ColBakScalesY) X(ColBakSclFontX) X(ColBakSclFontY)             \
  X(FZoomState) X(FStdLayout) X(FPanGridDx) X(FPanGridDy) X(MouseBoxState) X(LastMouseX) X(LastMouseY)          \
  X(MouseMoveActive) X(MouseBoxX1) X(MouseBoxX2) X(MouseBoxY1) X(MouseBoxY2) X(FColorMTrace) X(FMTraceInvert)    \
  X(WindAnchorX) X(WindAnchorY) X(WindOldCornerX) X(WindOldCornerY) X(FUseDataOf) X(FDataUsers)                 \
  X(FDataUsersNum) X(FItClassVisib) X(FLayerVisib) X(FDataTag) X(RcGridStyle) X(RcGridCol) X(RcGridDx)           \
  X(RcGridDy) X(RcLRim) X(RcRRim) X(RcTRim) X(RcBRim) X(F3DRim) X(RcShadowStyle) X(FShadowColor)                 \
  X(RcShadowBakCol) X(RcMouseAction) X(FWasDblClk) X(RcDataCol) X(FChartFrameCol) X(RcFillCol) X(RcChartCol)     \
  X(RcPenStyle) X(RcWindCol) X(RcLineWid) X(FChartCaption) X(FCaptPosX) X(FCaptPosY) X(FCaptAlignment)          \
  X(FCaptAnchorX) X(FCaptAnchorY) X(RcClassDefault) X(FActiveLayer) X(FMouseAffLayer) X(RcXLabelType)           \
  X(RcYLabelType) X(FMousePosX) X(FMousePosY) X(FMCurFixed) X(FAvoidDupMarks) X(FDupMarksMinD) X(CHNext)         \
  X(TLNext) X(FAutoRedraw) X(FNumPPa) X(FTextFontStyle) X(FTextBkStyle) X(FTextBkColor) X(FTextAlignment)        \
  X(Fxasp) X(Fyasp) X(FIsometric) X(FTranspItems) X(FZStackPoi) X(FZoomRange) X(FLastElemOnShow) X(FItemCount)  \
  X(FSuppressPaint)

class TStateChart : public TProbeChart {
public:
  TStateChart() : TProbeChart(nullptr) {}

  using TState = std::map<std::string, std::string>;

  TState State() const {
    TState s;
#define JDX_SHOW(Field) s[#Field] = FieldText(Field);
    JDX_CHART_FIELDS(JDX_SHOW)
#undef JDX_SHOW
    s["FNumChartItems"] = FieldText(FNumChartItems);
    s["FNumAllocated"] = FieldText(FNumAllocated);
    s["FDataContainer"] = FieldText(FDataContainer.size()) + " tag " + FieldText(GetChartItem(1).Tag);
    s["FNumMTrace"] = FieldText(FNumMTrace) + " x " + FieldText(FMTrace[0].X);
    s["FZoomStack"] = FieldText(FZoomStack[1]) + FieldText(FZoomStack[9]);
    s["ranges"] = FieldText(FScalePropsX[2]->RangeHigh()) + " " + FieldText(FScalePropsY[2]->RangeLow());
    Integer px = 0, py = 0;
    R2MLayer(2, 1, 1, px, py);
    s["map"] = FieldText(px) + "," + FieldText(py);
    s["crosshair"] = FieldText(FCrossHair[1]->PosX()) + " " + FieldText(FCrossHair[2]->Color());
    s["label"] = FieldText(FTextLabels[1]->Caption()) + " " + FieldText(FTextLabels[1]->Mode());
    s["background image"] = FieldText(FBakGndFile->Name());
    s["background"] = FieldText(FBakGndFile->AreaMode());
    s["joins"] = FieldText(FJointLayers->L04xControlledBy());
    s["events"] = FieldText(static_cast<bool>(OnZoomPan)) + FieldText(static_cast<bool>(OnMouseEnter));
    return s;
  }

  // Every field changed; the chart painting off and its state consistent enough to be reset or copied.
  void ChangeEverything() {
#define JDX_CHANGE(Field) ChangeField(Field, this);
    JDX_CHART_FIELDS(JDX_CHANGE)
#undef JDX_CHANGE
    FSuppressPaint = true;
    FillDisplayList(3);
    FillTrace(2);
    SetRange(2, 1, 2, 3, 4);
    FCrossHair[1]->SetPosX(5);
    FCrossHair[2]->SetColor(7);
    AddTextLabel(1, 2, clRed, "label", 0);
    FBakGndFile->SetName("b.bmp");
    FBakGndFile->SetAreaMode(bamRect);
    FJointLayers->SetL04xControlledBy(2);
    OnZoomPan = [](TObject*) {};
    OnMouseEnter = [](TObject*) {};
  }
};

std::set<std::string> DifferingFields(const TStateChart::TState& A, const TStateChart::TState& B) {
  std::set<std::string> d;
  for (const auto& [name, value] : A)
    if (B.count(name) == 0 || B.at(name) != value) d.insert(name);
  return d;
}

TEST(ChartResetAndCopy, ResetKeepsExactlyWhatItsRuleLeavesAlone) {
  const TStateChart fresh;
  TStateChart c;
  c.ChangeEverything();
  const TStateChart::TState changed = c.State();
  c.ResetComp();
  const TStateChart::TState reset = c.State();
  // Kept: the colours saved for black and white, the window figure's corners, the grid colour, the items'
  // transparency, the crosshair and label caught last, the mouse position, the trace with its looks, the guard of
  // the mouse move, the background's settings other than its image name, the joins and the events.
  const std::set<std::string> kept = {
      "ColBakShadow", "ColBakShadowBgnd", "ColBakWindow", "ColBakChart", "ColBakFrame", "ColBakFont",
      "ColBakScalesX", "ColBakScalesY", "ColBakSclFontX", "ColBakSclFontY", "MouseBoxX1", "MouseBoxX2",
      "MouseBoxY1", "MouseBoxY2", "WindAnchorX", "WindAnchorY", "WindOldCornerX", "WindOldCornerY", "RcGridCol",
      "FTranspItems", "CHNext", "TLNext", "FMousePosX", "FMousePosY", "FColorMTrace", "FMTraceInvert",
      "FNumMTrace", "MouseMoveActive", "FLastElemOnShow", "background", "joins", "events"};
  EXPECT_NE(changed.at("background image"), fresh.State().at("background image"));
  for (const auto& [name, value] : reset) {
    SCOPED_TRACE(name);
    if (kept.count(name) != 0)
      EXPECT_EQ(value, changed.at(name));
    else
      EXPECT_EQ(value, fresh.State().at(name));
  }
}

TEST(ChartResetAndCopy, CopyTakesEverythingButTraceDragAnchorsPanGridAndGuards) {
  const TStateChart fresh;
  TStateChart source;
  source.ChangeEverything();
  TStateChart copy;
  copy.Assign(&source);
  // Not taken: the drag anchors, the double click's mark, the pan grid, the trace with its looks and the guard of
  // the mouse move.
  const std::set<std::string> notTaken = {
      "FMAnchorScrX", "FMAnchorScrY", "FMAnchorRcLoX", "FMAnchorRcLoY", "FMAnchorRcHiX", "FMAnchorRcHiY",
      "FWasDblClk", "FPanGridDx", "FPanGridDy", "FColorMTrace", "FMTraceInvert", "FNumMTrace", "MouseMoveActive"};
  TStateChart::TState from = source.State();
  TStateChart::TState got = copy.State();
  // The copy takes the source's zoom stack and then records its ranges once more.
  EXPECT_EQ(copy.ZStackPoi(), source.ZStackPoi() + 1);
  EXPECT_EQ(copy.ZoomStack(2, 0).Right, 3);
  EXPECT_EQ(copy.ZoomStack(2, -1).Right, source.ZoomStack(2, 0).Right);
  for (const char* stack : {"FZStackPoi", "FZoomStack"}) from.erase(stack), got.erase(stack);
  for (const auto& [name, value] : got) {
    SCOPED_TRACE(name);
    if (notTaken.count(name) != 0)
      EXPECT_EQ(value, fresh.State().at(name));
    else
      EXPECT_EQ(value, from.at(name));
  }
  EXPECT_TRUE(DifferingFields(fresh.State(), from).size() > 90u);
}

#undef JDX_CHART_FIELDS

}  // namespace
