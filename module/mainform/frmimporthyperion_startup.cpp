#include <vector>

#include "module/Lingvar2000.h"
#include "module/commdata/dataset_writer.h"
#include "module/lingvar2000/itl_format.h"
#include "module/mainform/frmimporthyperion.h"
#include "module/mainform/startup_checks.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/halt.h"
#include "platform/io/replace_file.h"
#include "platform/io/streams.h"
#include "platform/runtime/cmdline.h"
#include "suite/foundation/KRD_filesys.h"

namespace {

// Exit code of a start-up that the checks ended.
constexpr int StartupFailedExitCode = 1;

void StartupMessage(const std::string& Text, Integer Icon) {
  Application()->MessageBox(Text, Application()->Title(), MB_OK | Icon);
}

[[noreturn]] void StartupFailed(const std::string& Text) {
  StartupMessage(Text, MB_ICONERROR);
  Halt(StartupFailedExitCode);
}

// The per-language source of the module's language table, by the host's language.
const char* LanguageSourceSuffix(TLanguage L) {
  switch (L) {
    case lgGerman: return "-ger.itl";
    case lgFrench: return "-fra.itl";
    case lgSpanish: return "-esp.itl";
    default: return "-eng.itl";
  }
}

// The language code of the window system's own dialogs, by the host's language.
const char* SystemDialogLanguageCode(TLanguage L) {
  switch (L) {
    case lgGerman: return "de";
    case lgFrench: return "fr";
    case lgSpanish: return "es";
    default: return "en";
  }
}

}  // namespace

std::string TFrmImportHyperion::ModuleBasePath() const { return RemoveFileExtension(CallParams[0]); }

void TFrmImportHyperion::FormCreate(TObject*) {
  ProcessingTimerEvent = false;
  CallParams = {};
  std::vector<std::string> args;
  for (Integer i = 0; i <= ParamCount(); ++i) args.push_back(ParamStr(i));
  const detail::TCallParamsCheck check = detail::CheckCallParams(args);
  if (check.TooManyParams) StartupMessage(detail::MsgTooManyParameters, MB_ICONINFORMATION);
  if (check.FatalMessage != nullptr) StartupFailed(check.FatalMessage);
  CallParams = check.CallParams;
  USMName = check.USMName;
  SemaphDir = check.SemaphDir;
  detail::TReplacementFile(StatusFileName()).RemoveDeadTemporaries();
  // The message of the host's interface, and below it which file and why.
  if (!ReadBasicInfo()) StartupFailed(std::string(detail::MsgNoBasicInfo) + "\n" + BasicInfoError);
  // The file dialog and the message boxes of the window system speak the module's language; without a
  // translation of the system's they stay English.
  SetSystemDialogLanguage(SystemDialogLanguageCode(Language));
  // A save that was killed within its commit is finished before anything reads or writes the data set.
  try {
    FinishInterruptedSave(OutFName);
  } catch (const Exception& E) {
    Application()->HandleException(this, E);
  }

  LVLocal = std::make_unique<TLingvar2000>(ModuleBasePath());
  try {
    LoadLanguageTable();
  } catch (const Exception& E) {
    Application()->HandleException(this, E);
  }
  // Also without a language table: the host's "kill" must still be seen.
  PollMsg->SetEnabled(true);
}

void TFrmImportHyperion::LoadLanguageTable() {
  const std::string base = ModuleBasePath();
  const std::string table = base + ".itl";
  const std::string source = base + LanguageSourceSuffix(Language);
  detail::CheckItlFileSize(source);
  CopyFileWithProgress(source, table, true, nullptr);
  detail::CheckItlFileSize(table);
  TFileStream stream(table, fmOpenRead | fmShareDenyWrite);
  stream.SetPosition(0);
  LVLocal->LoadFromStream(stream);
}

bool TFrmImportHyperion::ReadBasicInfo() {
  const detail::TBasicInfo info = detail::ReadBasicInfoFile(SemaphDir + USMName + "_basicinfo.xml", SemaphDir);
  Language = info.Language;
  if (info.Valid) OutFName = info.OutFName;
  BasicInfoError = info.Error;
  return info.Valid;
}

void TFrmImportHyperion::FormShow(TObject*) {
  if (LVLocal) LVLocal->TranslateComponent(this);
  PlaceValuesBesideLabels();
}

void TFrmImportHyperion::FormClose(TObject*, TCloseAction& Action) {
  // Once the data set is written the status is "0" and stays so: a close then only ends the finished module.
  if (Action == caHide && !DataSetWritten) SendStatusToHost("DONEEXIT\r\n4");
}

void TFrmImportHyperion::FormDestroy(TObject*) { LVLocal.reset(); }
