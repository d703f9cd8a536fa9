#pragma once
// The block copy shared by the CopyFrom operations of TMatrix and TIntMatrix.

#include <cstdint>
#include <vector>

#include "platform/runtime/types.h"
#include "suite/numerics/matrix/range.h"

namespace detail {

// Copies the source block [ColLo..ColHi] x [RowLo..RowHi] (each bound clamped to the source's counts on its
// own, a reversed pair exchanged) so that its first cell lands at (DestCol, DestRow), writing through
// Dest.SetVal, columns outer and rows inner. Source is any object with NrOfColumns, NrOfRows and GetVal(c, r).
// When Source is Dest the block is read in full before the first write, so an overlapping target does not smear
// the block.
template <class D, class S>
void CopyBlockThroughSetVal(D& Dest, const S& Source, Integer ColLo, Integer RowLo, Integer ColHi, Integer RowHi,
                            Integer DestCol, Integer DestRow) {
  ClampSourceRange(RowLo, RowHi, Source.NrOfRows());
  ClampSourceRange(ColLo, ColHi, Source.NrOfColumns());
  const Int64 destColShift = static_cast<Int64>(DestCol) - ColLo;
  const Int64 destRowShift = static_cast<Int64>(DestRow) - RowLo;
  auto write = [&](Int64 c, Int64 r, auto value) {
    const Int64 tc = c + destColShift;
    const Int64 tr = r + destRowShift;
    // Targets beyond the Integer range lie outside every matrix.
    if (tc < 1 || tr < 1 || tc > INT32_MAX || tr > INT32_MAX) return;
    Dest.SetVal(static_cast<Integer>(tc), static_cast<Integer>(tr), value);
  };
  if (static_cast<const void*>(&Dest) != static_cast<const void*>(&Source)) {
    for (Int64 c = ColLo; c <= ColHi; ++c)
      for (Int64 r = RowLo; r <= RowHi; ++r) write(c, r, Source.GetVal(static_cast<Integer>(c), static_cast<Integer>(r)));
    return;
  }
  using V = decltype(Source.GetVal(1, 1));
  std::vector<V> block;
  block.reserve(static_cast<std::size_t>(static_cast<Int64>(ColHi - ColLo + 1) * (RowHi - RowLo + 1)));
  for (Int64 c = ColLo; c <= ColHi; ++c)
    for (Int64 r = RowLo; r <= RowHi; ++r) block.push_back(Source.GetVal(static_cast<Integer>(c), static_cast<Integer>(r)));
  std::size_t i = 0;
  for (Int64 c = ColLo; c <= ColHi; ++c)
    for (Int64 r = RowLo; r <= RowHi; ++r) write(c, r, block[i++]);
}

}  // namespace detail
