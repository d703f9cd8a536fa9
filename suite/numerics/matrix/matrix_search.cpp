// Nearest-value searches of the two-dimensional matrices.

#include "suite/numerics/matrix/matrix2d_ops.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmatrix.h"

void TMatrix::Find(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, double Value, Integer& ColIx,
                   Integer& RowIx) const {
  detail::FindNearestCell(*this, LowCol, HighCol, LowRow, HighRow, Value, ColIx, RowIx);
}

Integer TMatrix::FindInSortedColumn(Integer Col, bool ColIsAscending, double Value) const {
  return detail::FindInSortedColumnOf(*this, Col, ColIsAscending, Value);
}

void TIntMatrix::Find(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer Value,
                      Integer& ColIx, Integer& RowIx) const {
  ColIx = 0;
  RowIx = 0;
  if (!FIsSparse) detail::FindNearestCell(*this, LowCol, HighCol, LowRow, HighRow, Value, ColIx, RowIx);
}

Integer TIntMatrix::FindInSortedColumn(Integer Col, bool ColIsAscending, Integer Value) const {
  if (FIsSparse) return 0;
  return detail::FindInSortedColumnOf(*this, Col, ColIsAscending, Value);
}
