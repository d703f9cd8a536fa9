#include "module/import/data_list.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "suite/foundation/krdbase/constants.h"

#include "suite/numerics/matrix/allocation.h"

void TSpectraList::Resize(Integer Spectra, Integer Points) {
  if (Spectra < 1 || Points < 1) Spectra = Points = 0;
  detail::GuardAllocation(this, [&] {
    TMat4D::TCells cells = detail::NewCells<double>(detail::CheckedCellCount({Spectra, Points}, sizeof(double)));
    ExchangeCells(cells, Spectra, Points);
  });
  Changed();
}

void TSpectraList::Reserve(Integer Spectra, Integer Points, bool HugePages) {
  if (Spectra < 1 || Points < 1) Spectra = Points = 0;
  detail::GuardAllocation(this, [&] {
    TMat4D::TCells cells = detail::NewCells<double>(detail::CheckedCellCount({Spectra, Points}, sizeof(double)));
    if (!HugePages) detail::AdviseHugePages(cells.data(), cells.size() * sizeof(double), false);
    ExchangeCells(cells, Spectra, Points);
  });
}

void TSpectraList::AllowHugePages() noexcept {
  detail::AdviseHugePages(FCells.data(), FCells.size() * sizeof(double), true);
}

// The searches run through the cells in memory order, point by point, which keeps them at memory speed on images
// of many spectra; a candidate as good as the one held wins when it comes earlier in the order spectrum by
// spectrum, so the result is that of a search spectrum by spectrum.
namespace {

struct TCellPos {
  Integer s = 0, k = 0;
  bool Before(Integer S, Integer K) const noexcept { return S < s || (S == s && K < k); }
};

// Two cells side by side, for the processor's packed minimum and maximum: x < lo ? x : lo on a pair is exactly
// its packed minimum (and x > hi ? x : hi its maximum), so the comparison's rules hold lane by lane.
using TCellPair = double __attribute__((vector_size(16)));

// The smallest and the largest of N cells, from Low and High on; NaN cells are passed over (a comparison with NaN
// is false). Eight lanes, four pairs in registers of their own, keep the loop at memory speed. Of two zeros the
// lanes may keep either: the caller finds the extreme's cell again by comparison, which does not tell them apart.
void RunExtremes(const double* Cells, std::size_t N, double& Low, double& High) noexcept {
  const TCellPair low = {Low, Low}, high = {High, High};
  TCellPair lo0 = low, lo1 = low, lo2 = low, lo3 = low;
  TCellPair hi0 = high, hi1 = high, hi2 = high, hi3 = high;
  const auto take = [](TCellPair& Lo, TCellPair& Hi, const double* At) {
    TCellPair x;
    std::memcpy(&x, At, sizeof x);
    Lo = x < Lo ? x : Lo;
    Hi = x > Hi ? x : Hi;
  };
  std::size_t i = 0;
  for (; i + 8 <= N; i += 8) {
    take(lo0, hi0, Cells + i);
    take(lo1, hi1, Cells + i + 2);
    take(lo2, hi2, Cells + i + 4);
    take(lo3, hi3, Cells + i + 6);
  }
  for (const TCellPair& lo : {lo0, lo1, lo2, lo3})
    for (int k = 0; k < 2; ++k) Low = lo[k] < Low ? lo[k] : Low;
  for (const TCellPair& hi : {hi0, hi1, hi2, hi3})
    for (int k = 0; k < 2; ++k) High = hi[k] > High ? hi[k] : High;
  for (; i < N; ++i) {
    const double x = Cells[i];
    Low = x < Low ? x : Low;
    High = x > High ? x : High;
  }
}

// The points (rows of the cell order) whose run reached the extreme so far: the extreme's cell lies in one of them.
struct TExtremeRows {
  double Value;
  std::vector<Integer> Points;

  // The run of point K reached Run; a value no further out than the start value is no cell's.
  void Take(double Run, Integer K, bool Above) {
    if (Above ? Run > Value : Run < Value) {
      Value = Run;
      Points.assign(1, K);
    } else if (Run == Value && !Points.empty()) {
      Points.push_back(K);
    }
  }
};

// The first cell in the order spectrum by spectrum that equals Rows.Value (which tells +0 and -0 apart by taking
// that cell's value).
TCellPos FirstCellOf(const double* Cells, Integer Spectra, const TExtremeRows& Rows, double& Value) {
  TCellPos at;
  for (const Integer k : Rows.Points) {
    const double* run = Cells + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(Spectra);
    const Integer end = at.s != 0 ? at.s - 1 : Spectra;
    for (Integer s = 1; s <= end; ++s)
      if (run[s - 1] == Rows.Value) {
        at = {s, k};
        break;
      }
  }
  if (at.s != 0) Value = Cells[static_cast<std::size_t>(at.k - 1) * static_cast<std::size_t>(Spectra) + (at.s - 1)];
  return at;
}

}  // namespace

void TSpectraList::MinMax(double& Minimum, double& Maximum) const {
  const TExtremes e = Extremes();
  Minimum = e.Minimum;
  Maximum = e.Maximum;
}

TSpectraList::TExtremes TSpectraList::Extremes() const {
  TExtremeRows low{MaxReal, {}}, high{-MaxReal, {}};
  const double* cells = FCells.data();
  const auto n = static_cast<std::size_t>(FSpectra);
  for (Integer k = 1; k <= FPoints; ++k) {
    double lo = MaxReal, hi = -MaxReal;
    RunExtremes(cells + static_cast<std::size_t>(k - 1) * n, n, lo, hi);
    low.Take(lo, k, false);
    high.Take(hi, k, true);
  }
  TExtremes e;
  e.Minimum = low.Value;
  e.Maximum = high.Value;
  const TCellPos atMin = FirstCellOf(cells, FSpectra, low, e.Minimum);
  const TCellPos atMax = FirstCellOf(cells, FSpectra, high, e.Maximum);
  e.MinSpectrum = atMin.s;
  e.MinPoint = atMin.k;
  e.MaxSpectrum = atMax.s;
  e.MaxPoint = atMax.k;
  return e;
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
