#include "suite/numerics/matrix/range.h"

#include "suite/foundation/KRD_krdbase.h"

namespace detail {

void MakeValidRange(Integer& Low, Integer& High, Integer n) {
  if (Low == 0 && High == 0) {
    Low = 1;
    High = n;
    return;
  }
  if (Low < 1) Low = 1;
  if (Low > n) Low = n;
  if (High < 1) High = 1;
  if (High > n) High = n;
  if (High < Low) SwapValues(Low, High);
}

Integer ClampSourceBound(Integer Bound, Integer n) {
  if (Bound < 1) Bound = 1;
  if (Bound > n) Bound = n;
  return Bound;
}

void ClampSourceRange(Integer& Low, Integer& High, Integer n) {
  Low = ClampSourceBound(Low, n);
  High = ClampSourceBound(High, n);
  if (High < Low) SwapValues(Low, High);
}

}  // namespace detail
