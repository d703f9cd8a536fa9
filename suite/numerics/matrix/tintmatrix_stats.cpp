#include <cstdint>

#include "suite/numerics/matrix/matrix2d_stats.h"
#include "suite/numerics/matrix/tintmatrix.h"

using detail::ValidRange2D;

namespace {

Integer WrapAdd(Integer a, Integer b) {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

template <class F>
void TIntMatrix::EachStoredInRange(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, F&& f) const {
  const detail::TRange2D r = ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow);
  for (const TSpMatElemInt& e : FSpMat)
    if (e.colidx >= r.Cols.Low && e.colidx <= r.Cols.High && e.rowidx >= r.Rows.Low && e.rowidx <= r.Rows.High)
      f(e.value);
}

void TIntMatrix::MinMax(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, Integer& Minimum,
                        Integer& Maximum) const {
  Minimum = 2147483647;
  Maximum = -2147483647;
  auto visit = [&](Integer x) {
    if (x < Minimum) Minimum = x;
    if (x > Maximum) Maximum = x;
  };
  if (FIsSparse) {
    EachStoredInRange(LowCol, LowRow, HighCol, HighRow, visit);
    return;
  }
  // Integer cells are exact as Doubles.
  detail::EachCell2D(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow),
                     [&](double x) { visit(static_cast<Integer>(x)); });
}

Integer TIntMatrix::Sum(Integer LoC, Integer LoR, Integer HiC, Integer HiR) const {
  Integer s = 0;
  auto visit = [&](Integer x) { s = WrapAdd(s, x); };
  if (FIsSparse)
    EachStoredInRange(LoC, LoR, HiC, HiR, visit);
  else
    detail::EachCell2D(*this, ValidRange2D(*this, LoC, LoR, HiC, HiR), [&](double x) { visit(static_cast<Integer>(x)); });
  return s;
}

Integer TIntMatrix::Trace() const {
  Integer s = 0;
  if (FIsSparse) {
    if (FBounds.HighCol != FBounds.HighRow) return 0;
    for (const TSpMatElemInt& e : FSpMat)
      if (e.colidx == e.rowidx) s = WrapAdd(s, e.value);
    return s;
  }
  if (FNCol != FNRow) return 0;
  for (Integer i = 1; i <= FNCol; ++i) s = WrapAdd(s, CellRef(i, i));
  return s;
}

void TIntMatrix::MeanVar(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Mean,
                         double& Variance) const {
  detail::MeanVar2D(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), Mean, Variance);
}

void TIntMatrix::MeanVec(TDims Dim, TVector* Means) const { detail::MeanVec2D(*this, Dim, Means); }

double TIntMatrix::GeometricMean(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const {
  if (FIsSparse) return 0;
  return detail::GeometricMean2D<EKRDMatrixError>(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow));
}

double TIntMatrix::HarmonicMean(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const {
  if (FIsSparse) return 0;
  return detail::HarmonicMean2D<EKRDMatrixError>(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow));
}

void TIntMatrix::CentralMoments(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow,
                                double& Skewness, double& Kurtosis, Integer& N) const {
  detail::CentralMoments2D(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), Skewness, Kurtosis, N);
}

void TIntMatrix::SkewKurt(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                          double& Kurtosis) const {
  Integer n = 0;
  CentralMoments(LowCol, LowRow, HighCol, HighRow, Skewness, Kurtosis, n);
}

void TIntMatrix::SkewKurtSample(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow,
                                double& Skewness, double& Kurtosis) const {
  Integer n = 0;
  CentralMoments(LowCol, LowRow, HighCol, HighRow, Skewness, Kurtosis, n);
  detail::SampleCorrection(n, Skewness, Kurtosis);
}

bool TIntMatrix::Quartiles(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Q1,
                           double& Q2, double& Q3) const {
  if (FIsSparse) {
    Q1 = Q2 = Q3 = 0;
    return false;
  }
  return detail::Quartiles2D<EKRDMatrixError>(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), Q1, Q2,
                                              Q3);
}

double TIntMatrix::Percentile(double prob, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const {
  if (FIsSparse) return 0;
  return detail::Percentile2D<EKRDMatrixError>(*this, prob, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow));
}

double TIntMatrix::Percentile(double prob, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow,
                              Integer SampleSize) const {
  if (FIsSparse) return 0;
  return detail::SampledPercentile2D<EKRDMatrixError>(
      *this, prob, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), SampleSize);
}
