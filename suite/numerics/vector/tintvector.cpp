#include "suite/numerics/vector/tintvector.h"

#include <algorithm>
#include <cstdlib>

#include "platform/runtime/strings.h"
#include "suite/numerics/vector/stat_core.h"
#include "suite/numerics/vector/vector_text.h"

bool TIntVector::StoreOnFile(Integer FirstElem, Integer LastElem, const std::string& FileName) const {
  return detail::StoreVectorText(FileName, FirstElem, LastElem, NrOfElem(),
                                 [&](Integer k) { return IntToStr(GetVal(k)); });
}

bool TIntVector::Histogram(Integer FirstElem, Integer LastElem, Integer FirstBin, Integer LastBin, Integer BinWidth,
                           TIntVector* Histo, Integer& Underflow, Integer& Overflow, Integer& MaxCnt) const {
  const Int64 width = BinWidth < 1 ? 1 : BinWidth;
  const Int64 ne = std::llabs(static_cast<Int64>(LastBin) - FirstBin + 1) / width;
  if (ne < 1 || ne > 500) throw EKRDVectorError(detail::ComponentMessage(Name() + ".Histogram", "invalid number of bins"));
  detail::ResetHistogram(Histo, static_cast<Integer>(ne), Underflow, Overflow, MaxCnt);
  const Int64 top = static_cast<Int64>(LastBin) + width;
  for (Int64 k = FirstElem; k <= LastElem; ++k) {
    const Int64 v = GetVal(static_cast<Integer>(k));
    if (v < FirstBin) {
      ++Underflow;
    } else if (v < top) {
      detail::CountInBin(Histo, static_cast<Integer>(std::min((v - FirstBin) / width + 1, ne)), MaxCnt);
    } else {
      ++Overflow;
    }
  }
  return true;
}
