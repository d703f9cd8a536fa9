#include <vector>

#include "suite/numerics/matrix/matrix2d_stats.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tintvector.h"

using detail::ValidRange2D;

void TMatrix::MinMax(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Minimum,
                     double& Maximum) const {
  Minimum = MaxReal;
  Maximum = -MaxReal;
  detail::EachCell2D(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), [&](double x) {
    if (x < Minimum) Minimum = x;
    if (x > Maximum) Maximum = x;
  });
}

double TMatrix::Sum(Integer LoC, Integer LoR, Integer HiC, Integer HiR) const {
  double s = 0;
  detail::EachCell2D(*this, ValidRange2D(*this, LoC, LoR, HiC, HiR), [&](double x) { s += x; });
  return s;
}

double TMatrix::Trace() const {
  if (FNCol != FNRow) return 0;
  double s = 0;
  for (Integer i = 1; i <= FNCol; ++i) s += CellRef(i, i);
  return s;
}

void TMatrix::MeanVar(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Mean,
                      double& Variance) const {
  detail::MeanVar2D(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), Mean, Variance);
}

void TMatrix::MeanVec(TDims Dim, TVector* Means) const { detail::MeanVec2D(*this, Dim, Means); }

double TMatrix::GeometricMean(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const {
  return detail::GeometricMean2D<EKRDMatrixError>(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow));
}

double TMatrix::HarmonicMean(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const {
  return detail::HarmonicMean2D<EKRDMatrixError>(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow));
}

void TMatrix::CentralMoments(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                             double& Kurtosis, Integer& N) const {
  detail::CentralMoments2D(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), Skewness, Kurtosis, N);
}

void TMatrix::SkewKurt(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                       double& Kurtosis) const {
  Integer n = 0;
  CentralMoments(LowCol, LowRow, HighCol, HighRow, Skewness, Kurtosis, n);
}

void TMatrix::SkewKurtSample(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                             double& Kurtosis) const {
  Integer n = 0;
  CentralMoments(LowCol, LowRow, HighCol, HighRow, Skewness, Kurtosis, n);
  detail::SampleCorrection(n, Skewness, Kurtosis);
}

bool TMatrix::Quartiles(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Q1, double& Q2,
                        double& Q3) const {
  return detail::Quartiles2D<EKRDMatrixError>(*this, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), Q1, Q2,
                                              Q3);
}

double TMatrix::Percentile(double prob, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const {
  return detail::Percentile2D<EKRDMatrixError>(*this, prob, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow));
}

double TMatrix::Percentile(double prob, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow,
                           Integer SampleSize) const {
  return detail::SampledPercentile2D<EKRDMatrixError>(
      *this, prob, ValidRange2D(*this, LowCol, LowRow, HighCol, HighRow), SampleSize);
}

bool TMatrix::Histogram(Integer LoX, Integer LoY, Integer HiX, Integer HiY, double FirstBin, double LastBin,
                        double BinWidth, TIntVector* Histo, Integer& Underflow, Integer& Overflow,
                        Integer& MaxCnt) const {
  return detail::RealHistogramOf(detail::Visitor2D(*this, ValidRange2D(*this, LoX, LoY, HiX, HiY)), FirstBin,
                                 LastBin, BinWidth, Histo, Underflow, Overflow, MaxCnt);
}
