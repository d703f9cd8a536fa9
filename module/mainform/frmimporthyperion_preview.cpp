#include <cmath>
#include <functional>
#include <limits>

#include "module/mainform/busy_controls.h"
#include "module/mainform/frmimporthyperion.h"

namespace {

// Set for a scope, cleared on every exit.
class TRaisedFlag {
public:
  explicit TRaisedFlag(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TRaisedFlag() { FFlag = false; }
  TRaisedFlag(const TRaisedFlag&) = delete;
  TRaisedFlag& operator=(const TRaisedFlag&) = delete;

private:
  bool& FFlag;
};

}  // namespace

void TFrmImportHyperion::SetUpLayerPreview() {
  const TSpectraList::TExtremes e = DataList->Extremes();
  const double min = e.Minimum, max = e.Maximum;
  // The layer shown first is that of the cell nearest to the maximum: the cell that holds it, unless no cell
  // gave it or it is infinite (no cell is at a distance of 0 from it then).
  Integer spectrum = e.MaxSpectrum, layer = e.MaxPoint;
  if (spectrum == 0 || !std::isfinite(max)) DataList->Find(max, spectrum, layer);
  if (max > min) {
    CPlot->SetIsoParams(min, max, (max - min) / 10);
  } else {
    // Constant spectra (or none with a value): a range around the value, which shows in the middle colour.
    const double centre = max == min ? max : 0.0;
    const double half = std::fmax(std::fabs(centre), 1.0) / 2;
    CPlot->SetIsoParams(centre - half, centre + half, half / 5);
  }
  NIOLayer->SetRangeLow(1);
  NIOLayer->SetRangeHigh(nlayers);
  NIOLayer->SetValue(layer);
}

void TFrmImportHyperion::FitPreviewToLayout() {
  // Both ends each time: a one-pixel axis (1..1) has its low end moved below 1 by the scale's smallest span, and
  // the next layout's range must not keep it.
  CPlot->ScaleX()->SetRangeLow(1);
  CPlot->ScaleX()->SetRangeHigh(ncols);
  CPlot->ScaleY()->SetRangeLow(1);
  CPlot->ScaleY()->SetRangeHigh(nrows);
  CPlot->SetNumPivotsX(ncols);
  CPlot->SetNumPivotsY(nrows);
}

void TFrmImportHyperion::CPlotEstimateZVal(TObject*, double x, double y, Integer, Integer, double& z, Byte&) {
  // The pixels per row come from ncols, which is always the layout in force, also while a layout is being
  // applied and the list's item index is already another one.
  const double cell = std::nearbyint(static_cast<double>(ncols) * (y - 1) + x - 1);
  if (!(std::fabs(cell) < static_cast<double>(std::numeric_limits<Integer>::max()))) {
    z = 0;
    return;
  }
  z = DataList->GetVal(static_cast<Integer>(cell) + 1, NIOLayer->IntegerValue());
}

void TFrmImportHyperion::NIOLayerChange(TObject*) {
  if (FPreviewRendering) {
    FLayerChangedMeanwhile = true;
    return;
  }
  RenderLayerPreview([this] { CPlot->DrawPlot(); });
}

void TFrmImportHyperion::DrawLayerPreview(bool WasPainting) {
  // Painting switched off before ApplyLayout held it (the window does not exist yet) stays so; the plot is
  // marked invalid and renders at its first paint.
  if (!WasPainting) return;
  if (FPreviewRendering) {
    // The plot calculates the new grid once after the running loop; painting goes back on without a rendering
    // of its own here.
    FLayoutChangedMeanwhile = true;
    CPlot->SetSuppressPaint(false);
    return;
  }
  // Painting going back on renders the plot.
  RenderLayerPreview([this] { CPlot->SetSuppressPaint(false); });
}

void TFrmImportHyperion::RenderLayerPreview(const std::function<void()>& Render) {
  detail::TBusyControls busy(*this, detail::TBusyControls::KeepLayouts);
  TRaisedFlag rendering(FPreviewRendering);
  FLayerChangedMeanwhile = false;
  FLayoutChangedMeanwhile = false;
  Render();
  // A layer chosen meanwhile was read by part of the pivots only; a grid that the plot could not finish after a
  // layout change is still invalid.
  while (FLayerChangedMeanwhile || (FLayoutChangedMeanwhile && CPlot->InvalidDataBmp())) {
    FLayerChangedMeanwhile = false;
    FLayoutChangedMeanwhile = false;
    CPlot->DrawPlot();
  }
}
