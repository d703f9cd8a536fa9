#pragma once
// Crout's LU factorisation with implicit partial pivoting, shared by TMatrix::LUdecomposition (on the
// storage of its factor matrix) and TMatrix::Invert (on its working copy).
//
// The n x n matrix is reached through a(i, j) -> double&, row i, column j, both 1-based. The factors replace
// it: the unit lower triangle below the diagonal (its ones not stored), the upper triangle on and above it.

#include <cmath>
#include <utility>
#include <vector>

#include "platform/runtime/types.h"

namespace detail {

enum class TLUOutcome { Done, Singular, Aborted };

// The implicit scaling: Scale[i] = 1 / (largest |a(i, j)|, taken with strict >) for i = 1..n. Stop() is asked
// before each row and ends the work with Aborted when it returns True; a zero row ends it with Singular.
template <class Cell, class StopTest>
TLUOutcome CroutRowScales(Integer n, Cell&& a, std::vector<double>& Scale, StopTest&& Stop) {
  Scale.assign(static_cast<std::size_t>(n) + 1, 0.0);
  for (Integer i = 1; i <= n; ++i) {
    if (Stop()) return TLUOutcome::Aborted;
    double big = 0;
    for (Integer j = 1; j <= n; ++j) {
      const double t = std::fabs(a(i, j));
      if (t > big) big = t;
    }
    if (big == 0) return TLUOutcome::Singular;
    Scale[i] = 1 / big;
  }
  return TLUOutcome::Done;
}

// The elimination, column by column; Stop() is asked before each column. The pivot of column j is the last
// row reaching the largest Scale[i] |a(i, j)| (test >=); an exchange of rows negates Parity. Perm[j] is the
// row exchanged with j. A pivot below 1e-100 in absolute value is replaced by 1e-100 and makes the outcome
// Singular; the elimination still goes on.
template <class Cell, class StopTest>
TLUOutcome CroutEliminate(Integer n, Cell&& a, std::vector<double>& Scale, std::vector<Integer>& Perm,
                          Integer& Parity, StopTest&& Stop) {
  constexpr double kTiny = 1e-100;
  Perm.assign(static_cast<std::size_t>(n) + 1, 0);
  bool singular = false;
  for (Integer j = 1; j <= n; ++j) {
    if (Stop()) return TLUOutcome::Aborted;
    for (Integer i = 1; i < j; ++i) {
      double s = a(i, j);
      for (Integer k = 1; k < i; ++k) s -= a(i, k) * a(k, j);
      a(i, j) = s;
    }
    double big = 0;
    Integer imax = j;
    for (Integer i = j; i <= n; ++i) {
      double s = a(i, j);
      for (Integer k = 1; k < j; ++k) s -= a(i, k) * a(k, j);
      a(i, j) = s;
      const double dum = Scale[i] * std::fabs(s);
      if (dum >= big) {
        big = dum;
        imax = i;
      }
    }
    if (imax != j) {
      for (Integer k = 1; k <= n; ++k) std::swap(a(imax, k), a(j, k));
      Parity = -Parity;
      Scale[imax] = Scale[j];
    }
    Perm[j] = imax;
    if (std::fabs(a(j, j)) < kTiny) {
      singular = true;
      a(j, j) = kTiny;
    }
    if (j != n)
      for (Integer i = j + 1; i <= n; ++i) a(i, j) = a(i, j) / a(j, j);
  }
  return singular ? TLUOutcome::Singular : TLUOutcome::Done;
}

}  // namespace detail
