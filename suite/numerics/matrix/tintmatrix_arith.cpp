#include "suite/numerics/matrix/product_kernels.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/vector/tintvector.h"

namespace {

bool DenseOfSize(const TIntMatrix& A, const TIntMatrix& B) {
  return !B.IsSparse() && A.NrOfColumns() == B.NrOfColumns() && A.NrOfRows() == B.NrOfRows();
}

bool BothDense(const TIntMatrix& A, const TIntMatrix* B) { return !A.IsSparse() && (B == nullptr || !B->IsSparse()); }

}  // namespace

bool TIntMatrix::Add(const TIntMatrix* MatB) {
  if (MatB == nullptr || FIsSparse) return false;
  if (MatB->IsSparse()) {
    if (FNCol < MatB->SparseHighCol() || FNRow < MatB->SparseHighRow()) return false;
    for (const TSpMatElemInt& e : MatB->SparseElements())
      CellRef(e.colidx, e.rowidx) = detail::WrapAdd(CellRef(e.colidx, e.rowidx), e.value);
  } else {
    if (!DenseOfSize(*this, *MatB)) return false;
    detail::CombineCells(*this, *MatB, [](Integer a, Integer b) { return detail::WrapAdd(a, b); });
  }
  Changed();
  return true;
}

bool TIntMatrix::Subtract(const TIntMatrix* MatB) {
  if (MatB == nullptr || FIsSparse || !DenseOfSize(*this, *MatB)) return false;
  detail::CombineCells(*this, *MatB, [](Integer a, Integer b) { return detail::WrapSub(a, b); });
  Changed();
  return true;
}

void TIntMatrix::SMult(Integer Scalar) {
  if (FIsSparse) return;
  detail::MapCells(*this, [Scalar](Integer a) { return detail::WrapMul(a, Scalar); });
  Changed();
}

void TIntMatrix::SAdd(Integer Scalar) {
  if (FIsSparse) return;
  detail::MapCells(*this, [Scalar](Integer a) { return detail::WrapAdd(a, Scalar); });
  Changed();
}

bool TIntMatrix::Multiply(const TIntMatrix* MatB, TIntMatrix* MatRes) {
  return BothDense(*this, MatB) && detail::MatrixTimesMatrix(*this, MatB, MatRes);
}

bool TIntMatrix::MultiplyTransposed(const TIntMatrix* MatB, TIntMatrix* MatRes) {
  return BothDense(*this, MatB) && detail::MatrixTimesTransposed(*this, MatB, MatRes);
}

bool TIntMatrix::TransposeAndMultiply(const TIntMatrix* MatB, TIntMatrix* MatRes) {
  return BothDense(*this, MatB) && detail::TransposedTimesMatrix(*this, MatB, MatRes);
}

bool TIntMatrix::EMult(const TIntMatrix* MatB, TIntMatrix* MatRes) {
  return BothDense(*this, MatB) && detail::ElementTimesElement(*this, MatB, MatRes);
}

bool TIntMatrix::Multiply(const TIntVector* VecB, TIntVector* VecRes) {
  return !FIsSparse && detail::MatrixTimesVector(*this, VecB, VecRes);
}

bool TIntMatrix::TransposeAndMultiply(const TIntVector* VecB, TIntVector* VecRes) {
  return !FIsSparse && detail::TransposedTimesVector(*this, VecB, VecRes);
}
