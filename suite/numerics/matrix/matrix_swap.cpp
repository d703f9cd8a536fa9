// Exchanging the cells of two matrices of one class, so that a matrix built aside (by a reader) can take over
// in one step without a copy.

#include <utility>

#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmat3d.h"
#include "suite/numerics/matrix/tmat4d.h"

void TIntMatrix::SwapCells(TIntMatrix& Other) noexcept {
  std::swap(FNCol, Other.FNCol);
  std::swap(FNRow, Other.FNRow);
  std::swap(FIsSparse, Other.FIsSparse);
  std::swap(FNumAllocated, Other.FNumAllocated);
  std::swap(FAllocBy, Other.FAllocBy);
  std::swap(FBounds, Other.FBounds);
  std::swap(FSpMat, Other.FSpMat);
  std::swap(FStore, Other.FStore);
}

void TMat3D::SwapCells(TMat3D& Other) noexcept {
  std::swap(FNumX, Other.FNumX);
  std::swap(FNumY, Other.FNumY);
  std::swap(FNumZ, Other.FNumZ);
  std::swap(FCells, Other.FCells);
  std::swap(FStrideY, Other.FStrideY);
  std::swap(FStrideX, Other.FStrideX);
}

void TMat4D::SwapCells(TMat4D& Other) noexcept {
  std::swap(FNumX, Other.FNumX);
  std::swap(FNumY, Other.FNumY);
  std::swap(FNumZ, Other.FNumZ);
  std::swap(FNumT, Other.FNumT);
  std::swap(FCells, Other.FCells);
  std::swap(FStrideY, Other.FStrideY);
  std::swap(FStrideZ, Other.FStrideZ);
  std::swap(FStrideT, Other.FStrideT);
}
