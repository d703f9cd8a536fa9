#pragma once
// Counting and appending lines of text files. A line read ends at CR LF, LF or a lone CR; a line written ends with
// CR LF.

#include <string_view>

#include "platform/io/textfile.h"
#include "platform/runtime/types.h"

// Appends Line and CR LF to FileName, creating the file only when it does not exist. An existing file is never
// emptied: when it cannot be opened for appending, or the writing fails, EInOutError is raised with the system's
// code.
void AppendLineToTextFile(std::string_view FileName, std::string_view Line);

// Reopens F (bound to a name) at its start, counts its lines, and reopens it at its start again. An empty file has
// 0 lines; a last line without line end counts. A file that cannot be opened raises EInOutError.
Int64 CountLinesOfTextFile(TextFile& F);
// The same for a file by its name; the file is closed afterwards.
Int64 CountLinesOfFile(std::string_view FileName);
