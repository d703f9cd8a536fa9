#include "suite/numerics/matrix/tmat4d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "platform/runtime/random.h"
#include "platform/runtime/rounding.h"
#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/dense_block.h"
#include "suite/numerics/matrix/range.h"

TMat4D::TMat4D(TComponent* AOwner) : TComponent(AOwner) {
  detail::GuardAllocation(this, [&] { Commit(TCells(1), 1, 1, 1, 1); });
}

void TMat4D::Commit(TCells&& Cells, Integer Nc, Integer Nr, Integer Nl, Integer Nt) noexcept {
  FCells = std::move(Cells);
  FNumX = Nc;
  FNumY = Nr;
  FNumZ = Nl;
  FNumT = Nt;
  FStrideY = static_cast<std::size_t>(Nc);
  FStrideZ = FStrideY * static_cast<std::size_t>(Nr);
  FStrideT = FStrideZ * static_cast<std::size_t>(Nl);
}

void TMat4D::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TMat4D*>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this) return;
  detail::GuardAllocation(this, [&] {
    TCells cells(src->FCells);
    Commit(std::move(cells), src->FNumX, src->FNumY, src->FNumZ, src->FNumT);
  });
  FDataID = src->FDataID;
  OnChange = src->OnChange;
  OnPercentDone = src->OnPercentDone;
  OnReadElement = src->OnReadElement;
}

void TMat4D::AssignTo(TPersistent* Dest) {
  if (Dest != nullptr && dynamic_cast<TMat4D*>(Dest) != nullptr &&
      (typeid(*Dest) == typeid(TMat4D) || typeid(*Dest) == typeid(*this))) {
    Dest->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

void TMat4D::SetNrOfColumns(Integer Value) { Resize(std::max<Integer>(Value, 1), FNumY, FNumZ, FNumT); }
void TMat4D::SetNrOfRows(Integer Value) { Resize(FNumX, std::max<Integer>(Value, 1), FNumZ, FNumT); }
void TMat4D::SetNrOfLayers(Integer Value) { Resize(FNumX, FNumY, std::max<Integer>(Value, 1), FNumT); }
void TMat4D::SetNrOfTimeSlots(Integer Value) { Resize(FNumX, FNumY, FNumZ, std::max<Integer>(Value, 1)); }

bool TMat4D::Resize(Integer Nc, Integer Nr, Integer Nl, Integer Nt) {
  if (Nc == FNumX && Nr == FNumY && Nl == FNumZ && Nt == FNumT) return true;
  if (Nc <= 0 || Nr <= 0 || Nl <= 0 || Nt <= 0) return true;
  detail::GuardAllocation(this, [&] {
    TCells cells = detail::ResizedBlock<4>(FCells, {FNumX, FNumY, FNumZ, FNumT}, {Nc, Nr, Nl, Nt});
    Commit(std::move(cells), Nc, Nr, Nl, Nt);
  });
  Changed();
  return true;
}

bool TMat4D::ResizeAndClear(Integer Nc, Integer Nr, Integer Nl, Integer Nt) {
  Resize(Nc, Nr, Nl, Nt);
  Fill(0);
  return true;
}

void TMat4D::MakeValidColRange(Integer& LowCol, Integer& HighCol) const {
  detail::MakeValidRange(LowCol, HighCol, FNumX);
}
void TMat4D::MakeValidRowRange(Integer& LowRow, Integer& HighRow) const {
  detail::MakeValidRange(LowRow, HighRow, FNumY);
}
void TMat4D::MakeValidLayerRange(Integer& LowLayer, Integer& HighLayer) const {
  detail::MakeValidRange(LowLayer, HighLayer, FNumZ);
}
void TMat4D::MakeValidTSlotRange(Integer& LowTSlot, Integer& HighTSlot) const {
  detail::MakeValidRange(LowTSlot, HighTSlot, FNumT);
}

void TMat4D::Fill(double value) {
  // A NaN compares unequal to 0 and is written like any other value; -0 counts as 0 and leaves +0.
  std::fill(FCells.begin(), FCells.end(), value == 0 ? 0.0 : value);
  Changed();
}

void TMat4D::FillDiag(double value) {
  const Integer n = std::min({FNumX, FNumY, FNumZ, FNumT});
  for (Integer i = 1; i <= n; ++i) FCells[Index(i, i, i, i)] = value;
  Changed();
}

void TMat4D::FillLayer(Integer Layer, double value) {
  if (!InRange(Layer, FNumZ)) return;
  for (Integer t = 1; t <= FNumT; ++t) {
    double* first = FCells.data() + Index(1, 1, Layer, t);
    std::fill(first, first + FStrideZ, value);
  }
}

template <class F>
void TMat4D::FillCells(F&& Next) {
  for (Integer x = 1; x <= FNumX; ++x)
    for (Integer y = 1; y <= FNumY; ++y)
      for (Integer z = 1; z <= FNumZ; ++z)
        for (Integer t = 1; t <= FNumT; ++t) FCells[Index(x, y, z, t)] = Next();
  Changed();
}

void TMat4D::FillRandomUniform(double RangeLow, double RangeHigh) {
  FillCells([&] { return RangeLow + (RangeHigh - RangeLow) * Random(); });
}

void TMat4D::FillRandomGauss(double Mean, double StdDev) {
  FillCells([&] { return Mean + StdDev * GaussRandomValue(); });
}

void TMat4D::Clone(const TMat4D* MatSource) {
  if (MatSource == nullptr) return;
  const auto a = static_cast<Int64>(
      std::trunc(static_cast<double>(MatSource->FNumX) * static_cast<double>(MatSource->FNumY) / 100.0));
  Resize(MatSource->FNumX, MatSource->FNumY, MatSource->FNumZ, MatSource->FNumT);
  Int64 p = 0;
  for (Integer x = 1; x <= FNumX; ++x)
    for (Integer y = 1; y <= FNumY; ++y) {
      ++p;
      if (p % (a + 1) == 0) detail::ProgressStep();
      for (Integer z = 1; z <= FNumZ; ++z)
        for (Integer t = 1; t <= FNumT; ++t) FCells[Index(x, y, z, t)] = MatSource->FCells[Index(x, y, z, t)];
    }
  Changed();
}

template <class F>
void TMat4D::VisitCells(const std::array<Integer, 8>& R, F&& f) const {
  for (Integer x = R[0]; x <= R[1]; ++x)
    for (Integer y = R[2]; y <= R[3]; ++y)
      for (Integer z = R[4]; z <= R[5]; ++z)
        for (Integer t = R[6]; t <= R[7]; ++t) f(x, y, z, t, GetVal(x, y, z, t));
}

void TMat4D::Find(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                  Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot, double Value, Integer& ColIx,
                  Integer& RowIx, Integer& LayerIx, Integer& TimeSlotIx) const {
  ColIx = RowIx = LayerIx = TimeSlotIx = 0;
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLayer, HighLayer);
  MakeValidTSlotRange(LowTimeSlot, HighTimeSlot);
  double best = MaxRealDouble;
  VisitCells({LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot, HighTimeSlot},
             [&](Integer x, Integer y, Integer z, Integer t, double v) {
               const double d = std::fabs(v - Value);
               if (d < best) {
                 best = d;
                 ColIx = x;
                 RowIx = y;
                 LayerIx = z;
                 TimeSlotIx = t;
               }
             });
}

Integer TMat4D::CountValues(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                            Integer HighLayer, Integer LowTimeslot, Integer HighTimeslot, double RangeLow,
                            double RangeHigh) const {
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLayer, HighLayer);
  MakeValidTSlotRange(LowTimeslot, HighTimeslot);
  Int64 n = 0;
  VisitCells({LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeslot, HighTimeslot},
             [&](Integer, Integer, Integer, Integer, double v) {
               if (RangeLow <= v && v <= RangeHigh) ++n;
             });
  return detail::ClampInt32(n);
}

Integer TMat4D::Lin3DAddr(Integer ix, Integer iy, Integer il) const noexcept {
  if (static_cast<double>(FNumX) * FNumY * FNumZ > 2147483647.0) return -2;
  if (!InRange(ix, FNumX) || !InRange(iy, FNumY) || !InRange(il, FNumZ)) return -1;
  return (il - 1) + ((ix - 1) + (iy - 1) * FNumX) * FNumZ;
}

bool TMat4D::ConvertLinTo3DAddr(Integer LinAddr, Integer& ix, Integer& iy, Integer& il) const noexcept {
  // Within a time slot of more cells than an Integer addresses, only the addresses an Integer can hold are
  // reachable; the cell count is taken in 64 bits so that they still convert.
  const Int64 cells = static_cast<Int64>(FNumX) * FNumY * FNumZ;
  if (LinAddr < 0 || LinAddr >= cells) return false;
  il = LinAddr % FNumZ + 1;
  ix = (LinAddr / FNumZ) % FNumX + 1;
  iy = LinAddr / FNumZ / FNumX + 1;
  return true;
}

double TMat4D::MemoryConsumed() const noexcept {
  return static_cast<double>(FNumX) / 1048576.0 * FNumY * FNumZ * FNumT * 8;
}
