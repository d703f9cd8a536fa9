#pragma once
// TRLData: the report-list table. Numbered data columns 1..NrOfColumns with a name, a format (from which default
// cell values are derived) and a check mode each, plus column 0 for the row headers; rows 1..NrOfRows, possibly
// none. The cells live in the string table Strings (owned, at least 1 x 1 even for a table without rows) and are
// short strings of at most 255 bytes; longer texts are cut when stored.
//
// In a column with check mode cmBox or cmRadio each stored text starts with a marker: "X" checked, a blank
// unchecked (any first character but a blank counts as checked; an empty stored text is unchecked). Elem reads and
// writes the text behind the marker. Column 0 never has a check mode.
//
// Column and row numbers outside the table are no errors: reads give "", False, cmNone, 0 or -1, writes and the
// check-mark operations do nothing. The XML file and the HTML table are in rldata_xml.cpp and rldata_html.cpp.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/streams.h"
#include "platform/io/textfile.h"
#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/dstruct/stringarray.h"
#include "suite/foundation/krdbase/records.h"

enum TCheckMode : std::uint8_t { cmNone, cmBox, cmRadio };

// A column name of at most 50 bytes and a column format of at most 80 (both cut before a split UTF-8 sequence).
using TNameStrType = std::string;
using TColFmtString = std::string;

// Fired by ExportHTMLTable for every cell before it is written (Row 0 for the header cells); Text may be changed
// and is then written as it is, without encoding.
using TBeforeHTMLExportEvent = std::function<void(TObject* Sender, std::string& Text, Integer Col, Integer Row)>;

class TRLData : public TComponent {
public:
  // One column named "C-1", no rows, common header "KRD Report Listview", unsorted, ascending.
  explicit TRLData(TComponent* AOwner);
  ~TRLData() override;

  // From a TRLData: sizes, cells with their row order, column settings, comment, common header, data identifier,
  // sort record and the OnBeforeSortExchange handler (not OnBeforeHTMLExport nor OnPercentDone). The copy is built
  // completely before it replaces this table's state, so a failure (EKRDRLDataError "not enough memory on heap")
  // leaves the table as it was. Assigning a table to itself changes nothing. Other sources: the standard
  // assignment error.
  void Assign(TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) override;

  // At least 1. Existing columns keep name, format and mode; new column n is named "C-" + n. Raises
  // EKRDRLDataError "not enough memory on heap" (table unchanged) when the storage cannot be had.
  Integer NrOfColumns() const noexcept { return FNrOfCols; }
  void SetNrOfColumns(Integer Value);
  // At least 0. Rows added are empty; rows taken away are gone, also when every row is taken away. Raises
  // EKRDRLDataError "not enough memory on heap" (table unchanged) when the storage cannot be had.
  Integer NrOfRows() const noexcept { return FNrOfRows; }
  void SetNrOfRows(Integer Value);
  const std::string& CommonHeader() const noexcept { return FCommonHeader; }
  void SetCommonHeader(std::string_view Value);
  Integer LastSortColumn() const noexcept { return FSortColumn; }
  bool LastSortOrder() const noexcept { return FSortOrder; }

  // Columns 0..NrOfColumns, rows 1..NrOfRows; in a check column without the marker.
  std::string GetElem(Integer ACol, Integer ARow) const;
  void SetElem(Integer ACol, Integer ARow, std::string_view Value);
  std::string Elem(Integer ACol, Integer ARow) const { return GetElem(ACol, ARow); }
  // Checking a cell of a radio column unchecks the others; unchecking one unchecks the whole column.
  bool GetElemChecked(Integer ACol, Integer ARow) const;
  void SetElemChecked(Integer ACol, Integer ARow, bool Value);
  bool ElemChecked(Integer ACol, Integer ARow) const { return GetElemChecked(ACol, ARow); }
  std::string GetColName(Integer ColNr) const;
  void SetColName(Integer ColNr, std::string_view HLine);
  std::string Header(Integer ColNr) const { return GetColName(ColNr); }
  void SetHeader(Integer ColNr, std::string_view HLine) { SetColName(ColNr, HLine); }
  std::string GetColumnFormat(Integer ColNr) const;
  void SetColumnFormat(Integer ColNr, std::string_view DefValue);
  std::string ColumnFormat(Integer ColNr) const { return GetColumnFormat(ColNr); }
  // Changing the mode rewrites the column's stored texts (a marker put in front or taken away) without an
  // OnChange of Strings: plain to check column puts a blank before every non-empty text (a 255-byte text loses its
  // last byte), a check column to plain drops the first character, box to radio unchecks every row.
  TCheckMode GetColCheckMode(Integer ColNr) const;
  void SetColCheckMode(Integer ColNr, TCheckMode Value);
  TCheckMode ColumnCheckMode(Integer ColNr) const { return GetColCheckMode(ColNr); }
  void SetColumnCheckMode(Integer ColNr, TCheckMode Value) { SetColCheckMode(ColNr, Value); }
  // True exactly for cmBox; writing True sets cmBox, False cmNone.
  bool GetCheckedCol(Integer ColNr) const { return GetColCheckMode(ColNr) == cmBox; }
  void SetCheckedCol(Integer ColNr, bool Value) { SetColCheckMode(ColNr, Value ? cmBox : cmNone); }
  bool IsCheckedColumn(Integer ColNr) const { return GetCheckedCol(ColNr); }
  void SetIsCheckedColumn(Integer ColNr, bool Value) { SetCheckedCol(ColNr, Value); }
  // The stored text (marker included) as a number; raises the cell table's error for a text that is none.
  double GetAsNumber(Integer ACol, Integer ARow) const;
  double AsNumber(Integer ACol, Integer ARow) const { return GetAsNumber(ACol, ARow); }
  // The default value of a cell from its column's format "[k]rest": [c] and [l] the first "|"-separated
  // alternative, [d] the rest, [e]/[f] "rix<n>" the row number with n decimals, [h] "rix<n>" the row as n hex
  // digits, [i] "rix<n>" the row as n zero-padded digits, [s] "$pwd$<n>" a fresh pronounceable password proposal of
  // n characters drawn from the system's secure random source; "" for anything else.
  std::string GetCellDefaultValue(Integer ACol, Integer ARow) const;
  std::string DefaultValue(Integer ACol, Integer ARow) const { return GetCellDefaultValue(ACol, ARow); }

  // The highest-numbered column whose name (ASCII letters folded) equals Head, or contains it with PartialMatch
  // (an empty Head matching nothing); -1 when none does.
  Integer ColumnIndex(std::string_view Head, bool PartialMatch) const;
  // Box columns only.
  void SetAllCheckmarksOfCol(Integer Column, bool Checked);
  void InvertAllCheckmarksOfCol(Integer Column);
  // Box and radio columns.
  Integer CountCheckedElemsInCol(Integer Column) const;
  Integer CountCheckedElemsInRow(Integer Row) const;
  Integer FirstCheckedElemInCol(Integer ColNr) const;
  Integer FirstCheckedElemInRow(Integer RowNr) const;

  // Makes the present row order permanent, then removes row r (the only row is emptied instead).
  void RemoveRow(Integer r);
  // Removes every row whose cells read empty through Elem (markers alone do not count).
  void RemoveEmptyRows();
  // The stored texts of columns 0..NrOfColumns and the row attribute of Source onto Target.
  void CopyRow(Integer Source, Integer Target);
  // Sorts the rows by the stored texts of Col (then ColSec) and records the sort.
  void Sort(Integer Col, Integer ColSec, bool Ascending);
  void UnSort();
  // s into every data cell (column 0 untouched), keeping the marks of check columns.
  void Fill(std::string_view s);
  // Empties the cells and resets every column to the name "C-" + n, no format, cmNone; sizes, comment, common
  // header, data identifier and sort record stay.
  void Clear();

  // Replaces the clipboard's text with the block LeftCol..RightCol x TopRow..BottomRow (cells outside the table
  // empty), lines ended by LF. With UseTabs the texts of a line are separated by TAB; otherwise each is padded with
  // blanks to its column's widest stored text (or name) + 1. AddHeader puts the column names and an empty line
  // first. Rows show the texts behind the markers; the widths count the markers.
  void CopyToClipBoard(Integer LeftCol, Integer TopRow, Integer RightCol, Integer BottomRow, bool AddHeader,
                       bool UseTabs) const;
  // The same with Separator between the texts of a line, without padding.
  void CopyToClipBoard(Integer LeftCol, Integer TopRow, Integer RightCol, Integer BottomRow, bool AddHeader,
                       std::string_view Separator) const;

  // Writes the lines of the text file FName into column Column from row FirstRow on, adding rows as needed (cut to
  // 255 bytes, markers of a check column included in the text); the number of lines read. 0 without effect for a
  // column outside the table or FirstRow below 1. Raises EKRDRLDataError 'Component "<Name>": file "<FName>" not
  // found' when the file cannot be opened; read errors pass as EInOutError. Whatever happens, no row beyond the
  // last one written is left added.
  Integer LoadLinesFromFile(Integer Column, Integer FirstRow, std::string_view FName);

  // The XML file of the table: the suite's pattern with root "replist" (version 1050) and one element per line.
  // Comment, common header, column names and cell texts are written with their character references (see
  // KRD_htmlsupport; "&" as "&amp;"), data identifier and formats as they are. DataID "" writes the table's own.
  // Errors of the stream or file pass to the caller; SaveAsXMLFile writes through a temporary file renamed over
  // FName.
  void WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const;
  void WriteToXMLStream(TStream& OutStream, bool CreateHeader, std::string_view DataID) const;
  void SaveAsXMLFile(std::string_view FName, std::string_view DataID) const;
  // Read from the first root line whose id equals DataID without case (any id for ""), up to "</replist>". The
  // table is read into a copy that replaces it only when the whole file was read: otherwise the result is False and
  // the table is as it was, as it is for counts beyond 2^26 cells. After a load DataID holds the id lower-cased and
  // the columns are plain except the box columns of the file. ReadFromXMLString raises EKRDRLDataError
  // "invalid XML tag: <50 characters from 10 before where the reading stopped>" at a tag it does not know and at
  // the end of the text before "</replist>"; the stream and file forms give False then, and let read errors pass.
  // LoadFromXMLFile never raises: every failure gives False.
  bool ReadFromXMLString(std::string_view InString, std::string_view DataID);
  bool ReadFromXMLStream(TStream& InStream, std::string_view DataID);
  bool ReadFromOpenXMLFile(TextFile& F, std::string_view DataID);
  bool LoadFromXMLFile(std::string_view FName, std::string_view DataID);

  // Writes an HTML table of rows LoR..HiR and of the columns LoC..HiC, or those of ColumnSelection in its order
  // when it is not empty; IncludeHeader adds a row of the column names. Texts are written with their character
  // references and without markers, an empty one as "&nbsp;"; OnBeforeHTMLExport may change each. An existing file
  // gets the table appended. The file is written through a temporary file renamed over FName; errors pass to the
  // caller as EInOutError.
  void ExportHTMLTable(std::string_view FName, Integer LoC, Integer LoR, Integer HiC, Integer HiR,
                       std::span<const Integer> ColumnSelection, Integer Border, Integer CellSpacing,
                       Integer Cellpadding, bool IncludeHeader, std::string_view HeadClass, std::string_view CellClass,
                       std::string_view TableClass) const;

  std::string Comment;
  std::string DataID;
  // The cell table: columns 0..NrOfColumns, at least one row. Replaced by Assign and by a successful read.
  std::unique_ptr<TStringArray> Strings;

  TBeforeSortExchgEvent OnBeforeSortExchange;
  TBeforeHTMLExportEvent OnBeforeHTMLExport;
  TOnPercentDoneEvent OnPercentDone;

private:
  bool IsCheckColumn(Integer ACol) const;
  bool InTable(Integer ACol, Integer ARow) const noexcept {
    return ACol >= 0 && ACol <= FNrOfCols && ARow >= 1 && ARow <= FNrOfRows;
  }
  // Every row of column C marked checked or unchecked.
  void MarkColumn(Integer C, bool Checked);
  // Empties the cells and the attribute of the cell table's first row (the one it keeps for a table without rows).
  void EmptyFirstRow();
  // The feedback counts for the present sizes; Rows is the row count they are taken over.
  void SetFeedback(Int64 Rows);
  void FirePercentDone(Integer Percent) const;
  void ConnectCellTable();
  // An empty cell table of the present column count and max(1, NrOfRows) rows; null when memory fails.
  std::unique_ptr<TStringArray> NewCellTable(Integer AllocRowsBy) const;
  // Takes over the whole state of Source except the events and the cell table's event handlers.
  void TakeOver(TRLData& Source);
  // Prepares Work for a read: this table's sizes and column settings, every column plain, no cells, unsorted.
  void PrepareReadCopy(TRLData& Work) const;
  // The lines of the XML file, handed to Line one by one without line ends, with the progress reports.
  void WriteXmlLines(bool CreateHeader, std::string_view DataID,
                     const std::function<void(std::string_view)>& Line) const;
  // Applies one element read from the XML file to this table: 0 go on, 1 end tag, -1 unknown tag, -2 counts
  // beyond what a file may ask for.
  Integer ApplyXmlElement(Integer Tag, const std::string& Attributes, const std::string& Content);
  // Reads the elements that Next delivers into a copy and takes it over when the end tag came: the last answer of
  // ApplyXmlElement.
  template <class NextTag>
  Integer ReadXmlElements(const std::string& Id, NextTag&& Next);

  std::vector<TNameStrType> FColName;
  std::vector<TColFmtString> FColumnFormat;
  std::string FCommonHeader = "KRD Report Listview";
  std::vector<TCheckMode> FColButMode;
  Integer FNrOfCols = 1;
  Integer FNrOfRows = 0;
  Integer FSortColumn = -1;
  Integer FSortColumnSec = -1;
  bool FSortOrder = true;
  bool FSortToggle = true;
  Integer FFeedbkNumCells = 1;
  Integer FFeedbkStep = 1;
};
