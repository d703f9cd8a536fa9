#pragma once
// TIntVector: the suite's 1-based vector of 32-bit integers (see vector_base.h for what it shares with
// TVector).

#include <string>

#include "suite/numerics/vector/vector_base.h"

class TIntVector : public detail::TVectorOf<Integer> {
public:
  explicit TIntVector(TComponent* AOwner) : TVectorOf(AOwner) {}

  // The text file of FirstElem..LastElem (see detail::StoreVectorText), one decimal integer per line. False
  // when the file could not be written in full.
  bool StoreOnFile(Integer FirstElem, Integer LastElem, const std::string& FileName) const;

  // The histogram with integer bins of the elements FirstElem..LastElem taken as given (an element number
  // outside the vector counts as the value 0). BinWidth < 1 counts as 1; NE = |LastBin - FirstBin + 1| div
  // BinWidth bins, and NE outside 1..500 raises EKRDVectorError `Component "<Name>.Histogram": invalid number
  // of bins` before anything is touched. Otherwise Histo holds NE zeroed bins and the counters start at 0; a
  // value below FirstBin is an underflow, one below LastBin + BinWidth counts in bin (v - FirstBin) div
  // BinWidth + 1 (limited to NE), any other an overflow. True. Histo must exist.
  bool Histogram(Integer FirstElem, Integer LastElem, Integer FirstBin, Integer LastBin, Integer BinWidth,
                 TIntVector* Histo, Integer& Underflow, Integer& Overflow, Integer& MaxCnt) const;
};
