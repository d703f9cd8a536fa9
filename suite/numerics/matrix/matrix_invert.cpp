#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <vector>

#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/crout_lu.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

// One progress step, then the abort test.
bool StepThenAbort() {
  detail::ProgressStep();
  return AbortComputation;
}

// The inverse of the n x n matrix Cells (column by column) into Inverse (the same layout); False when it is
// singular, the abort flag was seen, or the inverse is not finite. Inverse is complete only on True.
bool InvertCells(Integer n, std::vector<double>& Cells, std::vector<double>& Inverse) {
  const std::size_t N = static_cast<std::size_t>(n);
  auto a = [&Cells, N](Integer i, Integer j) -> double& { return Cells[(j - 1) * N + (i - 1)]; };
  std::vector<double> scale;
  std::vector<Integer> perm;
  if (detail::CroutRowScales(n, a, scale, [] { return AbortComputation; }) != detail::TLUOutcome::Done)
    return false;
  Integer parity = 1;
  if (detail::CroutEliminate(n, a, scale, perm, parity, StepThenAbort) != detail::TLUOutcome::Done) return false;
  std::vector<double> b(N + 1);
  for (Integer i = 1; i <= n; ++i) {
    if (StepThenAbort()) return false;
    std::fill(b.begin(), b.end(), 0.0);
    b[i] = 1;
    // Forward substitution through the permutation, skipping the leading zeros of the unit vector.
    Integer ii = 0;
    for (Integer k = 1; k <= n; ++k) {
      const Integer ip = perm[k];
      double s = b[ip];
      b[ip] = b[k];
      if (ii != 0) {
        for (Integer q = ii; q < k; ++q) s -= a(k, q) * b[q];
      } else if (s != 0) {
        ii = k;
      }
      b[k] = s;
    }
    for (Integer k = n; k >= 1; --k) {
      double s = b[k];
      for (Integer q = k + 1; q <= n; ++q) s -= a(k, q) * b[q];
      b[k] = s / a(k, k);
    }
    double* col = Inverse.data() + (i - 1) * N;
    for (Integer k = 1; k <= n; ++k) {
      if (!std::isfinite(b[k])) return false;
      col[k - 1] = b[k];
    }
  }
  return true;
}

}  // namespace

bool TMatrix::Invert() {
  if (FNCol != FNRow || FNCol < 1) return false;
  const Integer n = FNCol;
  bool result = false;
  try {
    std::vector<double> cells(detail::CheckedCellCount({n, n}, sizeof(double)));
    std::vector<double> inverse(cells.size());
    for (Integer c = 1; c <= n; ++c) std::copy_n(ColumnData(c), n, cells.data() + (c - 1) * static_cast<std::size_t>(n));
    result = InvertCells(n, cells, inverse);
    if (result)
      for (Integer c = 1; c <= n; ++c)
        std::copy_n(inverse.data() + (c - 1) * static_cast<std::size_t>(n), n, ColumnData(c));
  } catch (const std::bad_alloc&) {
    detail::RaiseNoMemory(this);
  } catch (const std::length_error&) {
    detail::RaiseNoMemory(this);
  }
  Changed();
  return result;
}
