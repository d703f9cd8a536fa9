#include "suite/numerics/matrix/tmatrix.h"

#include <algorithm>
#include <typeinfo>

#include "platform/runtime/random.h"
#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/block_copy.h"
#include "suite/numerics/matrix/range.h"

TMatrix::TMatrix(TComponent* AOwner) : TComponent(AOwner) {
  detail::GuardAllocation(this, [&] { FStore.Reshape(1, 1); });
  FNCol = 1;
  FNRow = 1;
}

void TMatrix::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TMatrix*>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this) return;
  detail::GuardAllocation(this, [&] { FStore.CopyExact(src->FStore, src->FNCol, src->FNRow); });
  FNCol = src->FNCol;
  FNRow = src->FNRow;
  FDataID = src->FDataID;
  FPrecis = src->FPrecis;
  OnChange = src->OnChange;
  OnSortExchange = src->OnSortExchange;
  OnCalcDistance = src->OnCalcDistance;
}

void TMatrix::AssignTo(TPersistent* Dest) {
  // Hand the work to Dest when this matrix is of Dest's class (or derives from it).
  if (Dest != nullptr && dynamic_cast<TMatrix*>(Dest) != nullptr &&
      (typeid(*Dest) == typeid(TMatrix) || typeid(*Dest) == typeid(*this))) {
    Dest->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

void TMatrix::SetNrOfColumns(Integer Value) { Resize(std::max<Integer>(Value, 0), FNRow); }

void TMatrix::SetNrOfRows(Integer Value) { Resize(FNCol, std::max<Integer>(Value, 0)); }

void TMatrix::SetFPrecis(Integer ix, Integer value) {
  FPrecis[ix > 1 ? 1 : 0] = std::clamp<Integer>(value, -1, 25);
}

bool TMatrix::Resize(Integer Nc, Integer Nr) {
  if (Nc == FNCol && Nr == FNRow) return true;
  Nc = std::max<Integer>(Nc, 0);
  Nr = std::max<Integer>(Nr, 0);
  detail::GuardAllocation(this, [&] { FStore.Reshape(std::max<Integer>(Nc, 1), std::max<Integer>(Nr, 1)); });
  FNCol = Nc;
  FNRow = Nr;
  Changed();
  return true;
}

bool TMatrix::ResizeAndClear(Integer Nc, Integer Nr) {
  Resize(Nc, Nr);
  Fill(0);
  return true;
}

void TMatrix::MakeValidColRange(Integer& LowCol, Integer& HighCol) const {
  detail::MakeValidRange(LowCol, HighCol, FNCol);
}

void TMatrix::MakeValidRowRange(Integer& LowRow, Integer& HighRow) const {
  detail::MakeValidRange(LowRow, HighRow, FNRow);
}

template <class F>
void TMatrix::ForEachCell(F&& f) {
  if (FStore.Empty()) return;
  for (Integer c = 0; c < FNCol; ++c) {
    double* col = FStore.Column(c);
    for (Integer r = 0; r < FNRow; ++r) col[r] = f();
  }
  Changed();
}

void TMatrix::Fill(double value) {
  ForEachCell([value] { return value; });
}

void TMatrix::FillDiag(double value) {
  if (FStore.Empty()) return;
  const Integer n = std::min(FNCol, FNRow);
  for (Integer i = 0; i < n; ++i) FStore.Cell(i, i) = value;
  Changed();
}

void TMatrix::FillRandomUniform(double RangeLow, double RangeHigh) {
  ForEachCell([&] { return RangeLow + (RangeHigh - RangeLow) * Random(); });
}

void TMatrix::FillRandomGauss(double Mean, double StdDev) {
  ForEachCell([&] { return Mean + StdDev * GaussRandomValue(); });
}

void TMatrix::Clone(const TMatrix* MatSource) {
  if (MatSource == nullptr) return;
  Resize(MatSource->FNCol, MatSource->FNRow);
  for (Integer c = 1; c <= MatSource->FNCol; ++c)
    for (Integer r = 1; r <= MatSource->FNRow; ++r) SetVal(c, r, MatSource->GetVal(c, r));
  Changed();
}

void TMatrix::CopyFrom(const TMatrix* MatSource, Integer SourceColLo, Integer SourceRowLo, Integer SourceColHi,
                       Integer SourceRowHi, Integer DestCol, Integer DestRow) {
  if (MatSource == nullptr) return;
  detail::CopyBlockThroughSetVal(*this, *MatSource, SourceColLo, SourceRowLo, SourceColHi, SourceRowHi, DestCol,
                                 DestRow);
  Changed();
}

void TMatrix::FireSortExchange(Byte ExchgWhat, Integer index1, Integer index2, Integer first, Integer last) {
  if (OnSortExchange) OnSortExchange(this, ExchgWhat, index1, index2, first, last);
}
