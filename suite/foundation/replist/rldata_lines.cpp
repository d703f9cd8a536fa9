#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/rounding.h"
#include "suite/foundation/filesys/textlines.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/replist/rldata.h"
#include "suite/foundation/stringl/trimpad.h"

// Rows are added a thousand at a time while reading and trimmed to the last line written at the end.
Integer TRLData::LoadLinesFromFile(Integer Column, Integer FirstRow, std::string_view FName) {
  if (Column < 1 || Column > FNrOfCols || FirstRow < 1) return 0;
  const Integer oldRows = FNrOfRows;
  bool added = false;
  if (FirstRow > FNrOfRows) {
    SetNrOfRows(FirstRow + 1000);
    added = true;
  }
  Integer row = FirstRow;
  try {
    FirePercentDone(0);
    TextFile f;
    AssignFile(f, FName);
    try {
      Reset(f);
    } catch (const EInOutError&) {
      detail::RaiseComponentError<EKRDRLDataError>(this, "file \"" + std::string(FName) + "\" not found");
    }
    const Int64 lines = CountLinesOfTextFile(f);
    Int64 k = 0;
    std::string line;
    while (!Eof(f)) {
      ++k;
      if (OnPercentDone) FirePercentDone(static_cast<Integer>(Round(100.0 / static_cast<double>(lines) * k)));
      ReadLn(f, line);
      SetElem(Column, row, detail::ShortString(line));
      ++row;
      if (row > FNrOfRows) {
        SetNrOfRows(row + 1000);
        added = true;
      }
    }
    CloseFile(f);
  } catch (...) {
    if (added) SetNrOfRows(row > FirstRow ? row - 1 : oldRows);
    throw;
  }
  if (added) SetNrOfRows(row - 1);
  return row - FirstRow;
}
