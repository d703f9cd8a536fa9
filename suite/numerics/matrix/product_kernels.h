#pragma once
// The cell-wise arithmetic and the sums of products that TMatrix and the dense TIntMatrix share.
//
// A product is computed aside, into a plain block of Cols x Rows cells (column by column), before its result
// object is resized and written, so that the result may also be one of the operands. Integer cells multiply
// and add modulo 2^32 (wrapping on overflow); Doubles with the plain IEEE operations.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/types.h"
#include "suite/numerics/matrix/allocation.h"

namespace detail {

inline double MulAdd(double Sum, double A, double B) { return Sum + A * B; }
inline Integer MulAdd(Integer Sum, Integer A, Integer B) {
  return static_cast<Integer>(static_cast<std::uint32_t>(Sum) +
                              static_cast<std::uint32_t>(A) * static_cast<std::uint32_t>(B));
}
inline double WrapAdd(double A, double B) { return A + B; }
inline Integer WrapAdd(Integer A, Integer B) {
  return static_cast<Integer>(static_cast<std::uint32_t>(A) + static_cast<std::uint32_t>(B));
}
inline double WrapSub(double A, double B) { return A - B; }
inline Integer WrapSub(Integer A, Integer B) {
  return static_cast<Integer>(static_cast<std::uint32_t>(A) - static_cast<std::uint32_t>(B));
}
inline double WrapMul(double A, double B) { return A * B; }
inline Integer WrapMul(Integer A, Integer B) {
  return static_cast<Integer>(static_cast<std::uint32_t>(A) * static_cast<std::uint32_t>(B));
}

// Cell := f(cell, the same cell of B) over all cells of the dense A and B of A's size (B may be A).
template <class M, class F>
void CombineCells(M& A, const M& B, F&& f) {
  for (Integer c = 1; c <= A.NrOfColumns(); ++c) {
    auto* a = A.ColumnData(c);
    const auto* b = B.ColumnData(c);
    for (Integer r = 0; r < A.NrOfRows(); ++r) a[r] = f(a[r], b[r]);
  }
}

// Cell := f(cell) over all cells of the dense A.
template <class M, class F>
void MapCells(M& A, F&& f) {
  for (Integer c = 1; c <= A.NrOfColumns(); ++c) {
    auto* a = A.ColumnData(c);
    for (Integer r = 0; r < A.NrOfRows(); ++r) a[r] = f(a[r]);
  }
}

// Cell (c, r) = sum over k = 1..Inner of a(r, k) b(k, c), starting from 0 and adding in increasing k; all
// indices 1-based. Allocation failure throws std::bad_alloc.
template <class T, class FA, class FB>
std::vector<T> SumsOfProducts(Integer Cols, Integer Rows, Integer Inner, FA&& a, FB&& b) {
  std::vector<T> cells(CheckedCellCount({Cols, Rows}, sizeof(T)), T());
  for (Integer c = 1; c <= Cols; ++c) {
    T* col = cells.data() + static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(Rows);
    for (Integer k = 1; k <= Inner; ++k) {
      const T bk = b(k, c);
      for (Integer r = 1; r <= Rows; ++r) col[r - 1] = MulAdd(col[r - 1], a(r, k), bk);
    }
  }
  return cells;
}

// Resizes the result matrix to Cols x Rows and writes the cells through SetVal, column by column.
template <class M, class T>
void StoreProduct(M& Result, Integer Cols, Integer Rows, const std::vector<T>& Cells) {
  Result.Resize(Cols, Rows);
  for (Integer c = 1; c <= Cols; ++c)
    for (Integer r = 1; r <= Rows; ++r)
      Result.SetVal(c, r, Cells[static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(Rows) +
                                static_cast<std::size_t>(r - 1)]);
}

// Sets the result vector's size to Count (a count below 1 keeps its size) and writes the elements.
template <class V, class T>
void StoreProduct(V& Result, Integer Count, const std::vector<T>& Cells) {
  Result.SetNrOfElem(Count);
  for (Integer i = 1; i <= Count; ++i) Result.SetVal(i, Cells[static_cast<std::size_t>(i - 1)]);
}

// The cell type of a matrix class.
template <class M>
using TMatCellOf = std::remove_cvref_t<decltype(std::declval<const M&>().GetVal(1, 1))>;

// The products shared by TMatrix (with TVector) and the dense TIntMatrix (with TIntVector): False, nothing
// changed, when an object is nullptr or the sizes do not fit; otherwise the cells are computed aside (an
// allocation failure raises the matrix's "not enough memory on heap"), the result is resized and written
// through SetVal, Self's OnChange fires once and the result is True. Operands are read through CellRef: the
// caller makes sure that they are dense.

template <class M, class FA, class FB>
bool StoreMatrixProduct(M& Self, M& MatRes, Integer Cols, Integer Rows, Integer Inner, FA&& a, FB&& b) {
  std::vector<TMatCellOf<M>> cells;
  GuardAllocation(&Self, [&] { cells = SumsOfProducts<TMatCellOf<M>>(Cols, Rows, Inner, a, b); });
  StoreProduct(MatRes, Cols, Rows, cells);
  Self.Changed();
  return true;
}

template <class M, class V, class FA, class FB>
bool StoreVectorProduct(M& Self, V& VecRes, Integer Count, Integer Inner, FA&& a, FB&& b) {
  std::vector<TMatCellOf<M>> cells;
  GuardAllocation(&Self, [&] { cells = SumsOfProducts<TMatCellOf<M>>(1, Count, Inner, a, b); });
  StoreProduct(VecRes, Count, cells);
  Self.Changed();
  return true;
}

// MatRes := Self MatB (MatB columns x Self rows).
template <class M>
bool MatrixTimesMatrix(M& Self, const M* MatB, M* MatRes) {
  if (MatB == nullptr || MatRes == nullptr || Self.NrOfColumns() != MatB->NrOfRows()) return false;
  return StoreMatrixProduct(
      Self, *MatRes, MatB->NrOfColumns(), Self.NrOfRows(), Self.NrOfColumns(),
      [&](Integer r, Integer k) { return Self.CellRef(k, r); }, [&](Integer k, Integer c) { return MatB->CellRef(c, k); });
}

// MatRes := Self MatB^T (MatB rows x Self rows).
template <class M>
bool MatrixTimesTransposed(M& Self, const M* MatB, M* MatRes) {
  if (MatB == nullptr || MatRes == nullptr || Self.NrOfColumns() != MatB->NrOfColumns()) return false;
  return StoreMatrixProduct(
      Self, *MatRes, MatB->NrOfRows(), Self.NrOfRows(), Self.NrOfColumns(),
      [&](Integer r, Integer k) { return Self.CellRef(k, r); }, [&](Integer k, Integer c) { return MatB->CellRef(k, c); });
}

// MatRes := Self^T MatB (MatB columns x Self columns).
template <class M>
bool TransposedTimesMatrix(M& Self, const M* MatB, M* MatRes) {
  if (MatB == nullptr || MatRes == nullptr || Self.NrOfRows() != MatB->NrOfRows()) return false;
  return StoreMatrixProduct(
      Self, *MatRes, MatB->NrOfColumns(), Self.NrOfColumns(), Self.NrOfRows(),
      [&](Integer r, Integer k) { return Self.CellRef(r, k); }, [&](Integer k, Integer c) { return MatB->CellRef(c, k); });
}

// MatRes := the cell-by-cell product of equal-sized Self and MatB.
template <class M>
bool ElementTimesElement(M& Self, const M* MatB, M* MatRes) {
  if (MatB == nullptr || MatRes == nullptr || Self.NrOfColumns() != MatB->NrOfColumns() ||
      Self.NrOfRows() != MatB->NrOfRows())
    return false;
  const Integer cols = Self.NrOfColumns(), rows = Self.NrOfRows();
  std::vector<TMatCellOf<M>> cells;
  GuardAllocation(&Self, [&] { cells.resize(CheckedCellCount({cols, rows}, sizeof(TMatCellOf<M>))); });
  std::size_t ix = 0;
  for (Integer c = 1; c <= cols; ++c)
    for (Integer r = 1; r <= rows; ++r) cells[ix++] = WrapMul(Self.CellRef(c, r), MatB->CellRef(c, r));
  StoreProduct(*MatRes, cols, rows, cells);
  Self.Changed();
  return true;
}

// VecRes := Self VecB (Self rows elements).
template <class M, class V>
bool MatrixTimesVector(M& Self, const V* VecB, V* VecRes) {
  if (VecB == nullptr || VecRes == nullptr || Self.NrOfColumns() != VecB->NrOfElem()) return false;
  return StoreVectorProduct(
      Self, *VecRes, Self.NrOfRows(), Self.NrOfColumns(), [&](Integer r, Integer k) { return Self.CellRef(k, r); },
      [&](Integer k, Integer) { return VecB->GetVal(k); });
}

// VecRes := Self^T VecB (Self columns elements).
template <class M, class V>
bool TransposedTimesVector(M& Self, const V* VecB, V* VecRes) {
  if (VecB == nullptr || VecRes == nullptr || Self.NrOfRows() != VecB->NrOfElem()) return false;
  return StoreVectorProduct(
      Self, *VecRes, Self.NrOfColumns(), Self.NrOfRows(), [&](Integer r, Integer k) { return Self.CellRef(r, k); },
      [&](Integer k, Integer) { return VecB->GetVal(k); });
}

}  // namespace detail
