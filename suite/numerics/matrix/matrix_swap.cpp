// Exchanging the cells of two matrices of one class, so that a matrix built aside (by a reader) can take over
// in one step without a copy.

#include <cstdint>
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

void TMat4D::ExchangeCells(TCells& Cells, Integer Nc, Integer Nr, Integer Nl, Integer Nt) {
  // The product, stopped once it exceeds the size (each count is below 2^31, so no step overflows).
  bool counts = true;
  std::uint64_t product = 1;
  for (const Integer n : {Nc, Nr, Nl, Nt}) {
    counts = counts && n >= 1;
    if (counts && product <= Cells.size()) product *= static_cast<std::uint64_t>(n);
  }
  if (!counts || product != Cells.size()) detail::RaiseComponentError<EKRDMatrixError>(this, "cells do not fill the counts");
  TCells former = std::move(FCells);
  Commit(std::move(Cells), Nc, Nr, Nl, Nt);
  Cells = std::move(former);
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
