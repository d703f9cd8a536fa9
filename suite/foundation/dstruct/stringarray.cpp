#include "suite/foundation/dstruct/stringarray.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <stdexcept>

#include "platform/runtime/formatting.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/stringl/trimpad.h"

namespace {

constexpr Integer PoolSize = 32768;
constexpr Integer MaxPools = 65535;
// The most cells a table may have (1 GiB of handles): a larger request counts as a failed allocation, as it would
// otherwise only exhaust the memory of the machine before failing.
constexpr Int64 MaxCells = Int64(1) << 28;

}  // namespace

TStringArray::TStringArray(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FStgPool.emplace_back(PoolSize, 0);
    FFirstFree.push_back(1);
    FNumPoolAddr = 1;
    if (!Reallocate(1, 10, 0)) throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
    throw EKRDDStructError("Class TStringArray: failed to initialize (out of memory)");
  }
  SetIdentityOrder();
}

std::string TStringArray::TextAt(Cardinal h) const {
  if (h == 0) return {};
  const std::size_t pool = (h >> 16) - 1;
  const std::size_t at = (h & 0xFFFF) - 1;
  const TStringPool& p = FStgPool[pool];
  return std::string(reinterpret_cast<const char*>(p.data() + at + 1), p[at]);
}

std::string TStringArray::GetString(Integer c, Integer r) const {
  if (!InRange(c, r)) return {};
  return PhysText(c, SortIx(r));
}

void TStringArray::SetString(Integer c, Integer r, std::string_view s) {
  if (!InRange(c, r)) return;
  const std::string text = detail::ShortString(s, 255);
  const Integer len = static_cast<Integer>(text.size());
  Cardinal& h = Handle(c, SortIx(r));
  auto store = [&](Integer pool, Integer offset) {
    TStringPool& p = FStgPool[static_cast<std::size_t>(pool - 1)];
    p[static_cast<std::size_t>(offset - 1)] = static_cast<Byte>(len);
    std::copy(text.begin(), text.end(), p.begin() + offset);
  };
  if (h != 0 && FStgPool[(h >> 16) - 1][(h & 0xFFFF) - 1] >= len) {
    store(static_cast<Integer>(h >> 16), static_cast<Integer>(h & 0xFFFF));
  } else {
    // The pools before the last are tried first, then the last; a new one is opened when none has room.
    Integer chosen = 0;
    for (Integer q = 1; q < FNumPoolAddr && chosen == 0; ++q)
      if (FFirstFree[static_cast<std::size_t>(q - 1)] + len < PoolSize) chosen = q;
    if (chosen == 0 && FFirstFree[static_cast<std::size_t>(FNumPoolAddr - 1)] + len < PoolSize) chosen = FNumPoolAddr;
    if (chosen == 0) {
      if (FNumPoolAddr >= MaxPools) throw EKRDDStructError("Class TStringArray: string space exhausted");
      FStgPool.emplace_back(PoolSize, 0);
      FFirstFree.push_back(1);
      chosen = ++FNumPoolAddr;
    }
    Integer& free = FFirstFree[static_cast<std::size_t>(chosen - 1)];
    h = (static_cast<Cardinal>(chosen) << 16) | static_cast<Cardinal>(free);
    store(chosen, free);
    free += len + 1;
  }
  Changed();
}

double TStringArray::GetAsNumber(Integer c, Integer r) const {
  const std::string raw = GetString(c, r);
  std::string text = TrimBlanks(raw);
  std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty()) return 0;
  double v = 0;
  if (!TryStrToFloat(text, v)) {
    throw EKRDDStructError("Class TStringArray: invalid numeric string: [" + IntToStr(c) + "," + IntToStr(r) +
                           "]: " + raw);
  }
  return v;
}

Integer TStringArray::GetAsInteger(Integer c, Integer r) const {
  const double v = GetAsNumber(c, r);
  if (v < -2147483647.0) return -2147483647;
  if (v > 2147483647.0) return 2147483647;
  return static_cast<Integer>(Round(v));
}

Byte TStringArray::GetRowAttrib(Integer r) const {
  if (r < 1 || r > FNRow) return 0;
  return FRowAttrib[static_cast<std::size_t>(SortIx(r) - 1)];
}

void TStringArray::SetRowAttrib(Integer r, Byte b) {
  if (r < 1 || r > FNRow) return;
  PhysRowAttrib(SortIx(r)) = b;
  Changed();
}

Byte TStringArray::GetColAttrib(Integer c) const {
  if (c < 1 || c > FNCol) return 0;
  return FColAttrib[static_cast<std::size_t>(c - 1)];
}

void TStringArray::SetColAttrib(Integer c, Byte b) {
  if (c < 1 || c > FNCol) return;
  FColAttrib[static_cast<std::size_t>(c - 1)] = b;
  Changed();
}

Integer TStringArray::GetSortOrder(Integer ix) const { return ix >= 1 && ix <= FNRow ? SortIx(ix) : -1; }

void TStringArray::SetSortOrder(Integer ix, Integer position) {
  if (ix >= 1 && ix <= FNRow && position >= 1 && position <= FNRow) SortIx(ix) = position;
}

void TStringArray::SetIdentityOrder() { std::iota(FSortIx.begin(), FSortIx.end(), 1); }

Int64 TStringArray::AllocationFor(Integer Nr) const {
  const Int64 step = std::max(FAllocRowsBy, 1);
  return ((static_cast<Int64>(Nr) - 1) / step + 1) * step;
}

bool TStringArray::Reallocate(Integer Nc, Integer Alloc, Integer KeepRows) {
  if ((static_cast<Int64>(Nc) + 1) * Alloc > MaxCells) return false;
  try {
    std::vector<std::vector<Cardinal>> cells(static_cast<std::size_t>(Nc) + 1,
                                             std::vector<Cardinal>(static_cast<std::size_t>(Alloc), 0));
    std::vector<Byte> rowAttrib(static_cast<std::size_t>(Alloc), 0);
    std::vector<Byte> colAttrib(static_cast<std::size_t>(Nc), 0);
    std::vector<Integer> sortIx(static_cast<std::size_t>(Alloc));
    std::iota(sortIx.begin(), sortIx.end(), 1);
    const std::size_t rows = static_cast<std::size_t>(std::min(KeepRows, std::min(FNRow, Alloc)));
    if (!FPoiArray.empty()) {
      for (std::size_t c = 0; c <= static_cast<std::size_t>(std::min(Nc, FNCol)); ++c)
        std::copy_n(FPoiArray[c].begin(), rows, cells[c].begin());
      std::copy_n(FRowAttrib.begin(), rows, rowAttrib.begin());
      std::copy_n(FColAttrib.begin(), std::min(Nc, FNCol), colAttrib.begin());
      std::copy_n(FSortIx.begin(), rows, sortIx.begin());
    }
    FPoiArray.swap(cells);
    FRowAttrib.swap(rowAttrib);
    FColAttrib.swap(colAttrib);
    FSortIx.swap(sortIx);
    FRAllocated = Alloc;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

bool TStringArray::Resize(Integer Nc, Integer Nr) {
  if (Nc == FNCol && Nr == FNRow) return true;
  if (Nc < 1 || Nr < 1) return false;
  bool result = true;
  if (Nc != FNCol || Nr > FRAllocated) {
    const Int64 alloc = AllocationFor(Nr);
    result = alloc <= 2147483647 && Reallocate(Nc, static_cast<Integer>(alloc), Nr);
  } else if (Nr < FNRow) {
    for (Integer p = Nr + 1; p <= FNRow; ++p)
      for (Integer c = 0; c <= FNCol; ++c) Handle(c, p) = 0;
  } else {
    for (Integer p = FNRow + 1; p <= Nr; ++p) ClearPhysRow(p);
  }
  if (result) {
    FNRow = Nr;
    FNCol = Nc;
  }
  SetIdentityOrder();
  Changed();
  return result;
}

Integer TStringArray::AddRow() {
  SetNrOfRows(FNRow + 1);
  return FNRow;
}

void TStringArray::ClearPhysRow(Integer PhysRow) {
  for (Integer c = 0; c <= FNCol; ++c) Handle(c, PhysRow) = 0;
  PhysRowAttrib(PhysRow) = 0;
}

void TStringArray::Clear() {
  for (Integer p = 1; p <= FNRow; ++p) ClearPhysRow(p);
  std::fill(FColAttrib.begin(), FColAttrib.end(), 0);
  SetIdentityOrder();
  FStgPool.resize(1);
  FFirstFree.assign(1, 1);
  FNumPoolAddr = 1;
}

void TStringArray::Fill(std::string_view s) {
  if (s.empty()) {
    Clear();
    return;
  }
  for (Integer r = 1; r <= FNRow; ++r)
    for (Integer c = 0; c <= FNCol; ++c) SetString(c, r, s);
}

bool TStringArray::ColumnEmpty(Integer ACol) const {
  for (Integer r = 1; r <= FNRow; ++r)
    if (!TrimBlanks(GetString(ACol, r)).empty()) return false;
  return true;
}

bool TStringArray::RowEmpty(Integer ARow) const {
  for (Integer c = 1; c <= FNCol; ++c)
    if (!TrimBlanks(GetString(c, ARow)).empty()) return false;
  return true;
}

void TStringArray::CopyRow(Integer Source, Integer Target) {
  if (Source < 1 || Source > FNRow || Target < 1 || Target > FNRow) return;
  for (Integer c = 0; c <= FNCol; ++c) SetString(c, Target, GetString(c, Source));
}

bool TStringArray::GrowOneRow() {
  if (FNRow + 1 > FRAllocated) {
    const Int64 alloc = AllocationFor(FNRow + 1);
    if (alloc > 2147483647 || !Reallocate(FNCol, static_cast<Integer>(alloc), FNRow)) return false;
  }
  ++FNRow;
  ClearPhysRow(FNRow);
  SortIx(FNRow) = FNRow;
  Changed();
  return true;
}

void TStringArray::MovePhysRow(Integer From, Integer To) {
  for (Integer c = 0; c <= FNCol; ++c) {
    Handle(c, To) = Handle(c, From);
    Changed();
  }
  PhysRowAttrib(To) = PhysRowAttrib(From);
  Changed();
}

void TStringArray::InsertRow(Integer r) {
  if (r < 1 || r > FNRow) return;
  const Integer p = SortIx(r);
  const Integer oldRows = FNRow;
  if (!GrowOneRow()) return;
  for (Integer q = oldRows; q >= p; --q) MovePhysRow(q, q + 1);
  ClearPhysRow(p);
  Changed();
  for (Integer k = oldRows; k >= r; --k) SortIx(k + 1) = SortIx(k);
  for (Integer k = 1; k <= FNRow; ++k)
    if (k != r && SortIx(k) >= p) ++SortIx(k);
  SortIx(r) = p;
}

void TStringArray::RemoveRow(Integer r) {
  if (r < 1 || r > FNRow) return;
  if (FNRow == 1) {
    for (Integer c = 0; c <= FNCol; ++c) SetString(c, 1, "");
    SetRowAttrib(1, 0);
    return;
  }
  const Integer p = SortIx(r);
  for (Integer q = p + 1; q <= FNRow; ++q) MovePhysRow(q, q - 1);
  for (Integer k = r; k < FNRow; ++k) SortIx(k) = SortIx(k + 1);
  ClearPhysRow(FNRow);
  --FNRow;
  for (Integer k = 1; k <= FNRow; ++k)
    if (SortIx(k) > p) --SortIx(k);
  SortIx(FNRow + 1) = FNRow + 1;
  Changed();
}

void TStringArray::UnSort() {
  SetIdentityOrder();
  Changed();
}

void TStringArray::CommitSorting() {
  const std::vector<std::vector<Cardinal>> cells = FPoiArray;
  const std::vector<Byte> attribs = FRowAttrib;
  for (Integer r = 1; r <= FNRow; ++r) {
    const std::size_t from = static_cast<std::size_t>(SortIx(r) - 1);
    for (Integer c = 0; c <= FNCol; ++c) Handle(c, r) = cells[static_cast<std::size_t>(c)][from];
    PhysRowAttrib(r) = attribs[from];
  }
  SetIdentityOrder();
}

void TStringArray::GarbageCollection() {
  for (Integer q = 1; q <= FNumPoolAddr; ++q) {
    TStringPool buffer(PoolSize, 0);
    Integer next = 1;
    const TStringPool& pool = FStgPool[static_cast<std::size_t>(q - 1)];
    for (Integer c = 0; c <= FNCol; ++c) {
      for (Integer p = 1; p <= FNRow; ++p) {
        Cardinal& h = Handle(c, p);
        if (h == 0 || static_cast<Integer>(h >> 16) != q) continue;
        const std::size_t at = (h & 0xFFFF) - 1;
        const std::size_t n = static_cast<std::size_t>(pool[at]) + 1;
        std::copy_n(pool.begin() + static_cast<std::ptrdiff_t>(at), n, buffer.begin() + (next - 1));
        h = (static_cast<Cardinal>(q) << 16) | static_cast<Cardinal>(next);
        next += static_cast<Integer>(n);
      }
    }
    FStgPool[static_cast<std::size_t>(q - 1)].swap(buffer);
    FFirstFree[static_cast<std::size_t>(q - 1)] = next;
  }
}

void TStringArray::Changed() {
  if (OnChange) OnChange(this);
}

void TStringArray::SwapState(TStringArray& Other) noexcept {
  std::swap(FNCol, Other.FNCol);
  std::swap(FNRow, Other.FNRow);
  std::swap(FAllocRowsBy, Other.FAllocRowsBy);
  std::swap(FRAllocated, Other.FRAllocated);
  std::swap(FNumPoolAddr, Other.FNumPoolAddr);
  FFirstFree.swap(Other.FFirstFree);
  FPoiArray.swap(Other.FPoiArray);
  FSortIx.swap(Other.FSortIx);
  FStgPool.swap(Other.FStgPool);
  FRowAttrib.swap(Other.FRowAttrib);
  FColAttrib.swap(Other.FColAttrib);
}

void TStringArray::CopyStateFrom(const TStringArray& Other) {
  FNCol = Other.FNCol;
  FNRow = Other.FNRow;
  FAllocRowsBy = Other.FAllocRowsBy;
  FRAllocated = Other.FRAllocated;
  FNumPoolAddr = Other.FNumPoolAddr;
  FFirstFree = Other.FFirstFree;
  FPoiArray = Other.FPoiArray;
  FSortIx = Other.FSortIx;
  FStgPool = Other.FStgPool;
  FRowAttrib = Other.FRowAttrib;
  FColAttrib = Other.FColAttrib;
}
