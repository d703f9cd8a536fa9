#include <cmath>
#include <memory>
#include <vector>

#include "suite/numerics/matrix/crout_lu.h"
#include "suite/numerics/matrix/svd.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tvector.h"

namespace {

// The sign of the row permutation of the last LU factorisation, read by Determinant straight after its own.
Integer LUParity = 1;

// Balancing stops after this many passes even when a factor is still 1.05 or more.
constexpr int kMaxBalancePasses = 200;

bool AllCellsFinite(const TMatrix& M) {
  for (Integer c = 1; c <= M.NrOfColumns(); ++c) {
    const double* col = M.ColumnData(c);
    for (Integer r = 0; r < M.NrOfRows(); ++r)
      if (!std::isfinite(col[r])) return false;
  }
  return true;
}

}  // namespace

bool TMatrix::Square(TMatrix* MatRes, double Norm) {
  if (MatRes == nullptr || Norm == 0) return false;
  const Integer n = FNCol, m = FNRow;
  // A result that is Self itself is computed from a copy of the cells.
  std::unique_ptr<TMatrix> copy;
  const TMatrix* src = this;
  if (MatRes == this) {
    copy = std::make_unique<TMatrix>(nullptr);
    copy->Assign(this);
    src = copy.get();
  }
  MatRes->Resize(n, n);
  for (Integer i = 1; i <= n; ++i) {
    if (AbortComputation) return false;
    detail::ProgressStep();
    const double* ci = src->ColumnData(i);
    for (Integer j = i; j <= n; ++j) {
      const double* cj = src->ColumnData(j);
      double s = 0;
      for (Integer k = 0; k < m; ++k) s += ci[k] * cj[k];
      const double v = s / Norm;
      if (!std::isfinite(v)) return false;
      MatRes->CellRef(i, j) = v;
      MatRes->CellRef(j, i) = v;
    }
  }
  return true;
}

bool TMatrix::Balance() {
  if (FNCol != FNRow) return false;
  const Integer n = FNCol;
  for (int pass = 0; pass < kMaxBalancePasses; ++pass) {
    double fmax = 0;
    for (Integer i = 1; i <= n; ++i) {
      double r = 0, c = 0;
      for (Integer j = 1; j <= n; ++j) {
        if (j == i) continue;
        r += std::fabs(CellRef(j, i));
        c += std::fabs(CellRef(i, j));
      }
      if (c == 0) continue;
      const double f = std::sqrt(r / c);
      // A row without off-diagonal weight (f = 0) would divide 0 by 0; it stays as it is.
      if (!(f > 0) || !std::isfinite(f)) continue;
      if (f > fmax) fmax = f;
      for (Integer j = 1; j <= n; ++j) {
        if (j == i) continue;
        CellRef(j, i) /= f;
        CellRef(i, j) *= f;
      }
    }
    if (fmax < 1.05) return true;
  }
  return false;
}

double TMatrix::Norm(TNormType nt) const {
  switch (nt) {
    case ntColwise: {
      double best = 0;
      for (Integer c = 1; c <= FNCol; ++c) {
        double s = 0;
        for (Integer r = 1; r <= FNRow; ++r) s += std::fabs(CellRef(c, r));
        if (s > best) best = s;
      }
      return best;
    }
    case ntRowwise: {
      double best = 0;
      for (Integer r = 1; r <= FNRow; ++r) {
        double s = 0;
        for (Integer c = 1; c <= FNCol; ++c) s += std::fabs(CellRef(c, r));
        if (s > best) best = s;
      }
      return best;
    }
    case ntSpectral: {
      const Integer n = FNCol;
      auto copy = std::make_unique<TMatrix>(nullptr);
      auto V = std::make_unique<TMatrix>(nullptr);
      auto W = std::make_unique<TVector>(nullptr);
      copy->Clone(this);
      V->Resize(n, n);
      W->Resize(n);
      if (!SVDecomposition(copy.get(), V.get(), W.get())) throw EKRDMatrixError("near singular covariance matrix");
      double wmax = 0;
      for (Integer j = 1; j <= n; ++j)
        if (W->GetVal(j) > wmax) wmax = W->GetVal(j);
      return wmax;
    }
    case ntFrobenius: {
      double s = 0;
      for (Integer c = 1; c <= FNCol; ++c)
        for (Integer r = 1; r <= FNRow; ++r) s += CellRef(c, r) * CellRef(c, r);
      return std::sqrt(s);
    }
  }
  return 0;
}

bool TMatrix::LUdecomposition(TMatrix* MatL, TMatrix* MatU) const {
  LUParity = 1;
  if (FNCol != FNRow || MatL == nullptr || MatU == nullptr || MatL == MatU) return false;
  const Integer n = FNCol;
  // MatU first, so that a MatL that is Self is read before it is cleared.
  MatU->Clone(this);
  MatL->ResizeAndClear(n, n);
  auto a = [MatU](Integer i, Integer j) -> double& { return MatU->CellRef(j, i); };
  std::vector<double> scale;
  std::vector<Integer> perm;
  auto never = [] { return false; };
  if (detail::CroutRowScales(n, a, scale, never) != detail::TLUOutcome::Done) return false;
  if (detail::CroutEliminate(n, a, scale, perm, LUParity, never) != detail::TLUOutcome::Done) return false;
  if (!AllCellsFinite(*MatU)) return false;
  for (Integer c = 1; c < n; ++c) {
    MatL->SetVal(c, c, 1);
    for (Integer r = c + 1; r <= n; ++r) {
      MatL->SetVal(c, r, MatU->GetVal(c, r));
      MatU->SetVal(c, r, 0);
    }
  }
  MatL->SetVal(n, n, 1);
  return true;
}

double TMatrix::Determinant() const {
  TMatrix L(nullptr), U(nullptr);
  L.Resize(2, 2);
  U.Resize(2, 2);
  if (!LUdecomposition(&L, &U)) return 0;
  double det = LUParity;
  for (Integer i = 1; i <= U.NrOfColumns(); ++i) det *= U.GetVal(i, i);
  if (!std::isfinite(det)) detail::RaiseComponentError<EKRDMatrixError>(this, "determinant out of range");
  return det;
}

bool TMatrix::CholeskyDecomp(TMatrix* MatL) {
  if (FNCol != FNRow || MatL == nullptr) return false;
  const Integer n = FNCol;
  std::vector<double> d(static_cast<std::size_t>(n) + 1, 0.0);
  for (Integer i = 1; i <= n; ++i) {
    for (Integer j = i; j <= n; ++j) {
      double s = CellRef(i, j);
      for (Integer k = i - 1; k >= 1; --k) s -= CellRef(i, k) * CellRef(j, k);
      if (i == j) {
        // Not positive, or not a number: no root to divide by.
        if (!(s > 0)) return false;
        d[i] = std::sqrt(s);
      } else {
        CellRef(j, i) = s / d[i];
      }
    }
  }
  MatL->Resize(n, n);
  for (Integer i = 1; i <= n; ++i) {
    for (Integer j = i + 1; j <= n; ++j) MatL->SetVal(i, j, GetVal(j, i));
    MatL->SetVal(i, i, d[i]);
  }
  return true;
}
