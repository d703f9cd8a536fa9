#pragma once
// The statistics that TMatrix and the dense TIntMatrix compute alike, over the cells of a validated range,
// columns outer and rows inner. The sparse TIntMatrix's own rules live in tintmatrix_stats.cpp.

#include <array>
#include <cmath>
#include <vector>

#include "suite/foundation/KRD_math1.h"
#include "suite/numerics/matrix/range.h"
#include "suite/numerics/matrix/stats_support.h"
#include "suite/numerics/vector/stat_core.h"
#include "suite/numerics/vector/tvector.h"

namespace detail {

struct TRange2D {
  TValidSpan Cols;
  TValidSpan Rows;
  Int64 Cells() const noexcept { return Cols.Count() * Rows.Count(); }
};

template <class M>
TRange2D ValidRange2D(const M& m, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) {
  return {ValidSpan(LowCol, HighCol, m.NrOfColumns(), [&](Integer& a, Integer& b) { m.MakeValidColRange(a, b); }),
          ValidSpan(LowRow, HighRow, m.NrOfRows(), [&](Integer& a, Integer& b) { m.MakeValidRowRange(a, b); })};
}

// f(x) for every cell of R as Double; the sparse form reads through GetVal (cells not held as 0).
template <class M, class F>
void EachCell2D(const M& m, const TRange2D& R, F&& f) {
  for (Integer c = R.Cols.Low; c <= R.Cols.High; ++c) {
    if constexpr (requires { m.IsSparse(); })
      if (m.IsSparse()) {
        for (Integer r = R.Rows.Low; r <= R.Rows.High; ++r) f(static_cast<double>(m.GetVal(c, r)));
        continue;
      }
    const auto* col = m.ColumnData(c);
    for (Integer r = R.Rows.Low; r <= R.Rows.High; ++r) f(static_cast<double>(col[r - 1]));
  }
}

template <class M>
auto Visitor2D(const M& m, const TRange2D& R) {
  return [&m, R](auto f) { EachCell2D(m, R, f); };
}

template <class M>
void MeanVar2D(const M& m, const TRange2D& R, double& Mean, double& Variance) {
  MeanVarOf(Visitor2D(m, R), R.Cells(), Mean, Variance);
}

// Means of the columns (dimX) or of the rows (dimY) over the whole matrix, written through the vector's
// element writer; dimL and dimT: nothing. A mean over no cells is 0.
template <class M>
void MeanVec2D(const M& m, TDims Dim, TVector* Means) {
  const Integer nc = m.NrOfColumns();
  const Integer nr = m.NrOfRows();
  if (Dim == dimX) {
    Means->SetNrOfElem(nc);
    for (Integer c = 1; c <= nc; ++c) {
      double s = 0;
      for (Integer r = 1; r <= nr; ++r) s += m.GetVal(c, r);
      Means->SetVal(c, nr > 0 ? s / nr : 0.0);
    }
  } else if (Dim == dimY) {
    Means->SetNrOfElem(nr);
    for (Integer r = 1; r <= nr; ++r) {
      double s = 0;
      for (Integer c = 1; c <= nc; ++c) s += m.GetVal(c, r);
      Means->SetVal(r, nc > 0 ? s / nc : 0.0);
    }
  }
}

// exp(sum of ln x / rows / columns); 0 when a cell is 0 or the range is empty.
template <class E, class M>
double GeometricMean2D(const M& m, const TRange2D& R) {
  bool zero = false;
  const double l = LogSumOf<E>(Visitor2D(m, R), &m, zero);
  if (zero || R.Cells() == 0) return 0;
  return std::exp(l / static_cast<double>(R.Rows.Count()) / static_cast<double>(R.Cols.Count()));
}

// rows x columns / sum of 1 / x; 0 for an empty range.
template <class E, class M>
double HarmonicMean2D(const M& m, const TRange2D& R) {
  const double r = ReciprocalSumOf<E>(Visitor2D(m, R), &m);
  return R.Cells() == 0 ? 0.0 : static_cast<double>(R.Rows.Count() * R.Cols.Count()) / r;
}

template <class M>
void CentralMoments2D(const M& m, const TRange2D& R, double& Skewness, double& Kurtosis, Integer& N) {
  N = ClampInt32(R.Cells());
  CentralMomentsOf(Visitor2D(m, R), R.Cells(), 0, Skewness, Kurtosis);
}

// The cells of R in visiting order, as Doubles.
template <class E, class M>
std::vector<double> CellCopy2D(const M& m, const TRange2D& R) {
  return GuardCopy<E>(&m, [&] {
    std::vector<double> cells;
    cells.reserve(static_cast<std::size_t>(R.Cells()));
    EachCell2D(m, R, [&](double x) { cells.push_back(x); });
    return cells;
  });
}

// False, all 0, for an empty range; else the quartiles of the cells of R and True.
template <class E, class M>
bool Quartiles2D(const M& m, const TRange2D& R, double& Q1, double& Q2, double& Q3) {
  Q1 = Q2 = Q3 = 0;
  if (R.Cells() == 0) return false;
  std::vector<double> s = CellCopy2D<E>(m, R);
  SortDoubleArray(s, true);
  QuartilesOfSorted<double>(s, Q1, Q2, Q3);
  return true;
}

template <class E, class M>
double Percentile2D(const M& m, double prob, const TRange2D& R) {
  std::vector<double> cells = CellCopy2D<E>(m, R);
  return SelectedPercentile(cells, ClampProb(prob));
}

template <class E, class M>
double SampledPercentile2D(const M& m, double prob, const TRange2D& R, Integer SampleSize) {
  return SampledPercentile<E>(
      &m, prob, std::array<TValidSpan, 2>{R.Cols, R.Rows}, SampleSize,
      [&](const std::array<Integer, 2>& ix) { return static_cast<double>(m.GetVal(ix[0], ix[1])); },
      [&] { return Percentile2D<E>(m, prob, R); });
}

}  // namespace detail
