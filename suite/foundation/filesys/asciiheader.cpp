#include "suite/foundation/filesys/asciiheader.h"

#include <algorithm>

#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/stringl/trimpad.h"

namespace {

// The next number and the rest of its line; false when it is not an integer.
bool ReadCount(TextFile& F, Integer& Value) {
  try {
    Read(F, Value);
  } catch (const EInOutError& e) {
    if (e.ErrorCode != 106) throw;
    return false;
  }
  ReadLn(F);
  return true;
}

// Takes a leading TRUE or FALSE off Text into Flag; false when Text starts with neither.
bool TakeFlag(std::string& Text, bool& Flag) {
  for (const std::string_view word : {std::string_view("TRUE"), std::string_view("FALSE")}) {
    if (Text.compare(0, word.size(), word) != 0) continue;
    Flag = word == "TRUE";
    Text = TrimBlanks(std::string_view(Text).substr(word.size()));
    return true;
  }
  return false;
}

}  // namespace

Integer ReadAsciiDataHeader(std::string_view FileName, std::string& DataName, Integer& NrCols, Integer& NrRows,
                            bool& RowAttribs, bool& ColNames, bool& RowNames, bool& FourthFlag) {
  TextFile f;
  AssignFile(f, FileName);
  Reset(f);
  Integer result = 0;
  ReadLn(f, DataName);
  if (!ReadCount(f, NrCols))
    result = -1;
  else if (!ReadCount(f, NrRows))
    result = -2;
  if (result == 0) {
    RowAttribs = ColNames = RowNames = FourthFlag = false;
    std::string line;
    ReadLn(f, line);
    std::replace(line.begin(), line.end(), '\t', ' ');
    line = TrimBlanks(UpperCase(line));
    for (bool* flag : {&RowAttribs, &ColNames, &RowNames}) {
      if (!TakeFlag(line, *flag)) {
        result = -3;
        break;
      }
    }
    if (result == 0) FourthFlag = line.compare(0, 4, "TRUE") == 0;
  }
  CloseFile(f);
  return result;
}
