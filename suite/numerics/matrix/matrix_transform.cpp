// Rescaling per column or row, forward differences, correlation and the edge vectors of the two-dimensional
// matrices.

#include <cmath>

#include "suite/numerics/matrix/matrix2d_ops.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tvector.h"

namespace {

// The bounds of column i (PerColumn) or row i in the argument order of MeanVar and Percentile.
struct TLineRange {
  Integer LowCol, LowRow, HighCol, HighRow;
};

TLineRange LineRange(bool PerColumn, Integer i) {
  return PerColumn ? TLineRange{i, 0, i, 0} : TLineRange{0, i, 0, i};
}

Integer LineCount(const TMatrix& m, bool PerColumn) { return PerColumn ? m.NrOfColumns() : m.NrOfRows(); }

// Every cell x of column (row) i := f(x).
template <class F>
void TransformLine(TMatrix& m, bool PerColumn, Integer i, F&& f) {
  if (PerColumn) {
    for (Integer r = 1; r <= m.NrOfRows(); ++r) m.CellRef(i, r) = f(m.CellRef(i, r));
  } else {
    for (Integer c = 1; c <= m.NrOfColumns(); ++c) m.CellRef(c, i) = f(m.CellRef(c, i));
  }
}

void SetIfAssigned(TVector* v, Integer i, double x) {
  if (v != nullptr) v->SetVal(i, x);
}

void StandardizeLines(TMatrix& m, bool PerColumn, TVector* Means, TVector* StdDevs) {
  for (Integer i = 1; i <= LineCount(m, PerColumn); ++i) {
    const TLineRange R = LineRange(PerColumn, i);
    double mean = 0;
    double variance = 0;
    m.MeanVar(R.LowCol, R.LowRow, R.HighCol, R.HighRow, mean, variance);
    const double stddev = std::sqrt(variance);
    if (variance > 0) TransformLine(m, PerColumn, i, [&](double x) { return (x - mean) / stddev; });
    SetIfAssigned(Means, i, mean);
    SetIfAssigned(StdDevs, i, stddev);
  }
  m.Changed();
}

void QNormalizeLines(TMatrix& m, bool PerColumn, double RefQuant, TVector* Medians, TVector* QuantDiffs) {
  for (Integer i = 1; i <= LineCount(m, PerColumn); ++i) {
    const TLineRange R = LineRange(PerColumn, i);
    const double median = m.Percentile(50, R.LowCol, R.LowRow, R.HighCol, R.HighRow);
    const double diff = std::fabs(median - m.Percentile(RefQuant, R.LowCol, R.LowRow, R.HighCol, R.HighRow));
    if (diff > 0) TransformLine(m, PerColumn, i, [&](double x) { return (x - median) / diff; });
    SetIfAssigned(Medians, i, median);
    SetIfAssigned(QuantDiffs, i, diff);
  }
  m.Changed();
}

void MeanCenterLines(TMatrix& m, bool PerColumn, TVector* Means) {
  if (Means != nullptr) Means->SetNrOfElem(LineCount(m, PerColumn));
  for (Integer i = 1; i <= LineCount(m, PerColumn); ++i) {
    const TLineRange R = LineRange(PerColumn, i);
    double mean = 0;
    double variance = 0;
    m.MeanVar(R.LowCol, R.LowRow, R.HighCol, R.HighRow, mean, variance);
    TransformLine(m, PerColumn, i, [&](double x) { return x - mean; });
    SetIfAssigned(Means, i, mean);
  }
  m.Changed();
}

}  // namespace

void TMatrix::StandardizeColumns(TVector* Means, TVector* StdDevs) { StandardizeLines(*this, true, Means, StdDevs); }
void TMatrix::StandardizeRows(TVector* Means, TVector* StdDevs) { StandardizeLines(*this, false, Means, StdDevs); }

void TMatrix::QNormalizeColumns(double RefQuant, TVector* Medians, TVector* QuantDiffs) {
  QNormalizeLines(*this, true, RefQuant, Medians, QuantDiffs);
}
void TMatrix::QNormalizeRows(double RefQuant, TVector* Medians, TVector* QuantDiffs) {
  QNormalizeLines(*this, false, RefQuant, Medians, QuantDiffs);
}

void TMatrix::MeanCenterColumns(TVector* Means) { MeanCenterLines(*this, true, Means); }
void TMatrix::MeanCenterRows(TVector* Means) { MeanCenterLines(*this, false, Means); }

void TMatrix::Diff(Integer Order) {
  if (Order < 1 || Order > 10 || Order >= FNRow) return;
  // Each pass runs over all rows in place; the rows that the last passes leave without a full difference are
  // the ones Resize drops.
  for (Integer k = 1; k <= Order; ++k)
    for (Integer c = 1; c <= FNCol; ++c) {
      double* col = ColumnData(c);
      for (Integer r = 0; r + 1 < FNRow; ++r) col[r] = col[r + 1] - col[r];
    }
  Resize(FNCol, FNRow - Order);
}

double TMatrix::Correlate(const TMatrix* OtherMat) const {
  if (OtherMat == nullptr || OtherMat->FNCol != FNCol || OtherMat->FNRow != FNRow)
    detail::RaiseComponentError<EKRDMatrixError>(this, "matrices do not match");
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (Integer c = 1; c <= FNCol; ++c)
    for (Integer r = 1; r <= FNRow; ++r) {
      const double x = CellRef(c, r);
      const double y = OtherMat->CellRef(c, r);
      sx += x;
      sy += y;
      sxx += x * x;
      syy += y * y;
      sxy += x * y;
    }
  const double n = static_cast<double>(FNCol) * static_cast<double>(FNRow);
  if (n < 3 || sxx <= 0 || syy <= 0) return 0;
  const double qx = sxx - sx * sx / n;
  const double qy = syy - sy * sy / n;
  if (qx == 0 || qy == 0) return 0;
  return (sxy - sx * sy / n) / std::sqrt(std::fabs(qx * qy));
}

void TMatrix::EdgeVector(TOrientation Orient, TEdgeOp EdgeOp, TVector* DestVec) const {
  detail::EdgeVectorOf(*this, Orient, EdgeOp, DestVec);
}

void TIntMatrix::EdgeVector(TOrientation Orient, TEdgeOp EdgeOp, TVector* DestVec) const {
  if (!FIsSparse) detail::EdgeVectorOf(*this, Orient, EdgeOp, DestVec);
}
