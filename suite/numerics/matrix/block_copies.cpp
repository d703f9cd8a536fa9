// Block copies of TMat4D and TMat3D: between two 4-D matrices, and of layers, time slots and single spectra
// between a 4-D matrix and a TMatrix, a TMat3D or an array, and the layer copies of TMat3D.

#include <algorithm>
#include <cmath>
#include <vector>

#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/tmat3d.h"
#include "suite/numerics/matrix/tmat4d.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

constexpr const char* kColumnBeyond = "specified column beyond data range";
constexpr const char* kRowBeyond = "specified row beyond data range";
constexpr const char* kLayerBeyond = "specified layer beyond data range";
constexpr const char* kTimeSlotBeyond = "specified time slot beyond data range";

void CheckIndex(const TComponent* Mat, Integer i, Integer n, const char* Reason) {
  if (i < 1 || i > n) detail::RaiseComponentError<EKRDMatrixError>(Mat, Reason);
}

// The part of the source indices Low..High whose targets i + Shift lie within 1..n.
struct TClipped {
  Int64 Low, High;
};
TClipped ClipToTarget(Int64 Low, Int64 High, Int64 Shift, Integer n) {
  return {std::max<Int64>(Low, 1 - Shift), std::min<Int64>(High, n - Shift)};
}

}  // namespace

void TMat4D::CopyFrom(const TMat4D* MatSource, Integer SrcLowCol, Integer SrcHighCol, Integer SrcLowRow,
                      Integer SrcHighRow, Integer SrcLowLayer, Integer SrcHighLayer, Integer SrcLowTSlot,
                      Integer SrcHighTSlot, Integer DestCol, Integer DestRow, Integer DestLayer, Integer DestTSlot) {
  if (MatSource == nullptr) return;
  MatSource->MakeValidColRange(SrcLowCol, SrcHighCol);
  MatSource->MakeValidRowRange(SrcLowRow, SrcHighRow);
  MatSource->MakeValidLayerRange(SrcLowLayer, SrcHighLayer);
  MatSource->MakeValidTSlotRange(SrcLowTSlot, SrcHighTSlot);
  const Int64 nx = SrcHighCol - SrcLowCol + 1;
  const Int64 ny = SrcHighRow - SrcLowRow + 1;
  const Int64 nz = SrcHighLayer - SrcLowLayer + 1;
  const Int64 nt = SrcHighTSlot - SrcLowTSlot + 1;
  // A block copied within this matrix is read in full first (x outermost, time slot innermost), so that an
  // overlapping target does not smear it.
  std::vector<double> block;
  if (MatSource == this) {
    detail::GuardAllocation(this, [&] { block.reserve(detail::CheckedCellCount({nx, ny, nz, nt}, sizeof(double))); });
    for (Integer x = SrcLowCol; x <= SrcHighCol; ++x)
      for (Integer y = SrcLowRow; y <= SrcHighRow; ++y)
        for (Integer z = SrcLowLayer; z <= SrcHighLayer; ++z)
          for (Integer t = SrcLowTSlot; t <= SrcHighTSlot; ++t) block.push_back(GetVal(x, y, z, t));
  }
  const Int64 a = static_cast<Int64>(std::trunc(static_cast<double>(nx) * static_cast<double>(ny) / 100.0));
  const Int64 sx = static_cast<Int64>(DestCol) - SrcLowCol;
  const Int64 sy = static_cast<Int64>(DestRow) - SrcLowRow;
  const TClipped zs = ClipToTarget(SrcLowLayer, SrcHighLayer, static_cast<Int64>(DestLayer) - SrcLowLayer, FNumZ);
  const TClipped ts = ClipToTarget(SrcLowTSlot, SrcHighTSlot, static_cast<Int64>(DestTSlot) - SrcLowTSlot, FNumT);
  Int64 pixels = 0;
  std::size_t pixelStart = 0;
  for (Integer x = SrcLowCol; x <= SrcHighCol; ++x)
    for (Integer y = SrcLowRow; y <= SrcHighRow; ++y, pixelStart += static_cast<std::size_t>(nz * nt)) {
      ++pixels;
      if (pixels % (a + 1) == 0) detail::ProgressStep();
      const Int64 tx = x + sx;
      const Int64 ty = y + sy;
      if (tx < 1 || tx > FNumX || ty < 1 || ty > FNumY) continue;
      for (Int64 z = zs.Low; z <= zs.High; ++z)
        for (Int64 t = ts.Low; t <= ts.High; ++t) {
          const auto iz = static_cast<Integer>(z);
          const auto it = static_cast<Integer>(t);
          const double v =
              block.empty() ? MatSource->GetVal(x, y, iz, it)
                            : block[pixelStart + static_cast<std::size_t>((z - SrcLowLayer) * nt + (t - SrcLowTSlot))];
          FCells[Index(static_cast<Integer>(tx), static_cast<Integer>(ty),
                       static_cast<Integer>(z - SrcLowLayer + DestLayer),
                       static_cast<Integer>(t - SrcLowTSlot + DestTSlot))] = v;
        }
    }
  Changed();
}

void TMat4D::CopyLayerToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                               Integer Layer, Integer TimeSlot) const {
  if (DestMat == nullptr) return;
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  CheckIndex(this, Layer, FNumZ, kLayerBeyond);
  CheckIndex(this, TimeSlot, FNumT, kTimeSlotBeyond);
  DestMat->Resize(HighCol - LowCol + 1, HighRow - LowRow + 1);
  for (Integer x = LowCol; x <= HighCol; ++x)
    for (Integer y = LowRow; y <= HighRow; ++y)
      DestMat->SetVal(x - LowCol + 1, y - LowRow + 1, FCells[Index(x, y, Layer, TimeSlot)]);
}

void TMat4D::CopyMatrixToLayer(const TMatrix* SrcMat, Integer SrcLowCol, Integer SrcHighCol, Integer SrcLowRow,
                               Integer SrcHighRow, Integer Layer, Integer TimeSlot, Integer LayLowCol,
                               Integer LayLowRow) {
  if (SrcMat == nullptr) return;
  CheckIndex(this, Layer, FNumZ, kLayerBeyond);
  CheckIndex(this, TimeSlot, FNumT, kTimeSlotBeyond);
  // The range convention on the source's own counts; a source without cells gives nothing to copy.
  SrcMat->MakeValidColRange(SrcLowCol, SrcHighCol);
  SrcMat->MakeValidRowRange(SrcLowRow, SrcHighRow);
  if (SrcLowCol < 1 || SrcLowRow < 1) return;
  const TClipped cs = ClipToTarget(SrcLowCol, SrcHighCol, static_cast<Int64>(LayLowCol) - SrcLowCol, FNumX);
  const TClipped rs = ClipToTarget(SrcLowRow, SrcHighRow, static_cast<Int64>(LayLowRow) - SrcLowRow, FNumY);
  for (Int64 c = cs.Low; c <= cs.High; ++c)
    for (Int64 r = rs.Low; r <= rs.High; ++r)
      FCells[Index(static_cast<Integer>(c + LayLowCol - SrcLowCol), static_cast<Integer>(r + LayLowRow - SrcLowRow),
                   Layer, TimeSlot)] = SrcMat->GetVal(static_cast<Integer>(c), static_cast<Integer>(r));
}

void TMat4D::CopyTimeSlotToMat3D(TMat3D* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                                 Integer LowLay, Integer HighLay, Integer TimeSlot) const {
  if (DestMat == nullptr) return;
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLay, HighLay);
  CheckIndex(this, TimeSlot, FNumT, kTimeSlotBeyond);
  DestMat->Resize(HighCol - LowCol + 1, HighRow - LowRow + 1, HighLay - LowLay + 1);
  for (Integer x = LowCol; x <= HighCol; ++x)
    for (Integer y = LowRow; y <= HighRow; ++y)
      for (Integer z = LowLay; z <= HighLay; ++z)
        DestMat->SetVal(x - LowCol + 1, y - LowRow + 1, z - LowLay + 1, FCells[Index(x, y, z, TimeSlot)]);
}

void TMat4D::CopyMat3DToTimeSlot(const TMat3D* SrcMat, Integer SrcLowCol, Integer SrcHighCol, Integer SrcLowRow,
                                 Integer SrcHighRow, Integer SrcLowLay, Integer SrcHighLay, Integer TimeSlot,
                                 Integer DestCol, Integer DestRow, Integer DestLayer) {
  if (SrcMat == nullptr) return;
  CheckIndex(this, TimeSlot, FNumT, kTimeSlotBeyond);
  // The range convention on the source's own counts.
  SrcMat->MakeValidColRange(SrcLowCol, SrcHighCol);
  SrcMat->MakeValidRowRange(SrcLowRow, SrcHighRow);
  SrcMat->MakeValidLayerRange(SrcLowLay, SrcHighLay);
  const TClipped xs = ClipToTarget(SrcLowCol, SrcHighCol, static_cast<Int64>(DestCol) - SrcLowCol, FNumX);
  const TClipped ys = ClipToTarget(SrcLowRow, SrcHighRow, static_cast<Int64>(DestRow) - SrcLowRow, FNumY);
  const TClipped zs = ClipToTarget(SrcLowLay, SrcHighLay, static_cast<Int64>(DestLayer) - SrcLowLay, FNumZ);
  for (Int64 x = xs.Low; x <= xs.High; ++x)
    for (Int64 y = ys.Low; y <= ys.High; ++y)
      for (Int64 z = zs.Low; z <= zs.High; ++z)
        FCells[Index(static_cast<Integer>(x - SrcLowCol + DestCol), static_cast<Integer>(y - SrcLowRow + DestRow),
                     static_cast<Integer>(z - SrcLowLay + DestLayer), TimeSlot)] =
            SrcMat->GetVal(static_cast<Integer>(x), static_cast<Integer>(y), static_cast<Integer>(z));
}

void TMat4D::CopyArrayToPixel(const TDoubleArray& Src, Integer Col, Integer Row, Integer FirstLayer, Integer TimeSlot) {
  CheckIndex(this, Col, FNumX, kColumnBeyond);
  CheckIndex(this, Row, FNumY, kRowBeyond);
  CheckIndex(this, FirstLayer, FNumZ, kLayerBeyond);
  CheckIndex(this, TimeSlot, FNumT, kTimeSlotBeyond);
  const Int64 last = std::min<Int64>(FirstLayer + static_cast<Int64>(Src.size()) - 1, FNumZ);
  for (Int64 z = FirstLayer; z <= last; ++z)
    FCells[Index(Col, Row, static_cast<Integer>(z), TimeSlot)] = Src[static_cast<std::size_t>(z - FirstLayer)];
}

void TMat3D::CopyLayerToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                               Integer Layer) const {
  if (DestMat == nullptr) return;
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  CheckIndex(this, Layer, FNumZ, kLayerBeyond);
  DestMat->Resize(HighCol - LowCol + 1, HighRow - LowRow + 1);
  for (Integer x = LowCol; x <= HighCol; ++x)
    for (Integer y = LowRow; y <= HighRow; ++y)
      DestMat->SetVal(x - LowCol + 1, y - LowRow + 1, FCells[Index(x, y, Layer)]);
}

void TMat3D::CopyMatrixToLayer(const TMatrix* SrcMat, Integer SrcLowCol, Integer SrcHighCol, Integer SrcLowRow,
                               Integer SrcHighRow, Integer Layer, Integer LayLowCol, Integer LayLowRow) {
  if (SrcMat == nullptr) return;
  CheckIndex(this, Layer, FNumZ, kLayerBeyond);
  // The source bounds as given: a cell outside SrcMat reads 0. Only the cells whose targets lie within this
  // matrix are visited.
  const TClipped cs = ClipToTarget(SrcLowCol, SrcHighCol, static_cast<Int64>(LayLowCol) - SrcLowCol, FNumX);
  const TClipped rs = ClipToTarget(SrcLowRow, SrcHighRow, static_cast<Int64>(LayLowRow) - SrcLowRow, FNumY);
  for (Int64 c = cs.Low; c <= cs.High; ++c)
    for (Int64 r = rs.Low; r <= rs.High; ++r)
      FCells[Index(static_cast<Integer>(c + LayLowCol - SrcLowCol), static_cast<Integer>(r + LayLowRow - SrcLowRow),
                   Layer)] = SrcMat->GetVal(static_cast<Integer>(c), static_cast<Integer>(r));
}
