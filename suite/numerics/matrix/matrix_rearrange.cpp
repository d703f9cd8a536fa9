// Transposes, mirrors and exchanges of the two-dimensional matrices.

#include <utility>

#include "suite/foundation/math1/comb_sort.h"
#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/matrix2d_ops.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmatrix.h"

bool TMatrix::Transpose() {
  detail::GuardAllocation(this, [&] { FStore = detail::TransposedStore(FStore, FNCol, FNRow); });
  std::swap(FNCol, FNRow);
  Changed();
  return true;
}

void TMatrix::MirrorColumns() { detail::MirrorColumnsOf(*this); }
void TMatrix::MirrorRows() { detail::MirrorRowsOf(*this); }
void TMatrix::ExchangeColumns(Integer c1, Integer c2) { detail::ExchangeColumnsOf(*this, c1, c2); }
void TMatrix::ExchangeRows(Integer r1, Integer r2) { detail::ExchangeRowsOf(*this, r1, r2); }

bool TIntMatrix::Transpose() {
  if (!FIsSparse) {
    detail::GuardAllocation(this, [&] { FStore = detail::TransposedStore(FStore, FNCol, FNRow); });
  } else {
    for (TSpMatElemInt& e : FSpMat) std::swap(e.colidx, e.rowidx);
    std::swap(FBounds.LowCol, FBounds.LowRow);
    std::swap(FBounds.HighCol, FBounds.HighRow);
    // Back into ascending (column, row) order.
    const auto n = static_cast<Int64>(FSpMat.size());
    auto at = [&](Int64 i) -> TSpMatElemInt& { return FSpMat[static_cast<std::size_t>(i - 1)]; };
    detail::CombSortPositions(
        1, n, n,
        [&](Int64 i, Int64 j) {
          const TSpMatElemInt& a = at(i);
          const TSpMatElemInt& b = at(j);
          return b.colidx < a.colidx || (b.colidx == a.colidx && b.rowidx < a.rowidx);
        },
        [&](Int64 i, Int64 j) { std::swap(at(i), at(j)); });
  }
  std::swap(FNCol, FNRow);
  Changed();
  return true;
}

void TIntMatrix::MirrorColumns() {
  if (!FIsSparse) detail::MirrorColumnsOf(*this);
}
void TIntMatrix::MirrorRows() {
  if (!FIsSparse) detail::MirrorRowsOf(*this);
}
void TIntMatrix::ExchangeColumns(Integer c1, Integer c2) {
  if (!FIsSparse) detail::ExchangeColumnsOf(*this, c1, c2);
}
void TIntMatrix::ExchangeRows(Integer r1, Integer r2) {
  if (!FIsSparse) detail::ExchangeRowsOf(*this, r1, r2);
}
