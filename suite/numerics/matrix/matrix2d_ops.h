#pragma once
// The rearrangements, sorts, searches and vector copies that TMatrix and the dense TIntMatrix share. M is the
// matrix class; its cells are read and written through CellRef (1-based, unchecked), so every index is made
// valid here first.

#include <algorithm>
#include <utility>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/foundation/math1/comb_sort.h"
#include "suite/numerics/matrix/edge_op.h"
#include "suite/numerics/search/nearest.h"
#include "suite/numerics/vector/tvector.h"

namespace detail {

inline bool InsideCount(Integer i, Integer n) noexcept { return i >= 1 && i <= n; }

template <class M>
void CheckColumnIndex(const M& Mat, Integer Col) {
  if (!InsideCount(Col, Mat.NrOfColumns()))
    RaiseComponentError<EKRDMatrixError>(&Mat, "specified column beyond data range");
}

template <class M>
void CheckRowIndex(const M& Mat, Integer Row) {
  if (!InsideCount(Row, Mat.NrOfRows())) RaiseComponentError<EKRDMatrixError>(&Mat, "specified row beyond data range");
}

template <class M>
void SwapColumnCells(M& Mat, Integer c1, Integer c2, Integer LowRow, Integer HighRow) {
  for (Integer r = LowRow; r <= HighRow; ++r) std::swap(Mat.CellRef(c1, r), Mat.CellRef(c2, r));
}

template <class M>
void SwapRowCells(M& Mat, Integer r1, Integer r2, Integer LowCol, Integer HighCol) {
  for (Integer c = LowCol; c <= HighCol; ++c) std::swap(Mat.CellRef(c, r1), Mat.CellRef(c, r2));
}

template <class M>
void MirrorColumnsOf(M& Mat) {
  const Integer n = Mat.NrOfColumns();
  for (Integer c = 1; c <= n / 2; ++c) SwapColumnCells(Mat, c, n + 1 - c, 1, Mat.NrOfRows());
  Mat.Changed();
}

template <class M>
void MirrorRowsOf(M& Mat) {
  const Integer n = Mat.NrOfRows();
  for (Integer r = 1; r <= n / 2; ++r) SwapRowCells(Mat, r, n + 1 - r, 1, Mat.NrOfColumns());
  Mat.Changed();
}

template <class M>
void ExchangeColumnsOf(M& Mat, Integer c1, Integer c2) {
  CheckColumnIndex(Mat, c1);
  CheckColumnIndex(Mat, c2);
  if (c1 != c2) SwapColumnCells(Mat, c1, c2, 1, Mat.NrOfRows());
  Mat.Changed();
}

template <class M>
void ExchangeRowsOf(M& Mat, Integer r1, Integer r2) {
  CheckRowIndex(Mat, r1);
  CheckRowIndex(Mat, r2);
  if (r1 != r2) SwapRowCells(Mat, r1, r2, 1, Mat.NrOfColumns());
  Mat.Changed();
}

// The comb sort of rows LowRow..HighRow by column SortColIx; the cells of LowCol..HighCol move, and the key
// cells with them when the key column lies outside that range.
template <class M>
void SortRowsOf(M& Mat, Integer SortColIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol,
                Integer HighRow) {
  CheckColumnIndex(Mat, SortColIx);
  Mat.MakeValidColRange(LowCol, HighCol);
  Mat.MakeValidRowRange(LowRow, HighRow);
  if (HighRow - LowRow <= 0) return;
  const bool keyOutside = SortColIx < LowCol || SortColIx > HighCol;
  auto key = [&](Int64 r) { return Mat.CellRef(SortColIx, static_cast<Integer>(r)); };
  CombSortPositions(
      LowRow, HighRow, HighRow - LowRow,
      [&](Int64 i, Int64 j) { return Ascending ? key(i) > key(j) : key(j) > key(i); },
      [&](Int64 i, Int64 j) {
        const auto a = static_cast<Integer>(i);
        const auto b = static_cast<Integer>(j);
        SwapRowCells(Mat, a, b, LowCol, HighCol);
        if (keyOutside) std::swap(Mat.CellRef(SortColIx, a), Mat.CellRef(SortColIx, b));
        Mat.FireSortExchange(2, a, b, LowCol, HighCol);
      });
  Mat.Changed();
}

template <class M>
void SortColsOf(M& Mat, Integer SortRowIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol,
                Integer HighRow) {
  CheckRowIndex(Mat, SortRowIx);
  Mat.MakeValidColRange(LowCol, HighCol);
  Mat.MakeValidRowRange(LowRow, HighRow);
  if (HighCol - LowCol <= 0) return;
  const bool keyOutside = SortRowIx < LowRow || SortRowIx > HighRow;
  auto key = [&](Int64 c) { return Mat.CellRef(static_cast<Integer>(c), SortRowIx); };
  CombSortPositions(
      LowCol, HighCol, HighCol - LowCol,
      [&](Int64 i, Int64 j) { return Ascending ? key(i) > key(j) : key(j) > key(i); },
      [&](Int64 i, Int64 j) {
        const auto a = static_cast<Integer>(i);
        const auto b = static_cast<Integer>(j);
        SwapColumnCells(Mat, a, b, LowRow, HighRow);
        if (keyOutside) std::swap(Mat.CellRef(a, SortRowIx), Mat.CellRef(b, SortRowIx));
        Mat.FireSortExchange(1, a, b, LowRow, HighRow);
      });
  Mat.Changed();
}

// One aggregate per row (orVert) or per column (orHoriz) into DestVec.
template <class M>
void EdgeVectorOf(const M& Mat, TOrientation Orient, TEdgeOp EdgeOp, TVector* DestVec) {
  if (DestVec == nullptr) return;
  const bool perRow = Orient == orVert;
  const Integer lines = perRow ? Mat.NrOfRows() : Mat.NrOfColumns();
  const Integer cells = perRow ? Mat.NrOfColumns() : Mat.NrOfRows();
  DestVec->SetNrOfElem(lines);
  for (Integer i = 1; i <= lines; ++i) {
    double v = EdgeOp == eopMin ? MaxRealDouble : EdgeOp == eopMax ? -MaxRealDouble : 0.0;
    for (Integer k = 1; k <= cells; ++k) {
      const double x = static_cast<double>(perRow ? Mat.CellRef(k, i) : Mat.CellRef(i, k));
      switch (EdgeOp) {
        case eopMin:
          if (x < v) v = x;
          break;
        case eopMax:
          if (x > v) v = x;
          break;
        default:
          v += x;
      }
    }
    if (EdgeOp == eopMean) {
      // The mean of no cells is the invalid operation 0 / 0.
      if (cells == 0) throw EInvalidOp("Invalid floating point operation");
      v /= cells;
    }
    DestVec->SetVal(i, v);
  }
}

template <class M>
void FindNearestCell(const M& Mat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, double Value,
                     Integer& ColIx, Integer& RowIx) {
  ColIx = 0;
  RowIx = 0;
  if (Mat.NrOfColumns() == 0 || Mat.NrOfRows() == 0) return;
  Mat.MakeValidColRange(LowCol, HighCol);
  Mat.MakeValidRowRange(LowRow, HighRow);
  TNearestTracker nearest(Value);
  for (Integer c = LowCol; c <= HighCol; ++c)
    for (Integer r = LowRow; r <= HighRow; ++r)
      if (nearest.Offer(static_cast<double>(Mat.CellRef(c, r)))) {
        ColIx = c;
        RowIx = r;
      }
}

template <class M>
Integer FindInSortedColumnOf(const M& Mat, Integer Col, bool ColIsAscending, double Value) {
  CheckColumnIndex(Mat, Col);
  return FindNearestInSorted(Mat.NrOfRows(), ColIsAscending, Value,
                             [&](Integer r) { return static_cast<double>(Mat.GetVal(Col, r)); });
}

// The cells First..Last (range convention on the line's length, cut to the vector's size) of one row (AlongRow)
// or column, the other index clamped to its count, into DestVec's elements 1, 2, ... after DestVec.Fill(0).
template <class M, class V>
void CopyLineToVec(const M& Mat, V* DestVec, bool AlongRow, Integer Line, Integer First, Integer Last) {
  if (DestVec == nullptr) return;
  if (AlongRow) {
    Mat.MakeValidColRange(First, Last);
    Line = std::clamp<Integer>(Line, 1, std::max<Integer>(Mat.NrOfRows(), 1));
  } else {
    Mat.MakeValidRowRange(First, Last);
    Line = std::clamp<Integer>(Line, 1, std::max<Integer>(Mat.NrOfColumns(), 1));
  }
  if (static_cast<Int64>(Last) - First + 1 > DestVec->NrOfElem()) Last = First + DestVec->NrOfElem() - 1;
  DestVec->Fill(0);
  for (Integer k = 1; k <= Last - First + 1; ++k) {
    const Integer i = First + k - 1;
    DestVec->SetVal(k, AlongRow ? Mat.GetVal(i, Line) : Mat.GetVal(Line, i));
  }
}

// The transposed copy of a column store of Cols x Rows cells: exactly Rows x Cols cells.
template <class Store>
Store TransposedStore(const Store& Source, Integer Cols, Integer Rows) {
  Store result;
  result.AllocateExact(Rows, Cols);
  for (Integer c = 0; c < Cols; ++c)
    for (Integer r = 0; r < Rows; ++r) result.Cell(r, c) = Source.Cell(c, r);
  return result;
}

}  // namespace detail
