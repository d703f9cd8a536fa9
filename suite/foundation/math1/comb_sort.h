#pragma once
// The one comb sort of the suite, shared by the array, vector, matrix and string-array sorts: the gap shrinks
// as gap * 10 div 13 (1 when that gives 0), the pair at positions i and i + gap is exchanged when OutOfOrder
// says so (callers compare strictly, so equal keys and NaNs are never exchanged by a comparison), and passes
// repeat until a pass with gap 1 exchanged nothing. Not stable.

#include <algorithm>

#include "platform/runtime/types.h"

namespace detail {

// Sorts positions First..Last; the first pass uses InitialGap * 10 div 13. Nothing happens when InitialGap < 1
// or the range holds fewer than two positions. OutOfOrder(i, j) and Exchange(i, j) are called with i < j;
// EndOfPass() after every pass.
template <class OutOfOrderF, class ExchangeF, class EndOfPassF>
void CombSortPositions(Int64 First, Int64 Last, Int64 InitialGap, OutOfOrderF&& OutOfOrder, ExchangeF&& Exchange,
                       EndOfPassF&& EndOfPass) {
  if (InitialGap < 1 || Last <= First) return;
  Int64 gap = InitialGap;
  bool exchanged = false;
  do {
    gap = std::max<Int64>(gap * 10 / 13, 1);
    exchanged = false;
    for (Int64 i = First; i + gap <= Last; ++i) {
      if (OutOfOrder(i, i + gap)) {
        Exchange(i, i + gap);
        exchanged = true;
      }
    }
    EndOfPass();
  } while (gap > 1 || exchanged);
}

template <class OutOfOrderF, class ExchangeF>
void CombSortPositions(Int64 First, Int64 Last, Int64 InitialGap, OutOfOrderF&& OutOfOrder, ExchangeF&& Exchange) {
  CombSortPositions(First, Last, InitialGap, OutOfOrder, Exchange, [] {});
}

}  // namespace detail
