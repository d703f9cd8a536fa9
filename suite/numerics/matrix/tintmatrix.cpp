#include "suite/numerics/matrix/tintmatrix.h"

#include <algorithm>

#include "platform/runtime/rounding.h"
#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/block_copy.h"
#include "suite/numerics/matrix/range.h"

namespace {

bool KeyBelow(const TSpMatElemInt& e, Integer Nc, Integer Nr) noexcept {
  return e.colidx < Nc || (e.colidx == Nc && e.rowidx < Nr);
}

// Makes room for one more element of List: when List is at its capacity NumAllocated, the capacity grows by
// AllocBy. The memory behind it grows by at least half, so many small steps do not copy the list each time.
// On std::bad_alloc List and NumAllocated are unchanged.
void GrowForOne(std::vector<TSpMatElemInt>& List, Integer& NumAllocated, Integer AllocBy) {
  if (static_cast<Int64>(List.size()) + 1 <= NumAllocated) return;
  const Integer grown = detail::ClampInt32(static_cast<Int64>(NumAllocated) + AllocBy);
  if (static_cast<std::size_t>(grown) > List.capacity())
    List.reserve(std::max(static_cast<std::size_t>(grown), List.capacity() + List.capacity() / 2));
  NumAllocated = grown;
}

std::vector<TSpMatElemInt> EmptyList(Integer Capacity) {
  std::vector<TSpMatElemInt> list;
  list.reserve(static_cast<std::size_t>(Capacity));
  return list;
}

}  // namespace

TIntMatrix::TIntMatrix(TComponent* AOwner) : TComponent(AOwner) {
  detail::GuardAllocation(this, [&] { FStore.Reshape(1, 1); });
  FNCol = 1;
  FNRow = 1;
}

TIntMatrix::TIntMatrix(TComponent* AOwner, Integer AllocBy) : TComponent(AOwner), FIsSparse(true) {
  FAllocBy = std::max<Integer>(AllocBy, 1);
  detail::GuardAllocation(this, [&] { FSpMat = EmptyList(FAllocBy); });
  FNumAllocated = FAllocBy;
}

TIntMatrix* TIntMatrix::CreateSparse(TComponent* AOwner, Integer AllocBy) { return new TIntMatrix(AOwner, AllocBy); }

void TIntMatrix::SetNrOfColumns(Integer Value) { Resize(std::max<Integer>(Value, 0), FNRow); }

void TIntMatrix::SetNrOfRows(Integer Value) { Resize(FNCol, std::max<Integer>(Value, 0)); }

std::vector<TSpMatElemInt>::const_iterator TIntMatrix::Locate(Integer Nc, Integer Nr) const noexcept {
  return std::lower_bound(FSpMat.begin(), FSpMat.end(), 0,
                          [Nc, Nr](const TSpMatElemInt& e, int) { return KeyBelow(e, Nc, Nr); });
}

Integer TIntMatrix::SparseGetVal(Integer Nc, Integer Nr) const noexcept {
  if (Nc < FBounds.LowCol || Nc > FBounds.HighCol || Nr < FBounds.LowRow || Nr > FBounds.HighRow) return 0;
  const auto it = Locate(Nc, Nr);
  return (it != FSpMat.end() && it->colidx == Nc && it->rowidx == Nr) ? it->value : 0;
}

void TIntMatrix::SparseSetVal(Integer Nc, Integer Nr, Integer Value) {
  if (Nc < 1 || Nr < 1) return;
  const auto found = Locate(Nc, Nr);
  if (found != FSpMat.end() && found->colidx == Nc && found->rowidx == Nr) {
    FSpMat[static_cast<std::size_t>(found - FSpMat.begin())].value = Value;
  } else {
    const auto pos = found - FSpMat.begin();
    detail::GuardAllocation(this, [&] { GrowForOne(FSpMat, FNumAllocated, FAllocBy); });
    FSpMat.insert(FSpMat.begin() + pos, TSpMatElemInt{Nc, Nr, Value});
    FBounds.Widen(Nc, Nr);
    FNCol = FBounds.HighCol;
    FNRow = FBounds.HighRow;
  }
  Changed();
}

void TIntMatrix::TSparseBounds::Widen(Integer Nc, Integer Nr) noexcept {
  LowCol = std::min(LowCol, Nc);
  LowRow = std::min(LowRow, Nr);
  HighCol = std::max(HighCol, Nc);
  HighRow = std::max(HighRow, Nr);
}

bool TIntMatrix::Resize(Integer Nc, Integer Nr) {
  if (Nc == FNCol && Nr == FNRow) return false;
  Nc = std::max<Integer>(Nc, 0);
  Nr = std::max<Integer>(Nr, 0);
  if (!FIsSparse) {
    detail::GuardAllocation(this, [&] { FStore.Reshape(std::max<Integer>(Nc, 1), std::max<Integer>(Nr, 1)); });
    FNCol = Nc;
    FNRow = Nr;
    Changed();
    return true;
  }
  FNCol = Nc;
  FNRow = Nr;
  FBounds.HighCol = std::min(FBounds.HighCol, Nc);
  FBounds.HighRow = std::min(FBounds.HighRow, Nr);
  FBounds.LowCol = std::min(FBounds.LowCol, FBounds.HighCol);
  FBounds.LowRow = std::min(FBounds.LowRow, FBounds.HighRow);
  std::erase_if(FSpMat, [Nc, Nr](const TSpMatElemInt& e) { return e.colidx > Nc || e.rowidx > Nr; });
  return false;
}

bool TIntMatrix::ResizeAndClear(Integer Nc, Integer Nr) {
  const bool resized = Resize(Nc, Nr);
  if (resized) Fill(0);
  return resized;
}

void TIntMatrix::MakeValidColRange(Integer& LowCol, Integer& HighCol) const {
  detail::MakeValidRange(LowCol, HighCol, FNCol);
}

void TIntMatrix::MakeValidRowRange(Integer& LowRow, Integer& HighRow) const {
  detail::MakeValidRange(LowRow, HighRow, FNRow);
}

void TIntMatrix::Clone(const TIntMatrix* MatSource) {
  if (MatSource == nullptr || MatSource->FIsSparse != FIsSparse) return;
  if (!FIsSparse) {
    Resize(MatSource->FNCol, MatSource->FNRow);
    for (Integer c = 1; c <= MatSource->FNCol; ++c)
      for (Integer r = 1; r <= MatSource->FNRow; ++r) SetVal(c, r, MatSource->GetVal(c, r));
    Changed();
    return;
  }
  if (MatSource != this) {
    detail::GuardAllocation(this, [&] {
      std::vector<TSpMatElemInt> list = EmptyList(MatSource->FNumAllocated);
      list.assign(MatSource->FSpMat.begin(), MatSource->FSpMat.end());
      FSpMat = std::move(list);
    });
    FNumAllocated = MatSource->FNumAllocated;
    FAllocBy = MatSource->FAllocBy;
    FBounds = MatSource->FBounds;
    FNCol = MatSource->FNCol;
    FNRow = MatSource->FNRow;
  }
  Changed();
}

void TIntMatrix::SparseToArray() {
  if (!FIsSparse) return;
  detail::TColumnStore<Integer> dense;
  detail::GuardAllocation(this, [&] { dense.AllocateExact(FBounds.HighCol, FBounds.HighRow); });
  // Every element lies within the high bounds, which shrink only together with the list.
  for (const TSpMatElemInt& e : FSpMat) dense.Cell(e.colidx - 1, e.rowidx - 1) = e.value;
  FStore = std::move(dense);
  FNCol = FBounds.HighCol;
  FNRow = FBounds.HighRow;
  FSpMat = std::vector<TSpMatElemInt>();
  FNumAllocated = 0;
  FIsSparse = false;
}

void TIntMatrix::ArrayToSparse(Integer AllocBy) {
  if (FIsSparse) return;
  const Integer allocBy = std::max<Integer>(AllocBy, 1);
  std::vector<TSpMatElemInt> list;
  Integer numAllocated = allocBy;
  TSparseBounds bounds;
  detail::GuardAllocation(this, [&] {
    list = EmptyList(allocBy);
    for (Integer c = 1; c <= FNCol; ++c)
      for (Integer r = 1; r <= FNRow; ++r) {
        GrowForOne(list, numAllocated, allocBy);
        const Integer v = FStore.Cell(c - 1, r - 1);
        if (v == 0) continue;
        list.push_back(TSpMatElemInt{c, r, v});
        bounds.Widen(c, r);
      }
  });
  FSpMat = std::move(list);
  FBounds = bounds;
  FNumAllocated = numAllocated;
  FAllocBy = allocBy;
  FStore.Release();
  FIsSparse = true;
}

void TIntMatrix::CopyFrom(const TIntMatrix* MatSource, Integer SourceColLo, Integer SourceRowLo,
                          Integer SourceColHi, Integer SourceRowHi, Integer DestCol, Integer DestRow) {
  if (MatSource == nullptr) return;
  detail::CopyBlockThroughSetVal(*this, *MatSource, SourceColLo, SourceRowLo, SourceColHi, SourceRowHi, DestCol,
                                 DestRow);
  Changed();
}

void TIntMatrix::Fill(Integer value) {
  if (FIsSparse) {
    if (value != 0) {
      for (TSpMatElemInt& e : FSpMat) e.value = value;
    } else {
      detail::GuardAllocation(this, [&] { FSpMat = EmptyList(FAllocBy); });
      FNumAllocated = FAllocBy;
      FBounds = TSparseBounds();
    }
    Changed();
    return;
  }
  if (FStore.Cols() == 0) return;
  for (Integer c = 0; c < FNCol; ++c) std::fill_n(FStore.Column(c), FNRow, value);
  Changed();
}

void TIntMatrix::FillDiag(Integer value) {
  if (FIsSparse || FStore.Cols() == 0) return;
  const Integer n = std::min(FNCol, FNRow);
  for (Integer i = 0; i < n; ++i) FStore.Cell(i, i) = value;
  Changed();
}

void TIntMatrix::FireSortExchange(Byte ExchgWhat, Integer index1, Integer index2, Integer first, Integer last) {
  if (OnSortExchange) OnSortExchange(this, ExchgWhat, index1, index2, first, last);
}
