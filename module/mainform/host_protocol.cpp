#include "module/mainform/frmimporthyperion.h"
#include "platform/gui/halt.h"
#include "platform/gui/shell.h"
#include "platform/io/filesys.h"
#include "platform/io/textfile.h"
#include "platform/io/whole_file.h"
#include "platform/runtime/strings.h"

namespace {

// Exit code after the host's "kill".
constexpr int KilledExitCode = 0;

constexpr const char* HelpTopic = "import_bruker_hyperion3000";

// The first line of the command file, lower-cased and without its line end; "" when it cannot be read.
std::string CommandFileFirstLine(const std::string& Name) {
  std::string line;
  TextFile f;
  try {
    AssignFile(f, Name);
    Reset(f);
    ReadLn(f, line);
    CloseFile(f);
  } catch (...) {
    // The host's file may be missing, locked or half written: polled again at the next tick.
  }
  return LowerCase(line);
}

}  // namespace

std::string TFrmImportHyperion::StatusFileName() const { return SemaphDir + USMName + "_usmstat.sem"; }

void TFrmImportHyperion::SendStatusToHost(const std::string& Text) { WriteWholeFile(StatusFileName(), Text + "\r\n"); }

void TFrmImportHyperion::PollMsgTimer(TObject*) {
  if (ProcessingTimerEvent) return;
  ProcessingTimerEvent = true;
  if (CommandFileFirstLine(SemaphDir + USMName + "_qrstat.sem") == "kill") {
    try {
      // The status says what the folder holds: a kill served once the import has written the data set (during
      // its save no message is served) ends a module that has done its work.
      SendStatusToHost(DataSetWritten ? "DONEEXIT\r\n0" : "DONEEXIT\r\n1");
    } catch (const Exception&) {
      // The host asked the module to end: it ends even when it cannot say so.
    }
    Halt(KilledExitCode);
  }
  ProcessingTimerEvent = false;
}

void TFrmImportHyperion::SBHelpClick(TObject*) {
  const std::string helpFile = ModuleBasePath() + ".chm";
  if (FileExists(helpFile) && OpenDocument(helpFile)) return;
  SendStatusToHost(std::string("HELP\r\n") + HelpTopic);
}
