#pragma once
// TStringArray: a table of short strings (at most 255 bytes each) with columns 0..NrOfColumns (column 0 usually
// holds row headers) and rows 1..NrOfRows, at least 1 x 1. The texts are packed into pools of 32768 bytes instead
// of one allocation per cell; rows are shown through a sort index (logical row r is physical row SortOrder(r)), so
// sorting moves no text. Every row (physical, so it moves with its row) and every column 1..NrOfColumns carries an
// attribute byte. All public operations take logical rows. Reads outside the table give "" or 0; writes outside it
// are ignored.
//
// A cell's handle is 0 until the cell is written, else (pool number shl 16) or offset, both 1-based; the text at
// that place is a length byte followed by the bytes. A text written over with one that is not longer reuses the
// place; a longer one takes a new place and leaves the old as garbage until GarbageCollection or Clear.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/textfile.h"
#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/krdbase/records.h"

// The key hook of Sort: OutString starts as InString, the cell text, and may be replaced by the key to compare.
using TBeforeSortExchgEvent = std::function<void(TObject* Sender, const std::string& InString, std::string& OutString)>;

class TStringArray : public TComponent {
public:
  // 1 column (plus column 0), 1 row, 10 rows allocated, one empty pool. Raises EKRDDStructError "Class
  // TStringArray: failed to initialize (out of memory)" when that cannot be allocated.
  explicit TStringArray(TComponent* AOwner);

  // Rows are allocated in steps of this many (a step below 1 counts as 1).
  Integer AllocRowsBy() const noexcept { return FAllocRowsBy; }
  void SetAllocRowsBy(Integer Value) { FAllocRowsBy = Value; }
  Integer NrOfColumns() const noexcept { return FNCol; }
  void SetNrOfColumns(Integer Value) { Resize(Value, FNRow); }
  Integer NrOfRows() const noexcept { return FNRow; }
  void SetNrOfRows(Integer Value) { Resize(FNCol, Value); }
  Integer NumBuffers() const noexcept { return FNumPoolAddr; }

  std::string GetString(Integer c, Integer r) const;
  // Stores the first 255 bytes of s (cut before a UTF-8 sequence that would be split) and fires OnChange. Raises
  // EKRDDStructError "Class TStringArray: string space exhausted" when 65535 pools are full.
  void SetString(Integer c, Integer r, std::string_view s);
  std::string Elem(Integer c, Integer r) const { return GetString(c, r); }
  void SetElem(Integer c, Integer r, std::string_view s) { SetString(c, r, s); }

  // The cell as a number: blanks trimmed, "," read as ".", "" as 0; raises EKRDDStructError "Class TStringArray:
  // invalid numeric string: [c,r]: <text>" for anything else.
  double GetAsNumber(Integer c, Integer r) const;
  double AsNumber(Integer c, Integer r) const { return GetAsNumber(c, r); }
  // GetAsNumber saturated to -2147483647..2147483647 and rounded, halves to even.
  Integer GetAsInteger(Integer c, Integer r) const;
  Integer AsInteger(Integer c, Integer r) const { return GetAsInteger(c, r); }

  Byte GetRowAttrib(Integer r) const;
  void SetRowAttrib(Integer r, Byte b);
  Byte RowAttrib(Integer r) const { return GetRowAttrib(r); }
  // Columns 1..NrOfColumns only.
  Byte GetColAttrib(Integer c) const;
  void SetColAttrib(Integer c, Byte b);
  Byte ColAttrib(Integer c) const { return GetColAttrib(c); }
  // The physical row shown as logical row ix, -1 outside 1..NrOfRows.
  Integer GetSortOrder(Integer ix) const;
  Integer SortOrder(Integer ix) const { return GetSortOrder(ix); }
  // Sets an entry of the sort index when ix and position both lie in 1..NrOfRows; no event. Keeping the index a
  // permutation is the caller's business.
  void SetSortOrder(Integer ix, Integer position);

  // True without anything else for the current size; false, nothing changed, for a count below 1 or when the
  // memory cannot be had, which includes a table beyond 2^28 cells (the old size is kept). Otherwise cells and attributes of the overlap stay, new ones are
  // empty, the sort order is dropped, OnChange fires (also after a failed allocation) and the result is true.
  bool Resize(Integer Nc, Integer Nr);
  // NrOfRows + 1; the new row count.
  Integer AddRow();
  // Empties every cell, attribute and the sort order and drops all pools but the first; the size stays; no event.
  void Clear();
  // Writes s into every cell (each write fires OnChange); an empty s calls Clear.
  void Fill(std::string_view s);
  // Whether every cell of the column (rows 1..NrOfRows), or of the row (columns 1..NrOfColumns), is blanks only.
  bool ColumnEmpty(Integer ACol) const;
  bool RowEmpty(Integer ARow) const;
  // Copies the texts (not the attribute) of row Source to row Target; nothing when either is outside.
  void CopyRow(Integer Source, Integer Target);
  // Inserts an empty row as logical row r (1..NrOfRows); the other rows keep their order.
  void InsertRow(Integer r);
  // Removes logical row r; the other rows keep their order. The only row of a table is emptied instead.
  void RemoveRow(Integer r);

  // The first cell, row by row and within a row column by column, that contains FindStr (FindCell; an empty
  // FindStr never matches) or equals it (FindCellExact); without MatchCase the ASCII letters are folded. ColLow or
  // ColHigh -1 means all columns, RowLow and RowHigh both -1 all rows; bounds are clamped and ordered. Col and Row
  // are set only on a match.
  bool FindCell(std::string_view FindStr, bool MatchCase, Integer ColLow, Integer ColHigh, Integer RowLow,
                Integer RowHigh, Integer& Col, Integer& Row) const;
  bool FindCellExact(std::string_view FindStr, bool MatchCase, Integer ColLow, Integer ColHigh, Integer RowLow,
                     Integer RowHigh, Integer& Col, Integer& Row) const;
  // Bisection for FindStr in column ColIx sorted by byte values (ascending or not); on a match Row is the first
  // of the run of equal entries (also above RowLow). Row is set in any case, to where the search ended.
  bool FindCellInSortedColumn(std::string_view FindStr, bool MatchCase, Integer ColIx, Integer RowLow,
                              Integer RowHigh, bool ColIsAscending, Integer& Row) const;

  // Comb sort of the sort index by the texts of column Col (then ColSec when ColSec >= 1 and the first keys are
  // equal), passed through OnBeforeSortExchange and compared with ASCII letters lower-cased. OnPercentDone sees 0,
  // the progress after each pass, and 100; OnChange fires after sorting two or more rows.
  void Sort(Integer Col, Integer ColSec, bool Ascending);
  // The sort index becomes the identity; OnChange.
  void UnSort();
  // Reorders the physical rows as the sort index shows them, then makes the index the identity; no event.
  void CommitSorting();
  // Compacts every pool, reclaiming the places of texts written over or dropped; no event.
  void GarbageCollection();
  void Changed();

  // The XML file: the suite's pattern with root "strarray", version "1.0", then <numcols>, <numrows> and one
  // <cell ix="c" iy="r">text</cell> per non-empty cell in logical row order; texts are not escaped, and a cell's
  // text is read up to its </cell>, so only a text holding "</cell>" itself comes back cut there. The platform's
  // EInOutError passes to the caller (the table then stays as it was); SaveAsXMLFile writes through a temporary
  // file renamed over FName.
  void WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const;
  void SaveAsXMLFile(std::string_view FName, std::string_view DataID) const;
  // Reads the table from the root line (whose id must equal DataID without case unless DataID is "") to
  // </strarray>: the counts resize the table, the cells are written over what is there, and the sort order is
  // dropped; OnChange fires once. A file that ends before </strarray>, or whose counts exceed 2^26 cells (beyond
  // 2^20 cells: or the file's size in bytes), stops the reading there: the table keeps what was read before, and the result is false. Without that root line the
  // table stays as it was, no event fires, and the result is false. LoadFromXMLFile raises EInOutError when the
  // file cannot be opened.
  bool ReadFromOpenXMLFile(TextFile& F, std::string_view DataID);
  bool LoadFromXMLFile(std::string_view FName, std::string_view DataID);

  TNotifyEvent OnChange;
  TBeforeSortExchgEvent OnBeforeSortExchange;
  TOnPercentDoneEvent OnPercentDone;

private:
  using TStringPool = std::vector<Byte>;  // 32768 bytes; offset o is byte o - 1

  bool InRange(Integer c, Integer r) const noexcept { return c >= 0 && c <= FNCol && r >= 1 && r <= FNRow; }
  Cardinal& Handle(Integer c, Integer PhysRow) {
    return FPoiArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(PhysRow - 1)];
  }
  Cardinal Handle(Integer c, Integer PhysRow) const {
    return FPoiArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(PhysRow - 1)];
  }
  Integer& SortIx(Integer r) { return FSortIx[static_cast<std::size_t>(r - 1)]; }
  Integer SortIx(Integer r) const { return FSortIx[static_cast<std::size_t>(r - 1)]; }
  Byte& PhysRowAttrib(Integer PhysRow) { return FRowAttrib[static_cast<std::size_t>(PhysRow - 1)]; }

  std::string TextAt(Cardinal h) const;
  std::string PhysText(Integer c, Integer PhysRow) const { return TextAt(Handle(c, PhysRow)); }
  // Text of a logical row, lower-cased unless MatchCase.
  std::string CellForSearch(Integer c, Integer r, bool MatchCase) const;
  void SetIdentityOrder();
  // New arrays for Nc columns and Alloc rows holding the old cells of the first KeepRows physical rows (and of the
  // columns both have), everything else empty; false when memory fails.
  bool Reallocate(Integer Nc, Integer Alloc, Integer KeepRows);
  Int64 AllocationFor(Integer Nr) const;
  // Grows the row count by one, keeping the sort index; false when memory fails.
  bool GrowOneRow();
  void MovePhysRow(Integer From, Integer To);
  void ClearPhysRow(Integer PhysRow);
  std::string SortKey(Integer Col, Integer r);
  int CompareRows(Integer Col, Integer ColSec, Integer a, Integer b);
  bool FindFirstCell(std::string_view FindStr, bool MatchCase, Integer ColLow, Integer ColHigh, Integer RowLow,
                     Integer RowHigh, bool Exact, Integer& Col, Integer& Row) const;
  void SwapState(TStringArray& Other) noexcept;
  void CopyStateFrom(const TStringArray& Other);

  Integer FNCol = 1;
  Integer FNRow = 1;
  Integer FAllocRowsBy = 10;
  Integer FRAllocated = 0;
  Integer FNumPoolAddr = 0;
  std::vector<Integer> FFirstFree;             // per pool
  std::vector<std::vector<Cardinal>> FPoiArray;  // [column][physical row - 1]
  std::vector<Integer> FSortIx;                // [logical row - 1] = physical row
  std::vector<TStringPool> FStgPool;
  std::vector<Byte> FRowAttrib;  // [physical row - 1]
  std::vector<Byte> FColAttrib;  // [column - 1]
};
