#include "suite/foundation/filesys/textlines.h"

#include <cerrno>

#include "platform/runtime/exceptions.h"

void AppendLineToTextFile(std::string_view FileName, std::string_view Line) {
  TextFile f;
  AssignFile(f, FileName);
  try {
    Append(f);
  } catch (const EInOutError& e) {
    if (e.ErrorCode != ENOENT) throw;
    Rewrite(f);
  }
  WriteLn(f, Line);
  CloseFile(f);
}

Int64 CountLinesOfTextFile(TextFile& F) {
  Reset(F);
  Int64 count = 0;
  while (!Eof(F)) {
    ReadLn(F);
    ++count;
  }
  Reset(F);
  return count;
}

Int64 CountLinesOfFile(std::string_view FileName) {
  TextFile f;
  AssignFile(f, FileName);
  const Int64 count = CountLinesOfTextFile(f);
  CloseFile(f);
  return count;
}
