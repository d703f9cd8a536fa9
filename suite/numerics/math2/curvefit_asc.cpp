// The two-column ASCII data table of TCurveFit: a header of four lines (name, column count, row count, flags),
// the column names, then one row of x and y per pair.

#include <algorithm>

#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/filesys/asciiheader.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/stringl/numformat.h"
#include "suite/foundation/stringl/search.h"
#include "suite/numerics/file_cells.h"
#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

// The most rows a table may announce: the cell cap of the matrix files, so that a corrupt count cannot demand
// memory beyond any real table.
constexpr Integer MaxTableRows = 1 << 27;

// The fewest bytes a row of the table takes: two one-digit numbers, each with a blank or line end after it.
constexpr Int64 MinRowBytes = 4;

// The message of the input/output error Error on FileName.
std::string InOutErrorMessage(const std::string& FileName, int Error) {
  try {
    detail::RaiseInOutError(FileName, Error);
  } catch (const EInOutError& e) {
    return e.Message();
  }
}

// The next number of the table; False when its token is no number. At the end of the file it reads as 0.
bool ReadTableNumber(TextFile& F, double& Value) {
  try {
    Read(F, Value);
  } catch (const EInOutError& e) {
    if (e.ErrorCode != 106) throw;
    return false;
  }
  return true;
}

}  // namespace

std::string TCurveFit::ExportAsASC(const std::string& FName, const std::string& Comment, Integer Precision) const {
  detail::TReplacementFile target(FName);
  if (const int error = target.CreateEmpty(); error != 0) return InOutErrorMessage(FName, error);
  std::string name = ReplaceCharInString(Comment, '\n', ' ');
  if (name.empty()) name = "Exported by KRD TCurveFit component: " + FName;
  TextFile f;
  AssignFile(f, target.Name());
  Rewrite(f);
  WriteLn(f, name);
  WriteLn(f, "2\t;nr. of columns");
  WriteLn(f, IntToStr(FNumData) + "\t;nr. of rows");
  WriteLn(f, "FALSE TRUE FALSE\t;row attributes, column names, row names");
  WriteLn(f, "x   y");
  for (Integer i = 1; i <= FNumData; ++i)
    WriteLn(f, FormatReal(FData->GetVal(1, i), 1, Precision) + "\t" + FormatReal(FData->GetVal(2, i), 1, Precision));
  CloseFile(f);
  if (const int error = target.Commit(); error != 0) detail::RaiseInOutError(FName, error);
  return "";
}

Integer TCurveFit::ImportASC(const std::string& FName) {
  std::string dataName;
  Integer cols = 0, rows = 0;
  bool rowAttribs = false, colNames = false, rowNames = false, fourthFlag = false;
  Integer result = ReadAsciiDataHeader(FName, dataName, cols, rows, rowAttribs, colNames, rowNames, fourthFlag);
  if (result == 0 && fourthFlag) result = -7;
  if (result == 0 && cols != 2)
    throw EKRDMath2Error("TCurveFit.ImportASC: number of columns must be 2 (is actually " + IntToStr(cols) + ").");
  if (result == 0 && rows > MaxTableRows) result = -2;
  // Missing rows read as 0, but beyond the rows that need no bytes (file_cells.h) the file must hold them.
  if (const Int64 bytes = detail::FileBytes(FName); result == 0 && !detail::CellsBackedByFile(rows, bytes, MinRowBytes))
    throw EKRDMath2Error("TCurveFit.ImportASC: " + IntToStr(rows) + " rows are more than the file's " +
                         std::to_string(bytes) + " bytes can hold.");

  if (result == 0) {
    const Integer count = std::max(rows, 0);
    // The pairs are read aside and take over only when the whole table was read.
    TMatrix table(nullptr);
    table.Resize(2, count);
    TextFile f;
    AssignFile(f, FName);
    Reset(f);
    for (int line = 0; line < 4; ++line) ReadLn(f);
    // A name: blank-delimited, optionally in double quotes; its text is not kept.
    auto skipName = [this, &f]() {
      FVNState = vsStart;
      FVNName.clear();
      char ch = 0;
      while (!Eof(f)) {
        Read(f, ch);
        if (QuotedFieldStep(ch, '"', FVNName, FVNState)) break;
      }
    };
    if (colNames)
      for (Integer c = 1; c <= 2; ++c) skipName();
    for (Integer r = 1; r <= count && result == 0; ++r) {
      double value = 0;
      if (rowAttribs && !ReadTableNumber(f, value)) {
        result = -5;
        break;
      }
      if (rowNames) skipName();
      double x = 0, y = 0;
      if (!ReadTableNumber(f, x) || !ReadTableNumber(f, y)) {
        result = -6;
        break;
      }
      table.CellRef(1, r) = x;
      table.CellRef(2, r) = y;
    }
    CloseFile(f);
    if (result == 0) {
      FData->SwapCells(table);
      ResetSums();
      for (Integer r = 1; r <= count; ++r) Accumulate(FData->CellRef(1, r), FData->CellRef(2, r), 1);
      FNumData = count;
    }
  }
  InvalidateCaches();
  return result;
}
