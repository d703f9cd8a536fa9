#include "module/import/data_list.h"

#include <utility>

#include "suite/numerics/matrix/allocation.h"

void TSpectraList::Resize(Integer Spectra, Integer Points) {
  if (Spectra < 1 || Points < 1) Spectra = Points = 0;
  detail::GuardAllocation(this, [&] {
    TMat4D::TCells cells(detail::CheckedCellCount({Spectra, Points}, sizeof(double)));
    ExchangeCells(cells, Spectra, Points);
  });
  Changed();
}

void TSpectraList::SwapCells(TSpectraList& Other) noexcept {
  std::swap(FSpectra, Other.FSpectra);
  std::swap(FPoints, Other.FPoints);
  std::swap(FCells, Other.FCells);
}

void TSpectraList::ExchangeCells(TMat4D::TCells& Cells, Integer Spectra, Integer Points) noexcept {
  std::swap(FCells, Cells);
  FSpectra = Spectra;
  FPoints = Points;
}
