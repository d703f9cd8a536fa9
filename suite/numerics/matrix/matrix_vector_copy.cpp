// Copies between the two-dimensional matrices, the vectors and the other matrix classes.

#include <cstdint>

#include "suite/numerics/matrix/block_copy.h"
#include "suite/numerics/matrix/matrix2d_ops.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmat3d.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tintvector.h"
#include "suite/numerics/vector/tvector.h"

namespace {

// One layer of a TMat3D seen as a two-dimensional source.
struct TLayerOf3D {
  const TMat3D& Mat;
  Integer Layer;
  Integer NrOfColumns() const noexcept { return Mat.NrOfColumns(); }
  Integer NrOfRows() const noexcept { return Mat.NrOfRows(); }
  double GetVal(Integer c, Integer r) const noexcept { return Mat.GetVal(c, r, Layer); }
};

}  // namespace

void TMatrix::CopyRowToVec(TVector* DestVec, Integer Row, Integer FirstCol, Integer LastCol) const {
  detail::CopyLineToVec(*this, DestVec, true, Row, FirstCol, LastCol);
}

void TMatrix::CopyColToVec(TVector* DestVec, Integer Col, Integer FirstRow, Integer LastRow) const {
  detail::CopyLineToVec(*this, DestVec, false, Col, FirstRow, LastRow);
}

void TIntMatrix::CopyRowToVec(TIntVector* DestVec, Integer Row, Integer FirstCol, Integer LastCol) const {
  detail::CopyLineToVec(*this, DestVec, true, Row, FirstCol, LastCol);
}

void TIntMatrix::CopyColToVec(TIntVector* DestVec, Integer Col, Integer FirstRow, Integer LastRow) const {
  detail::CopyLineToVec(*this, DestVec, false, Col, FirstRow, LastRow);
}

void TMatrix::CopyFrom(const TMat3D* MatSource, Integer SourceColLo, Integer SourceRowLo, Integer SourceColHi,
                       Integer SourceRowHi, Integer SourceLayer, Integer DestCol, Integer DestRow) {
  if (MatSource == nullptr) return;
  const TLayerOf3D layer{*MatSource, detail::ClampSourceBound(SourceLayer, MatSource->NrOfLayers())};
  detail::CopyBlockThroughSetVal(*this, layer, SourceColLo, SourceRowLo, SourceColHi, SourceRowHi, DestCol, DestRow);
  Changed();
}

void TMatrix::CopyFrom(const TIntMatrix* MatSource, Integer SourceColLo, Integer SourceRowLo, Integer SourceColHi,
                       Integer SourceRowHi, Integer DestCol, Integer DestRow) {
  if (MatSource == nullptr) return;
  detail::CopyBlockThroughSetVal(*this, *MatSource, SourceColLo, SourceRowLo, SourceColHi, SourceRowHi, DestCol,
                                 DestRow);
  Changed();
}

void TMatrix::CopyFromVec(const TVector* VecSource, Integer Source1stElem, Integer SourceLastElem, Integer DestCol,
                          Integer DestRow) {
  CopyFromVec(dimY, VecSource, Source1stElem, SourceLastElem, DestCol, DestRow);
}

void TMatrix::CopyFromVec(TDims Dim, const TVector* VecSource, Integer Source1stElem, Integer SourceLastElem,
                          Integer DestCol, Integer DestRow) {
  if (VecSource == nullptr) return;
  if (Dim == dimX || Dim == dimY) {
    VecSource->MakeValidElemRange(Source1stElem, SourceLastElem);
    for (Integer e = Source1stElem; e <= SourceLastElem; ++e) {
      const Int64 step = static_cast<Int64>(e) - Source1stElem;
      const Int64 c = Dim == dimX ? DestCol + step : DestCol;
      const Int64 r = Dim == dimY ? DestRow + step : DestRow;
      // Beyond the Integer range lies outside every matrix.
      if (c <= INT32_MAX && r <= INT32_MAX)
        SetVal(static_cast<Integer>(c), static_cast<Integer>(r), VecSource->GetVal(e));
    }
  }
  Changed();
}
