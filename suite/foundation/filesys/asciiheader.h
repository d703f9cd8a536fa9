#pragma once
// The header of the suite's ASCII data-table file: its first four lines.

#include <string>
#include <string_view>

#include "platform/runtime/types.h"

// Line 1, whole, into DataName; then the column count and the row count, each the next number (blanks and line
// ends before it skipped, the rest of its line ignored; the end of the file reads as 0); then the flag line, whose
// TABs count as blanks and whose keywords TRUE and FALSE are read without regard to case and need no separator:
// RowAttribs, ColNames and RowNames in turn, and FourthFlag, which is True only when what follows the third flag
// starts with TRUE. Result: 0 read, -1 column count not a number, -2 row count not a number, -3 flag line
// malformed; the first failing line ends the reading, and the counts and flags are valid only for 0. A file that
// cannot be opened raises EInOutError.
Integer ReadAsciiDataHeader(std::string_view FileName, std::string& DataName, Integer& NrCols, Integer& NrRows,
                            bool& RowAttribs, bool& ColNames, bool& RowNames, bool& FourthFlag);
