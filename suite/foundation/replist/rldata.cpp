#include "suite/foundation/replist/rldata.h"

#include <algorithm>
#include <limits>
#include <new>

#include "platform/runtime/strings.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/replist/marks.h"
#include "suite/foundation/stringl/trimpad.h"

namespace {

constexpr std::size_t NameLength = 50;
constexpr std::size_t FormatLength = 80;
constexpr std::string_view OutOfMemory = "not enough memory on heap";

std::string DefaultColumnName(Integer n) { return "C-" + IntToStr(n); }

}  // namespace

TRLData::TRLData(TComponent* AOwner) : TComponent(AOwner) {
  Strings = std::make_unique<TStringArray>(nullptr);
  Strings->SetAllocRowsBy(10);
  Strings->Resize(1, 1);
  Strings->Clear();
  try {
    FColName.assign(1, DefaultColumnName(1));
    FColumnFormat.assign(1, std::string());
    FColButMode.assign(1, cmNone);
  } catch (const std::bad_alloc&) {
    detail::RaiseComponentError<EKRDRLDataError>(this, "failed to initialize (out of memory)");
  }
  ConnectCellTable();
}

TRLData::~TRLData() = default;

void TRLData::ConnectCellTable() {
  Strings->OnBeforeSortExchange = [this](TObject*, const std::string& InString, std::string& OutString) {
    if (OnBeforeSortExchange) OnBeforeSortExchange(this, InString, OutString);
  };
}

std::unique_ptr<TStringArray> TRLData::NewCellTable(Integer AllocRowsBy) const {
  auto table = std::make_unique<TStringArray>(nullptr);
  table->SetAllocRowsBy(AllocRowsBy);
  if (!table->Resize(FNrOfCols, std::max(1, FNrOfRows))) return nullptr;
  return table;
}

void TRLData::SetFeedback(Int64 Rows) {
  const Int64 cells = (static_cast<Int64>(FNrOfCols) + 1) * Rows;
  FFeedbkNumCells = static_cast<Integer>(std::clamp<Int64>(cells, 1, std::numeric_limits<Integer>::max()));
  FFeedbkStep = FFeedbkNumCells / 100 + 1;
}

void TRLData::FirePercentDone(Integer Percent) const {
  if (OnPercentDone) OnPercentDone(const_cast<TRLData*>(this), Percent);
}

void TRLData::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TRLData*>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this) return;
  TRLData copy(nullptr);
  try {
    copy.FNrOfCols = src->FNrOfCols;
    copy.FNrOfRows = src->FNrOfRows;
    copy.FColName = src->FColName;
    copy.FColumnFormat = src->FColumnFormat;
    copy.FColButMode = src->FColButMode;
  } catch (const std::bad_alloc&) {
    detail::RaiseComponentError<EKRDRLDataError>(this, OutOfMemory);
  }
  copy.FSortColumn = src->FSortColumn;
  copy.FSortColumnSec = src->FSortColumnSec;
  copy.FSortOrder = src->FSortOrder;
  copy.FSortToggle = src->FSortToggle;
  copy.Comment = src->Comment;
  copy.FCommonHeader = src->FCommonHeader;
  copy.DataID = src->DataID;
  copy.SetFeedback(std::max(1, copy.FNrOfRows));
  std::unique_ptr<TStringArray> table = copy.NewCellTable(src->Strings->AllocRowsBy());
  if (!table) detail::RaiseComponentError<EKRDRLDataError>(this, OutOfMemory);
  const TStringArray& from = *src->Strings;
  for (Integer c = 1; c <= copy.FNrOfCols; ++c) table->SetColAttrib(c, from.GetColAttrib(c));
  // The new table starts in the identity order, so logical and physical rows agree: each source row goes to the
  // physical row it occupies in the source, and the sort index then shows them in the source's order.
  for (Integer r = 1; r <= copy.FNrOfRows; ++r) {
    const Integer physical = from.GetSortOrder(r);
    for (Integer c = 0; c <= copy.FNrOfCols; ++c) table->SetString(c, physical, from.GetString(c, r));
    table->SetRowAttrib(physical, from.GetRowAttrib(r));
  }
  for (Integer r = 1; r <= copy.FNrOfRows; ++r) table->SetSortOrder(r, from.GetSortOrder(r));
  copy.Strings = std::move(table);
  TakeOver(copy);
  OnBeforeSortExchange = src->OnBeforeSortExchange;
}

void TRLData::AssignTo(TPersistent* Dest) {
  if (auto* d = dynamic_cast<TRLData*>(Dest)) {
    d->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

void TRLData::TakeOver(TRLData& Source) {
  FColName.swap(Source.FColName);
  FColumnFormat.swap(Source.FColumnFormat);
  FColButMode.swap(Source.FColButMode);
  FCommonHeader.swap(Source.FCommonHeader);
  Comment.swap(Source.Comment);
  DataID.swap(Source.DataID);
  FNrOfCols = Source.FNrOfCols;
  FNrOfRows = Source.FNrOfRows;
  FSortColumn = Source.FSortColumn;
  FSortColumnSec = Source.FSortColumnSec;
  FSortOrder = Source.FSortOrder;
  FSortToggle = Source.FSortToggle;
  FFeedbkNumCells = Source.FFeedbkNumCells;
  FFeedbkStep = Source.FFeedbkStep;
  Strings.swap(Source.Strings);
  ConnectCellTable();
  Source.ConnectCellTable();
}

void TRLData::SetNrOfColumns(Integer Value) {
  const Integer n = std::max(1, Value);
  std::vector<TNameStrType> names;
  std::vector<TColFmtString> formats;
  std::vector<TCheckMode> modes;
  try {
    names = FColName;
    formats = FColumnFormat;
    modes = FColButMode;
    names.resize(static_cast<std::size_t>(n));
    formats.resize(static_cast<std::size_t>(n));
    modes.resize(static_cast<std::size_t>(n), cmNone);
    for (Integer c = FNrOfCols + 1; c <= n; ++c) names[static_cast<std::size_t>(c - 1)] = DefaultColumnName(c);
  } catch (const std::bad_alloc&) {
    detail::RaiseComponentError<EKRDRLDataError>(this, OutOfMemory);
  }
  if (!Strings->Resize(n, std::max(1, FNrOfRows))) detail::RaiseComponentError<EKRDRLDataError>(this, OutOfMemory);
  FNrOfCols = n;
  FColName.swap(names);
  FColumnFormat.swap(formats);
  FColButMode.swap(modes);
  SetFeedback(std::max(1, FNrOfRows));
}

void TRLData::SetNrOfRows(Integer Value) {
  const Integer n = std::max(0, Value);
  if (!Strings->Resize(FNrOfCols, std::max(1, n))) detail::RaiseComponentError<EKRDRLDataError>(this, OutOfMemory);
  FNrOfRows = n;
  // The cell table keeps one row for a table without rows; it is emptied so that it comes back empty when rows
  // are added again.
  if (n == 0) EmptyFirstRow();
  SetFeedback(n);
}

void TRLData::EmptyFirstRow() {
  for (Integer c = 0; c <= FNrOfCols; ++c) Strings->SetString(c, 1, {});
  Strings->SetRowAttrib(1, 0);
}

void TRLData::SetCommonHeader(std::string_view Value) {
  if (Value != FCommonHeader) FCommonHeader = Value;
}

bool TRLData::IsCheckColumn(Integer ACol) const { return GetColCheckMode(ACol) != cmNone; }

std::string TRLData::GetElem(Integer ACol, Integer ARow) const {
  if (!InTable(ACol, ARow)) return {};
  std::string stored = Strings->GetString(ACol, ARow);
  return IsCheckColumn(ACol) ? detail::WithoutMark(stored) : stored;
}

void TRLData::SetElem(Integer ACol, Integer ARow, std::string_view Value) {
  if (!InTable(ACol, ARow)) return;
  if (!IsCheckColumn(ACol)) {
    Strings->SetString(ACol, ARow, Value);
    return;
  }
  const std::string stored = Strings->GetString(ACol, ARow);
  std::string text = stored.empty() ? std::string(" ") : stored.substr(0, detail::MarkLength(stored));
  text += Value;
  Strings->SetString(ACol, ARow, text);
}

double TRLData::GetAsNumber(Integer ACol, Integer ARow) const { return Strings->GetAsNumber(ACol, ARow); }

std::string TRLData::GetColName(Integer ColNr) const {
  if (ColNr < 1 || ColNr > FNrOfCols) return {};
  return FColName[static_cast<std::size_t>(ColNr - 1)];
}

void TRLData::SetColName(Integer ColNr, std::string_view HLine) {
  if (ColNr < 1 || ColNr > FNrOfCols) return;
  FColName[static_cast<std::size_t>(ColNr - 1)] = detail::ShortString(HLine, NameLength);
}

std::string TRLData::GetColumnFormat(Integer ColNr) const {
  if (ColNr < 1 || ColNr > FNrOfCols) return {};
  return FColumnFormat[static_cast<std::size_t>(ColNr - 1)];
}

void TRLData::SetColumnFormat(Integer ColNr, std::string_view DefValue) {
  if (ColNr < 1 || ColNr > FNrOfCols) return;
  FColumnFormat[static_cast<std::size_t>(ColNr - 1)] = detail::ShortString(DefValue, FormatLength);
}

Integer TRLData::ColumnIndex(std::string_view Head, bool PartialMatch) const {
  const std::string head = LowerCase(Head);
  for (Integer c = FNrOfCols; c >= 1; --c) {
    const std::string name = LowerCase(FColName[static_cast<std::size_t>(c - 1)]);
    if (PartialMatch ? !head.empty() && name.find(head) != std::string::npos : name == head) return c;
  }
  return -1;
}

void TRLData::RemoveRow(Integer r) {
  if (r < 1 || r > FNrOfRows) return;
  Strings->CommitSorting();
  if (FNrOfRows > 1) {
    Strings->RemoveRow(r);
    --FNrOfRows;
  } else {
    EmptyFirstRow();
    FNrOfRows = 0;
  }
}

void TRLData::RemoveEmptyRows() {
  for (Integer r = FNrOfRows; r >= 1; --r) {
    bool empty = true;
    for (Integer c = 0; c <= FNrOfCols && empty; ++c) empty = GetElem(c, r).empty();
    if (empty) RemoveRow(r);
  }
}

void TRLData::CopyRow(Integer Source, Integer Target) {
  if (Source < 1 || Source > FNrOfRows || Target < 1 || Target > FNrOfRows) return;
  Strings->CopyRow(Source, Target);
  Strings->SetRowAttrib(Target, Strings->GetRowAttrib(Source));
}

void TRLData::Sort(Integer Col, Integer ColSec, bool Ascending) {
  FSortColumn = Col;
  FSortColumnSec = ColSec;
  FSortOrder = Ascending;
  Strings->Sort(Col, ColSec, Ascending);
}

void TRLData::UnSort() {
  FSortColumn = -1;
  FSortColumnSec = -1;
  Strings->UnSort();
}

void TRLData::Fill(std::string_view s) {
  for (Integer c = 1; c <= FNrOfCols; ++c) {
    const bool check = IsCheckColumn(c);
    for (Integer r = 1; r <= FNrOfRows; ++r) {
      if (!check) {
        Strings->SetString(c, r, s);
        continue;
      }
      const std::string stored = Strings->GetString(c, r);
      std::string text(1, stored.empty() || stored.front() == ' ' ? ' ' : 'X');
      text += s;
      Strings->SetString(c, r, text);
    }
  }
}

void TRLData::Clear() {
  Strings->Clear();
  for (Integer c = 1; c <= FNrOfCols; ++c) {
    FColName[static_cast<std::size_t>(c - 1)] = DefaultColumnName(c);
    FColumnFormat[static_cast<std::size_t>(c - 1)].clear();
    FColButMode[static_cast<std::size_t>(c - 1)] = cmNone;
  }
}
