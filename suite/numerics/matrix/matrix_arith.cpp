#include "suite/numerics/matrix/product_kernels.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tvector.h"

namespace {

bool SameSize(const TMatrix& A, const TMatrix& B) {
  return A.NrOfColumns() == B.NrOfColumns() && A.NrOfRows() == B.NrOfRows();
}

}  // namespace

bool TMatrix::Add(const TMatrix* MatB) {
  if (MatB == nullptr || !SameSize(*this, *MatB)) return false;
  detail::CombineCells(*this, *MatB, [](double a, double b) { return a + b; });
  Changed();
  return true;
}

bool TMatrix::Subtract(const TMatrix* MatB) {
  if (MatB == nullptr || !SameSize(*this, *MatB)) return false;
  detail::CombineCells(*this, *MatB, [](double a, double b) { return a - b; });
  Changed();
  return true;
}

void TMatrix::SMult(double Scalar) {
  detail::MapCells(*this, [Scalar](double a) { return a * Scalar; });
  Changed();
}

void TMatrix::SAdd(double Scalar) {
  detail::MapCells(*this, [Scalar](double a) { return a + Scalar; });
  Changed();
}

bool TMatrix::Multiply(const TMatrix* MatB, TMatrix* MatRes) { return detail::MatrixTimesMatrix(*this, MatB, MatRes); }

bool TMatrix::MultiplyTransposed(const TMatrix* MatB, TMatrix* MatRes) {
  return detail::MatrixTimesTransposed(*this, MatB, MatRes);
}

bool TMatrix::TransposeAndMultiply(const TMatrix* MatB, TMatrix* MatRes) {
  return detail::TransposedTimesMatrix(*this, MatB, MatRes);
}

bool TMatrix::EMult(const TMatrix* MatB, TMatrix* MatRes) { return detail::ElementTimesElement(*this, MatB, MatRes); }

bool TMatrix::Multiply(const TVector* VecB, TVector* VecRes) { return detail::MatrixTimesVector(*this, VecB, VecRes); }

bool TMatrix::TransposeAndMultiply(const TVector* VecB, TVector* VecRes) {
  return detail::TransposedTimesVector(*this, VecB, VecRes);
}
