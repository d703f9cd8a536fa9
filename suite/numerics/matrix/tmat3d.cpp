#include "suite/numerics/matrix/tmat3d.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/random.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/dense_block.h"
#include "suite/numerics/matrix/range.h"

TMat3D::TMat3D(TComponent* AOwner) : TComponent(AOwner) {
  detail::GuardAllocation(this, [&] { Commit(std::vector<double>(1), 1, 1, 1); });
}

void TMat3D::Commit(std::vector<double>&& Cells, Integer Nc, Integer Nr, Integer Nl) noexcept {
  FCells = std::move(Cells);
  FNumX = Nc;
  FNumY = Nr;
  FNumZ = Nl;
  FStrideY = static_cast<std::size_t>(Nl);
  FStrideX = FStrideY * static_cast<std::size_t>(Nr);
}

void TMat3D::SetNrOfColumns(Integer Value) { Resize(std::max<Integer>(Value, 1), FNumY, FNumZ); }
void TMat3D::SetNrOfRows(Integer Value) { Resize(FNumX, std::max<Integer>(Value, 1), FNumZ); }
void TMat3D::SetNrOfLayers(Integer Value) { Resize(FNumX, FNumY, std::max<Integer>(Value, 1)); }

bool TMat3D::Resize(Integer Nc, Integer Nr, Integer Nl) {
  if (Nc == FNumX && Nr == FNumY && Nl == FNumZ) return true;
  if (Nc <= 0 || Nr <= 0 || Nl <= 0) return true;
  detail::GuardAllocation(this, [&] {
    std::vector<double> cells = detail::ResizedBlock<3>(FCells, {FNumZ, FNumY, FNumX}, {Nl, Nr, Nc});
    Commit(std::move(cells), Nc, Nr, Nl);
  });
  Changed();
  return true;
}

bool TMat3D::ResizeAndClear(Integer Nc, Integer Nr, Integer Nl) {
  Resize(Nc, Nr, Nl);
  Fill(0);
  return true;
}

void TMat3D::MakeValidColRange(Integer& LowCol, Integer& HighCol) const {
  detail::MakeValidRange(LowCol, HighCol, FNumX);
}
void TMat3D::MakeValidRowRange(Integer& LowRow, Integer& HighRow) const {
  detail::MakeValidRange(LowRow, HighRow, FNumY);
}
void TMat3D::MakeValidLayerRange(Integer& LowLayer, Integer& HighLayer) const {
  detail::MakeValidRange(LowLayer, HighLayer, FNumZ);
}

void TMat3D::Fill(double value) { std::fill(FCells.begin(), FCells.end(), value == 0 ? 0.0 : value); }

void TMat3D::FillDiag(double value) {
  const Integer n = std::min({FNumX, FNumY, FNumZ});
  for (Integer i = 1; i <= n; ++i) FCells[Index(i, i, i)] = value;
  Changed();
}

// The storage runs in the whole-matrix order, so the draws go straight down the block.
void TMat3D::FillRandomUniform(double RangeLow, double RangeHigh) {
  for (double& v : FCells) v = RangeLow + (RangeHigh - RangeLow) * Random();
  Changed();
}

void TMat3D::FillRandomGauss(double Mean, double StdDev) {
  for (double& v : FCells) v = Mean + StdDev * GaussRandomValue();
  Changed();
}

void TMat3D::Clone(const TMat3D* MatSource) {
  if (MatSource == nullptr) return;
  Resize(MatSource->FNumX, MatSource->FNumY, MatSource->FNumZ);
  for (Integer x = 1; x <= FNumX; ++x)
    for (Integer y = 1; y <= FNumY; ++y)
      for (Integer z = 1; z <= FNumZ; ++z) SetVal(x, y, z, MatSource->GetVal(x, y, z));
  Changed();
}

void TMat3D::Find(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                  Integer HighLayer, double Value, Integer& ColIx, Integer& RowIx, Integer& LayerIx) const {
  ColIx = RowIx = LayerIx = 0;
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLayer, HighLayer);
  double best = MaxRealDouble;
  for (Integer x = LowCol; x <= HighCol; ++x)
    for (Integer y = LowRow; y <= HighRow; ++y)
      for (Integer z = LowLayer; z <= HighLayer; ++z) {
        const double d = std::fabs(FCells[Index(x, y, z)] - Value);
        if (d < best) {
          best = d;
          ColIx = x;
          RowIx = y;
          LayerIx = z;
        }
      }
}
