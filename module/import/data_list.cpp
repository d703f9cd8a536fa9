#include "module/import/data_list.h"

#include <cmath>
#include <utility>

#include "suite/foundation/krdbase/constants.h"

#include "suite/numerics/matrix/allocation.h"

void TSpectraList::Resize(Integer Spectra, Integer Points) {
  if (Spectra < 1 || Points < 1) Spectra = Points = 0;
  detail::GuardAllocation(this, [&] {
    TMat4D::TCells cells(detail::CheckedCellCount({Spectra, Points}, sizeof(double)));
    ExchangeCells(cells, Spectra, Points);
  });
  Changed();
}

// The searches run through the cells in memory order, point by point, which keeps them at memory speed on images
// of many spectra; a candidate as good as the one held wins when it comes earlier in the order spectrum by
// spectrum, so the result is that of a search spectrum by spectrum.
namespace {

struct TCellPos {
  Integer s = 0, k = 0;
  bool Before(Integer S, Integer K) const noexcept { return S < s || (S == s && K < k); }
};

}  // namespace

void TSpectraList::MinMax(double& Minimum, double& Maximum) const noexcept {
  Minimum = MaxReal;
  Maximum = -MaxReal;
  TCellPos atMin, atMax;
  const double* cell = FCells.data();
  for (Integer k = 1; k <= FPoints; ++k)
    for (Integer s = 1; s <= FSpectra; ++s, ++cell) {
      const double x = *cell;
      if (x < Minimum || (x == Minimum && atMin.s != 0 && atMin.Before(s, k))) {
        Minimum = x;
        atMin = {s, k};
      }
      if (x > Maximum || (x == Maximum && atMax.s != 0 && atMax.Before(s, k))) {
        Maximum = x;
        atMax = {s, k};
      }
    }
}

void TSpectraList::Find(double Value, Integer& ColIx, Integer& RowIx) const noexcept {
  TCellPos best;
  double bestDistance = MaxRealDouble;
  const double* cell = FCells.data();
  for (Integer k = 1; k <= FPoints; ++k)
    for (Integer s = 1; s <= FSpectra; ++s, ++cell) {
      const double d = std::fabs(*cell - Value);
      if (d < bestDistance || (d == bestDistance && best.s != 0 && best.Before(s, k))) {
        bestDistance = d;
        best = {s, k};
      }
    }
  ColIx = best.s;
  RowIx = best.k;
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
