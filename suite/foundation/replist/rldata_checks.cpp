#include <functional>

#include "suite/foundation/replist/marks.h"
#include "suite/foundation/replist/rldata.h"

namespace detail {

std::size_t MarkLength(std::string_view S) {
  if (S.empty()) return 0;
  std::size_t n = 1;
  while (n < S.size() && (static_cast<unsigned char>(S[n]) & 0xC0) == 0x80) ++n;
  return n;
}

std::string WithoutMark(std::string_view S) { return std::string(S.substr(MarkLength(S))); }

std::string WithMark(std::string_view S, bool Checked) {
  std::string text(1, Checked ? 'X' : ' ');
  text += S.substr(MarkLength(S));
  return text;
}

}  // namespace detail

namespace {

// Leaves the cell table's OnChange unassigned for its lifetime: rewriting the markers of a column is no change.
class TSilencedCellTable {
public:
  explicit TSilencedCellTable(TStringArray& Table) : FTable(Table), FSaved(std::move(Table.OnChange)) {
    FTable.OnChange = nullptr;
  }
  ~TSilencedCellTable() { FTable.OnChange = std::move(FSaved); }
  TSilencedCellTable(const TSilencedCellTable&) = delete;
  TSilencedCellTable& operator=(const TSilencedCellTable&) = delete;

private:
  TStringArray& FTable;
  TNotifyEvent FSaved;
};

}  // namespace

TCheckMode TRLData::GetColCheckMode(Integer ColNr) const {
  if (ColNr < 1 || ColNr > FNrOfCols) return cmNone;
  return FColButMode[static_cast<std::size_t>(ColNr - 1)];
}

void TRLData::SetColCheckMode(Integer ColNr, TCheckMode Value) {
  if (ColNr < 1 || ColNr > FNrOfCols) return;
  TCheckMode& mode = FColButMode[static_cast<std::size_t>(ColNr - 1)];
  if (mode == Value) return;
  const TCheckMode old = mode;
  TSilencedCellTable silenced(*Strings);
  mode = Value;
  if (old == cmNone) {
    for (Integer r = 1; r <= FNrOfRows; ++r) {
      const std::string stored = Strings->GetString(ColNr, r);
      if (!stored.empty()) Strings->SetString(ColNr, r, " " + stored);
    }
  } else if (Value == cmNone) {
    for (Integer r = 1; r <= FNrOfRows; ++r) {
      const std::string stored = Strings->GetString(ColNr, r);
      if (!stored.empty()) Strings->SetString(ColNr, r, detail::WithoutMark(stored));
    }
  } else if (Value == cmRadio) {
    MarkColumn(ColNr, false);
  }
}

void TRLData::MarkColumn(Integer C, bool Checked) {
  for (Integer r = 1; r <= FNrOfRows; ++r) Strings->SetString(C, r, detail::WithMark(Strings->GetString(C, r), Checked));
}

bool TRLData::GetElemChecked(Integer ACol, Integer ARow) const {
  return InTable(ACol, ARow) && IsCheckColumn(ACol) && detail::IsMarkedChecked(Strings->GetString(ACol, ARow));
}

void TRLData::SetElemChecked(Integer ACol, Integer ARow, bool Value) {
  if (!InTable(ACol, ARow) || !IsCheckColumn(ACol)) return;
  if (GetColCheckMode(ACol) == cmRadio) MarkColumn(ACol, false);
  Strings->SetString(ACol, ARow, detail::WithMark(Strings->GetString(ACol, ARow), Value));
}

void TRLData::SetAllCheckmarksOfCol(Integer Column, bool Checked) {
  if (GetColCheckMode(Column) == cmBox) MarkColumn(Column, Checked);
}

void TRLData::InvertAllCheckmarksOfCol(Integer Column) {
  if (GetColCheckMode(Column) != cmBox) return;
  for (Integer r = 1; r <= FNrOfRows; ++r) {
    const std::string stored = Strings->GetString(Column, r);
    Strings->SetString(Column, r, detail::WithMark(stored, stored.empty() || stored.front() != 'X'));
  }
}

Integer TRLData::CountCheckedElemsInCol(Integer Column) const {
  if (!IsCheckColumn(Column)) return 0;
  Integer n = 0;
  for (Integer r = 1; r <= FNrOfRows; ++r) n += GetElemChecked(Column, r) ? 1 : 0;
  return n;
}

Integer TRLData::CountCheckedElemsInRow(Integer Row) const {
  Integer n = 0;
  for (Integer c = 1; c <= FNrOfCols; ++c) n += GetElemChecked(c, Row) ? 1 : 0;
  return n;
}

Integer TRLData::FirstCheckedElemInCol(Integer ColNr) const {
  if (!IsCheckColumn(ColNr)) return 0;
  for (Integer r = 1; r <= FNrOfRows; ++r)
    if (GetElemChecked(ColNr, r)) return r;
  return 0;
}

Integer TRLData::FirstCheckedElemInRow(Integer RowNr) const {
  for (Integer c = 1; c <= FNrOfCols; ++c)
    if (GetElemChecked(c, RowNr)) return c;
  return 0;
}
