// Sorting the rows or columns of the two-dimensional matrices by a key row or column.

#include "suite/numerics/matrix/matrix2d_ops.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmatrix.h"

void TMatrix::SortRows(Integer SortColIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol,
                       Integer HighRow) {
  detail::SortRowsOf(*this, SortColIx, Ascending, LowCol, LowRow, HighCol, HighRow);
}

void TMatrix::SortCols(Integer SortRowIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol,
                       Integer HighRow) {
  detail::SortColsOf(*this, SortRowIx, Ascending, LowCol, LowRow, HighCol, HighRow);
}

void TIntMatrix::SortRows(Integer SortColIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol,
                          Integer HighRow) {
  if (!FIsSparse) detail::SortRowsOf(*this, SortColIx, Ascending, LowCol, LowRow, HighCol, HighRow);
}

void TIntMatrix::SortCols(Integer SortRowIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol,
                          Integer HighRow) {
  if (!FIsSparse) detail::SortColsOf(*this, SortRowIx, Ascending, LowCol, LowRow, HighCol, HighRow);
}
