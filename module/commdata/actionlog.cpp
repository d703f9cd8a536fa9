#include "module/commdata/actionlog.h"

#include <cerrno>
#include <string>

#include "module/commdata/globals.h"
#include "platform/io/filesys.h"
#include "platform/io/replace_textfile.h"
#include "platform/io/textfile.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "suite/foundation/KRD_filesys.h"

namespace {

// Copies the lines of LogName after its first half into ScratchName (each with CR LF), then the scratch file
// over the log.
void HalveActionLog(const std::string& LogName, const std::string& ScratchName) {
  const Int64 lines = CountLinesOfFile(LogName);
  TextFile log;
  AssignFile(log, LogName);
  Reset(log);
  for (Int64 i = 0; i < lines / 2; ++i) ReadLn(log);
  detail::WriteTextFileReplacing(ScratchName, detail::TTextFileStart::Empty, [&log](TextFile& scratch) {
    std::string line;
    while (!Eof(log)) {
      ReadLn(log, line);
      WriteLn(scratch, line);
    }
  });
  CloseFile(log);
  errno = 0;
  if (!CopyFile(ScratchName, LogName, false)) {
    const int code = errno != 0 ? errno : EIO;
    throw EInOutError("Cannot copy \"" + ScratchName + "\" over the action log \"" + LogName + "\"", code);
  }
}

}  // namespace

void WriteToActionLog(std::string_view Line) {
  const std::string name = WorkDir + std::string(ActionLogFileName);
  if (FileSizeByName(name) > static_cast<Int64>(ActionLogLimitKB) * 1024)
    HalveActionLog(name, ScratchDir + std::string(ActionLogScratchFileName));
  if (ActionLogEnabled) {
    std::string text = FormatDateTime("yyyy-mm-dd hh:nn:ss", Now());
    text += ": ";
    text += Line;
    AppendLineToTextFile(name, text);
  }
}
