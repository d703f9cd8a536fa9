#include "suite/numerics/matrix/svd.h"

#include <cmath>
#include <memory>
#include <vector>

#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tvector.h"

namespace {

// |a| when b >= 0, otherwise -|a| (a NaN b counts as negative).
double Sign(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

double Max(double a, double b) { return a > b ? a : b; }

// Row-first views of the matrices: a(i, j) is row i, column j.
struct TRowView {
  TMatrix* M;
  double operator()(Integer i, Integer j) const { return M->GetVal(j, i); }
  void Set(Integer i, Integer j, double v) const { M->SetVal(j, i, v); }
  void Add(Integer i, Integer j, double v) const { M->SetVal(j, i, M->GetVal(j, i) + v); }
  void Mul(Integer i, Integer j, double v) const { M->SetVal(j, i, M->GetVal(j, i) * v); }
};

// One progress step, then the abort test: True when the computation is to stop.
bool StepAndAbort() {
  detail::ProgressStep();
  return AbortComputation;
}

// Rotates the columns p and q of M over rows 1..rows: (y, z) -> (y c + z s, z c - y s).
void RotateColumns(const TRowView& M, Integer rows, Integer p, Integer q, double c, double s) {
  for (Integer r = 1; r <= rows; ++r) {
    const double y = M(r, p);
    const double z = M(r, q);
    M.Set(r, p, y * c + z * s);
    M.Set(r, q, z * c - y * s);
  }
}

bool AllFinite(const TMatrix& M, Integer cols, Integer rows) {
  for (Integer c = 1; c <= cols; ++c)
    for (Integer r = 1; r <= rows; ++r)
      if (!std::isfinite(M.GetVal(c, r))) return false;
  return true;
}

}  // namespace

bool SVDecomposition(TMatrix* A, TMatrix* V, TVector* W) {
  if (A == nullptr || V == nullptr || W == nullptr) return false;
  const Integer m = A->NrOfRows();
  const Integer n = A->NrOfColumns();
  const TRowView a{A};
  const TRowView v{V};
  auto w = [W](Integer j) { return W->GetVal(j); };
  // The superdiagonal of the bidiagonal form; e[0] is never used.
  std::vector<double> e(static_cast<std::size_t>(n) + 1, 0.0);
  bool result = true;
  double g = 0, scale = 0, anorm = 0;
  Integer l = 0;

  // Householder reduction to upper bidiagonal form.
  for (Integer i = 1; i <= n; ++i) {
    if (StepAndAbort()) return false;
    l = i + 1;
    e[i] = scale * g;
    g = 0;
    double s = 0;
    scale = 0;
    if (i <= m) {
      for (Integer k = i; k <= m; ++k) scale += std::fabs(a(k, i));
      if (scale != 0) {
        for (Integer k = i; k <= m; ++k) {
          a.Set(k, i, a(k, i) / scale);
          s += a(k, i) * a(k, i);
        }
        double f = a(i, i);
        g = -Sign(std::sqrt(s), f);
        const double h = f * g - s;
        a.Set(i, i, f - g);
        for (Integer j = l; j <= n; ++j) {
          double sum = 0;
          for (Integer k = i; k <= m; ++k) sum += a(k, i) * a(k, j);
          f = sum / h;
          for (Integer k = i; k <= m; ++k) a.Add(k, j, f * a(k, i));
        }
        for (Integer k = i; k <= m; ++k) a.Mul(k, i, scale);
      }
    }
    W->SetVal(i, scale * g);
    g = 0;
    s = 0;
    scale = 0;
    if (i <= m && i != n) {
      for (Integer k = l; k <= n; ++k) scale += std::fabs(a(i, k));
      if (scale != 0) {
        for (Integer k = l; k <= n; ++k) {
          a.Set(i, k, a(i, k) / scale);
          s += a(i, k) * a(i, k);
        }
        const double f = a(i, l);
        g = -Sign(std::sqrt(s), f);
        const double h = f * g - s;
        a.Set(i, l, f - g);
        for (Integer k = l; k <= n; ++k) e[k] = a(i, k) / h;
        for (Integer j = l; j <= m; ++j) {
          double sum = 0;
          for (Integer k = l; k <= n; ++k) sum += a(j, k) * a(i, k);
          for (Integer k = l; k <= n; ++k) a.Add(j, k, sum * e[k]);
        }
        for (Integer k = l; k <= n; ++k) a.Mul(i, k, scale);
      }
    }
    anorm = Max(anorm, std::fabs(w(i)) + std::fabs(e[i]));
  }

  // Accumulation of the right-hand transformations into V.
  for (Integer i = n; i >= 1; --i) {
    if (StepAndAbort()) return false;
    if (i < n) {
      if (g != 0) {
        for (Integer j = l; j <= n; ++j) v.Set(j, i, (a(i, j) / a(i, l)) / g);
        for (Integer j = l; j <= n; ++j) {
          double s = 0;
          for (Integer k = l; k <= n; ++k) s += a(i, k) * v(k, j);
          for (Integer k = l; k <= n; ++k) v.Add(k, j, s * v(k, i));
        }
      }
      for (Integer j = l; j <= n; ++j) {
        v.Set(i, j, 0);
        v.Set(j, i, 0);
      }
    }
    v.Set(i, i, 1);
    g = e[i];
    l = i;
  }

  // Accumulation of the left-hand transformations into U, in place of A.
  for (Integer i = n; i >= 1; --i) {
    if (StepAndAbort()) return false;
    l = i + 1;
    g = w(i);
    if (i < n)
      for (Integer j = l; j <= n; ++j) a.Set(i, j, 0);
    if (g != 0) {
      g = 1 / g;
      if (i != n) {
        for (Integer j = l; j <= n; ++j) {
          double s = 0;
          for (Integer k = l; k <= m; ++k) s += a(k, i) * a(k, j);
          const double f = (s / a(i, i)) * g;
          for (Integer k = i; k <= m; ++k) a.Add(k, j, f * a(k, i));
        }
      }
      for (Integer j = i; j <= m; ++j) a.Mul(j, i, g);
    } else {
      for (Integer j = i; j <= m; ++j) a.Set(j, i, 0);
    }
    a.Add(i, i, 1);
  }

  // Diagonalisation of the bidiagonal form.
  for (Integer k = n; k >= 1; --k) {
    if (StepAndAbort()) return false;
    for (Integer its = 1; its <= 30; ++its) {
      // Splitting: e[1] is always 0, so the search ends at l = 1 at the latest.
      bool cancel = false;
      for (l = k; l > 1; --l) {
        if (std::fabs(e[l]) + anorm == anorm) break;
        if (std::fabs(w(l - 1)) + anorm == anorm) {
          cancel = true;
          break;
        }
      }
      if (cancel) {
        const Integer nm = l - 1;
        double c = 0, s = 1;
        for (Integer i = l; i <= k; ++i) {
          const double f = s * e[i];
          e[i] = c * e[i];
          if (std::fabs(f) + anorm != anorm) {
            g = w(i);
            const double h = std::hypot(f, g);
            W->SetVal(i, h);
            c = g * (1 / h);
            s = -f * (1 / h);
            RotateColumns(a, m, nm, i, c, s);
          }
        }
      }
      double z = w(k);
      if (l == k) {
        if (z < 0) {
          W->SetVal(k, -z);
          for (Integer j = 1; j <= n; ++j) v.Set(j, k, -v(j, k));
        }
        break;
      }
      if (its == 30) result = false;
      // Shift from the bottom 2 x 2 minor.
      double x = w(l);
      const Integer nm = k - 1;
      double y = w(nm);
      g = e[nm];
      double h = e[k];
      double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
      g = std::hypot(f, 1.0);
      f = ((x - z) * (x + z) + h * (y / (f + Sign(g, f)) - h)) / x;
      // QR sweep.
      double c = 1, s = 1;
      for (Integer j = l; j <= nm; ++j) {
        const Integer i = j + 1;
        g = e[i];
        y = w(i);
        h = s * g;
        g = c * g;
        z = std::hypot(f, h);
        e[j] = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y = y * c;
        RotateColumns(v, n, j, i, c, s);
        z = std::hypot(f, h);
        W->SetVal(j, z);
        if (z != 0) {
          c = f * (1 / z);
          s = h * (1 / z);
        }
        f = c * g + s * y;
        x = c * y - s * g;
        RotateColumns(a, m, j, i, c, s);
      }
      e[l] = 0;
      e[k] = f;
      W->SetVal(k, x);
    }
  }

  // IEEE arithmetic does not trap: a non-finite input or an overflow shows only in the factors.
  if (result) {
    for (Integer j = 1; j <= n && result; ++j) result = std::isfinite(w(j));
    result = result && AllFinite(*V, n, n) && AllFinite(*A, n, m);
  }
  return result;
}

bool SVBackSubstitution(const TMatrix* U, const TMatrix* V, const TVector* W, const TVector* b, TVector* x,
                        TVector* errors) {
  if (U == nullptr || V == nullptr || W == nullptr || b == nullptr || x == nullptr) return false;
  const Integer m = U->NrOfRows();
  const Integer n = U->NrOfColumns();
  // t, then r, over elements 1..n.
  std::vector<double> tmp(static_cast<std::size_t>(n) + 1, 0.0);
  for (Integer j = 1; j <= n; ++j) {
    double t = 0;
    const double wj = W->GetVal(j);
    if (wj != 0) {
      double s = 0;
      for (Integer i = 1; i <= m; ++i) s += U->GetVal(j, i) * b->GetVal(i);
      t = s / wj;
    }
    tmp[j] = t;
  }
  for (Integer j = 1; j <= n; ++j) {
    double s = 0;
    for (Integer k = 1; k <= n; ++k) s += V->GetVal(k, j) * tmp[k];
    x->SetVal(j, s);
  }
  if (errors != nullptr) {
    for (Integer k = 1; k <= n; ++k) {
      const double wk = W->GetVal(k);
      tmp[k] = wk != 0 ? 1 / (wk * wk) : 0;
    }
    for (Integer j = 1; j <= n; ++j) {
      double s = 0;
      for (Integer k = 1; k <= n; ++k) s += V->GetVal(k, j) * V->GetVal(k, j) * tmp[k];
      errors->SetVal(j, std::sqrt(s));
    }
  }
  return true;
}

bool SVDLeastSquares(TMatrix* A, const TVector* y, TVector* coefficients, TVector* errors, bool& NearSingular) {
  NearSingular = false;
  if (A == nullptr || y == nullptr || coefficients == nullptr) return false;
  const Integer n = A->NrOfColumns();
  auto V = std::make_unique<TMatrix>(nullptr);
  auto W = std::make_unique<TVector>(nullptr);
  V->Resize(n, n);
  W->Resize(n);
  const bool result = SVDecomposition(A, V.get(), W.get());
  if (result) {
    double wmax = 0.0;
    for (Integer j = 1; j <= n; ++j)
      if (W->GetVal(j) > wmax) wmax = W->GetVal(j);
    const double threshold = wmax * 1e-14;
    for (Integer j = 1; j <= n; ++j)
      if (W->GetVal(j) < threshold) {
        W->SetVal(j, 0);
        NearSingular = true;
      }
    SVBackSubstitution(A, V.get(), W.get(), y, coefficients, errors);
  }
  return result;
}
