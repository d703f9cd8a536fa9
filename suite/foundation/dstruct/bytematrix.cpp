#include "suite/foundation/dstruct/bytematrix.h"

#include <algorithm>
#include <new>

#include "suite/foundation/krdbase/errors.h"

namespace {
constexpr const char* NoMemory = "not enough memory on heap";
}

TByteMatrix::TByteMatrix(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FByteMat.assign(1, std::vector<Byte>(1, 0));
  } catch (const std::bad_alloc&) {
    detail::RaiseComponentError<EKRDDStructError>(this, NoMemory);
  }
}

void TByteMatrix::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TByteMatrix*>(Source)) {
    if (src == this) return;
    FByteMat = src->FByteMat;
    FNrCols = src->FNrCols;
    FNrRows = src->FNrRows;
    OnChange = src->OnChange;
    return;
  }
  TComponent::Assign(Source);
}

void TByteMatrix::AssignTo(TPersistent* Dest) {
  if (dynamic_cast<TByteMatrix*>(Dest) != nullptr) {
    Dest->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

void TByteMatrix::SetNrOfColumns(Integer Value) { Resize(std::max(Value, 1), FNrRows); }

void TByteMatrix::SetNrOfRows(Integer Value) { Resize(FNrCols, std::max(Value, 1)); }

bool TByteMatrix::Resize(Integer NrColumns, Integer NrRows) {
  if (NrColumns < 1 || NrRows < 1 || (NrColumns == FNrCols && NrRows == FNrRows)) return false;
  std::vector<std::vector<Byte>> cells;
  try {
    cells.assign(static_cast<std::size_t>(NrColumns), std::vector<Byte>(static_cast<std::size_t>(NrRows), 0));
  } catch (const std::bad_alloc&) {
    detail::RaiseComponentError<EKRDDStructError>(this, NoMemory);
  }
  const Integer cols = std::min(NrColumns, FNrCols);
  const Integer rows = std::min(NrRows, FNrRows);
  for (Integer c = 0; c < cols; ++c)
    std::copy_n(FByteMat[static_cast<std::size_t>(c)].begin(), rows, cells[static_cast<std::size_t>(c)].begin());
  FByteMat.swap(cells);
  FNrCols = NrColumns;
  FNrRows = NrRows;
  Changed();
  return true;
}

void TByteMatrix::Changed() {
  if (OnChange) OnChange(this);
}

void TByteMatrix::Fill(Byte value) {
  for (auto& column : FByteMat) std::fill(column.begin(), column.end(), value);
  Changed();
}

void TByteMatrix::MirrorColumns() {
  std::reverse(FByteMat.begin(), FByteMat.end());
  Changed();
}

void TByteMatrix::MirrorRows() {
  for (auto& column : FByteMat) std::reverse(column.begin(), column.end());
  Changed();
}

Byte TByteMatrix::GetByte(Integer ix, Integer iy) const {
  if (!Inside(ix, iy)) return 0;
  return FByteMat[static_cast<std::size_t>(ix - 1)][static_cast<std::size_t>(iy - 1)];
}

void TByteMatrix::SetByte(Integer ix, Integer iy, Byte value) {
  if (!Inside(ix, iy)) return;
  Cell(ix, iy) = value;
  Changed();
}

bool TByteMatrix::GetBit(Integer ix, Integer iy, Integer ixBit) const {
  if (ixBit < 0 || ixBit > 7) return false;
  return ((GetByte(ix, iy) >> ixBit) & 1) != 0;
}

void TByteMatrix::SetBit(Integer ix, Integer iy, Integer ixBit, bool value) {
  if (!Inside(ix, iy) || ixBit < 0 || ixBit > 7) return;
  const Byte mask = static_cast<Byte>(1u << ixBit);
  Byte& cell = Cell(ix, iy);
  cell = static_cast<Byte>(value ? cell | mask : cell & ~mask);
  Changed();
}

void TByteMatrix::ToggleBit(Integer col, Integer row, Integer ixBit) {
  if (!Inside(col, row) || ixBit < 0 || ixBit > 7) return;
  Byte& cell = Cell(col, row);
  cell = static_cast<Byte>(cell ^ (1u << ixBit));
  Changed();
}

void TByteMatrix::CombineWith(const TByteMatrix* SecondByteMatrix, TLogicOp Operation) {
  if (SecondByteMatrix == nullptr || SecondByteMatrix->FNrCols != FNrCols || SecondByteMatrix->FNrRows != FNrRows)
    return;
  for (std::size_t c = 0; c < FByteMat.size(); ++c)
    for (std::size_t r = 0; r < FByteMat[c].size(); ++r)
      FByteMat[c][r] = detail::ApplyLogicOp(FByteMat[c][r], SecondByteMatrix->FByteMat[c][r], Operation);
}
