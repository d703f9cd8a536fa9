#include <algorithm>

#include "platform/runtime/rounding.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/dstruct/stringarray.h"
#include "suite/foundation/math1/comb_sort.h"

std::string TStringArray::CellForSearch(Integer c, Integer r, bool MatchCase) const {
  std::string text = GetString(c, r);
  return MatchCase ? text : LowerCase(text);
}

bool TStringArray::FindFirstCell(std::string_view FindStr, bool MatchCase, Integer ColLow, Integer ColHigh,
                                 Integer RowLow, Integer RowHigh, bool Exact, Integer& Col, Integer& Row) const {
  const std::string wanted = MatchCase ? std::string(FindStr) : LowerCase(FindStr);
  if (!Exact && wanted.empty()) return false;
  if (ColLow == -1 || ColHigh == -1) {
    ColLow = 0;
    ColHigh = FNCol;
  }
  if (RowLow == -1 && RowHigh == -1) {
    RowLow = 1;
    RowHigh = FNRow;
  }
  ColLow = std::clamp(ColLow, 0, FNCol);
  ColHigh = std::clamp(ColHigh, 0, FNCol);
  RowLow = std::clamp(RowLow, 1, FNRow);
  RowHigh = std::clamp(RowHigh, 1, FNRow);
  if (ColLow > ColHigh) std::swap(ColLow, ColHigh);
  if (RowLow > RowHigh) std::swap(RowLow, RowHigh);
  for (Integer r = RowLow; r <= RowHigh; ++r) {
    for (Integer c = ColLow; c <= ColHigh; ++c) {
      const std::string text = CellForSearch(c, r, MatchCase);
      if (Exact ? text == wanted : text.find(wanted) != std::string::npos) {
        Col = c;
        Row = r;
        return true;
      }
    }
  }
  return false;
}

bool TStringArray::FindCell(std::string_view FindStr, bool MatchCase, Integer ColLow, Integer ColHigh,
                            Integer RowLow, Integer RowHigh, Integer& Col, Integer& Row) const {
  return FindFirstCell(FindStr, MatchCase, ColLow, ColHigh, RowLow, RowHigh, false, Col, Row);
}

bool TStringArray::FindCellExact(std::string_view FindStr, bool MatchCase, Integer ColLow, Integer ColHigh,
                                 Integer RowLow, Integer RowHigh, Integer& Col, Integer& Row) const {
  return FindFirstCell(FindStr, MatchCase, ColLow, ColHigh, RowLow, RowHigh, true, Col, Row);
}

bool TStringArray::FindCellInSortedColumn(std::string_view FindStr, bool MatchCase, Integer ColIx, Integer RowLow,
                                          Integer RowHigh, bool ColIsAscending, Integer& Row) const {
  const std::string wanted = MatchCase ? std::string(FindStr) : LowerCase(FindStr);
  if (RowLow == -1 && RowHigh == -1) {
    RowLow = 1;
    RowHigh = FNRow;
  }
  ColIx = std::clamp(ColIx, 0, FNCol);
  Integer lo = std::clamp(RowLow, 1, FNRow);
  Integer hi = std::clamp(RowHigh, 1, FNRow);
  if (lo > hi) std::swap(lo, hi);
  Row = (lo + hi) / 2;
  bool found = false;
  while (!found && lo != hi) {
    const Integer mid = (lo + hi) / 2;
    Row = mid;
    const std::string text = CellForSearch(ColIx, mid, MatchCase);
    if (text == wanted)
      found = true;
    else if ((wanted < text) == ColIsAscending)
      hi = mid;
    else
      lo = mid + 1;
  }
  if (!found) {
    Row = lo;
    found = CellForSearch(ColIx, Row, MatchCase) == wanted;
  }
  if (found)
    while (Row > 1 && CellForSearch(ColIx, Row - 1, MatchCase) == wanted) --Row;
  return found;
}

std::string TStringArray::SortKey(Integer Col, Integer r) {
  const std::string text = GetString(Col, r);
  std::string key = text;
  if (OnBeforeSortExchange) OnBeforeSortExchange(this, text, key);
  return LowerCase(key);
}

int TStringArray::CompareRows(Integer Col, Integer ColSec, Integer a, Integer b) {
  const int first = SortKey(Col, a).compare(SortKey(Col, b));
  if (first != 0 || ColSec < 1) return first;
  return SortKey(ColSec, a).compare(SortKey(ColSec, b));
}

void TStringArray::Sort(Integer Col, Integer ColSec, bool Ascending) {
  if (OnPercentDone) OnPercentDone(this, 0);
  const Int64 n = FNRow;
  if (n > 1) {
    Int64 expected = 0;
    for (Int64 g = n; g != 1;) {
      g = std::max<Int64>(g * 10 / 13, 1);
      expected += n - g;
    }
    Int64 count = 0;
    detail::CombSortPositions(
        1, n, n,
        [&](Int64 i, Int64 j) {
          ++count;
          const int cmp = CompareRows(Col, ColSec, static_cast<Integer>(i), static_cast<Integer>(j));
          return Ascending ? cmp > 0 : cmp < 0;
        },
        [&](Int64 i, Int64 j) { std::swap(SortIx(static_cast<Integer>(i)), SortIx(static_cast<Integer>(j))); },
        [&] {
          if (OnPercentDone)
            OnPercentDone(this, detail::RoundClampInt32(static_cast<double>(count) / static_cast<double>(expected + n) * 100));
        });
    Changed();
  }
  if (OnPercentDone) OnPercentDone(this, 100);
}
