#pragma once
// The nearest-value searches shared by the vectors and the matrices.

#include <cmath>

#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"

namespace detail {

// Binary search for Value among the positions 1..n of a sequence sorted ascending (or descending), read with
// Get(i) as a Double: while the bounds lie two or more apart, an exactly equal middle is the result, else the
// half that can hold Value is kept; at the end the nearer of the two bounds wins, the higher one on a tie.
// n < 1 gives the bound 1 or 0 as Get reads it (Get must accept them).
template <class GetF>
Integer FindNearestInSorted(Integer n, bool Ascending, double Value, GetF&& Get) {
  Integer lo = 1;
  Integer hi = n;
  while (hi - lo >= 2) {
    const Integer mid = lo + (hi - lo) / 2;
    const double v = Get(mid);
    if (v == Value) return mid;
    if ((v > Value) == Ascending)
      hi = mid;
    else
      lo = mid;
  }
  return std::fabs(Get(hi) - Value) > std::fabs(Get(lo) - Value) ? lo : hi;
}

// Keeps the candidate strictly nearest to a value: the distance starts at MaxRealDouble, so the first of
// equally near candidates in visiting order wins and a NaN or a distance of MaxRealDouble or more is never
// taken.
class TNearestTracker {
public:
  explicit TNearestTracker(double Value) noexcept : FValue(Value) {}
  // True when Candidate is nearer than every one before.
  bool Offer(double Candidate) noexcept {
    const double d = std::fabs(Candidate - FValue);
    if (!(d < FBest)) return false;
    FBest = d;
    return true;
  }

private:
  double FValue;
  double FBest = MaxRealDouble;
};

}  // namespace detail
