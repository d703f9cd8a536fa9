// The two-column ASCII data table of TCurveFit: a header of four lines (name, column count, row count, flags),
// the column names, then one row of x and y per pair.

#include <algorithm>
#include <vector>

#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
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

// How reading the next number of the table went.
enum TTableNumber { tnRead, tnEnded, tnNoNumber };

// The next number of the table, as Read takes it: tnEnded at the end of the file, tnNoNumber for a token that is
// no number.
TTableNumber ReadTableNumber(TextFile& F, double& Value) {
  const std::string token = detail::ReadNumberToken(F);
  if (token.empty()) return tnEnded;
  return TryStrToFloat(token, Value) ? tnRead : tnNoNumber;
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

  if (result == 0) {
    const Integer count = std::max(rows, 0);
    TextFile f;
    AssignFile(f, FName);
    Reset(f);
    // Beyond the rows that need no bytes (file_cells.h) the file's size must hold them. The pairs take memory
    // as they arrive, read aside, and take over only when the whole table was read: a file that holds fewer
    // rows than its size tells (a sparse file's holes hold none) costs what it holds.
    if (const Int64 bytes = detail::HeldBytes(f); !detail::CellsBackedByFile(count, bytes, MinRowBytes))
      throw EKRDMath2Error("TCurveFit.ImportASC: \"" + FName + "\" claims " + IntToStr(rows) +
                           " rows, more than its " + std::to_string(bytes) + " bytes can hold.");
    std::vector<double> pairs;
    pairs.reserve(static_cast<std::size_t>(std::min<Integer>(count, 1 << 16)) * 2);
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
      double value = 0, x = 0, y = 0;
      TTableNumber got = rowAttribs ? ReadTableNumber(f, value) : tnRead;
      if (got == tnNoNumber) {
        result = -5;
        break;
      }
      if (got == tnRead && rowNames) skipName();
      if (got == tnRead) got = ReadTableNumber(f, x);
      if (got == tnRead) got = ReadTableNumber(f, y);
      if (got == tnEnded)
        throw EKRDMath2Error("TCurveFit.ImportASC: \"" + FName + "\" ends after " + IntToStr(r - 1) + " of the " +
                             IntToStr(rows) + " rows that it claims.");
      if (got == tnNoNumber) {
        result = -6;
        break;
      }
      pairs.push_back(x);
      pairs.push_back(y);
    }
    CloseFile(f);
    if (result == 0) {
      TMatrix table(nullptr);
      table.Resize(2, count);
      for (Integer r = 1; r <= count; ++r) {
        table.CellRef(1, r) = pairs[2 * static_cast<std::size_t>(r - 1)];
        table.CellRef(2, r) = pairs[2 * static_cast<std::size_t>(r - 1) + 1];
      }
      FData->SwapCells(table);
      ResetSums();
      for (Integer r = 1; r <= count; ++r) Accumulate(FData->CellRef(1, r), FData->CellRef(2, r), 1);
      FNumData = count;
    }
  }
  InvalidateCaches();
  return result;
}
