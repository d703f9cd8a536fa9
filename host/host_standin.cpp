#include "host/host_standin.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/io/posix_file.h"
#include "platform/io/whole_file.h"
#include "platform/registry.h"
#include "platform/runtime/strings.h"

namespace detail {

namespace {

std::string WithSlash(std::string Dir) {
  if (!Dir.empty() && Dir.back() != '/') Dir += '/';
  return Dir;
}

void MakeDir(const std::string& Dir) {
  if (mkdir(Dir.c_str(), 0777) != 0 && errno != EEXIST) RaiseInOutError(Dir, errno);
}

// The host's key in the registry of the current user.
constexpr const char* HostKey = "\\Software\\Zemra\\Quarnelo";

struct THostTable {
  const char* Suffix;
  const char* DialogLanguage;
  const char* Texts;
};

// The host's own tables: the dialog language and a few of its texts.
constexpr THostTable HostTables[] = {
    {"eng", "lgEnglish", "[Cancel]=Cancel|$$\r\n[Help]=Help|$$\r\n"},
    {"ger", "lgGerman", "[Cancel]=Abbrechen|$$\r\n[Help]=Hilfe|$$\r\n"},
    {"fra", "lgFrench", "[Cancel]=Annuler|$$\r\n[Help]=Aide|$$\r\n"},
    {"esp", "lgSpanish", "[Cancel]=Cancelar|$$\r\n[Help]=Ayuda|$$\r\n"},
};

std::string HostTableText(const THostTable& T) {
  return std::string("[$dlglanguage$]=") + T.DialogLanguage + "|$$\r\n" + T.Texts;
}

}  // namespace

THostStandIn::THostStandIn(THostSetup Setup) : FSetup(std::move(Setup)) {
  const std::string session = WithSlash(FSetup.SessionDir);
  FSemaphDir = session + "semaph/";
  FWorkDir = session + "work/";
  FScratchDir = session + "scratch/";
  FScriptDir = session + "scripts/";
  FOutFile = FSetup.OutFile.empty() ? FWorkDir + "dataset" : FSetup.OutFile;
}

std::string THostStandIn::ProgramDir() const {
  const std::size_t slash = FSetup.ModuleExe.rfind('/');
  return slash == std::string::npos ? std::string("./") : FSetup.ModuleExe.substr(0, slash + 1);
}

void THostStandIn::Prepare() {
  PrepareDirectories();
  WriteBasicInfo();
  PrepareRegistry();
  WriteLanguageTables();
}

void THostStandIn::PrepareDirectories() {
  MakeDir(WithSlash(FSetup.SessionDir));
  for (const std::string* dir : {&FSemaphDir, &FWorkDir, &FScratchDir, &FScriptDir}) MakeDir(*dir);
}

void THostStandIn::WriteBasicInfo() { WriteBasicInfoFile(BasicInfoFile(), FSetup.Language, FOutFile); }

void THostStandIn::PrepareRegistry() {
  TRegistry reg;
  if (!reg.OpenKey(HostKey, true)) RaiseInOutError(HostKey, EACCES);
  reg.WriteString("WorkDir", FWorkDir);
  reg.WriteString("ScratchDir", FScratchDir);
  reg.WriteString("ScriptDir", FScriptDir);
  const std::string lastFiles = std::string(HostKey) + "\\lastfiles";
  if (!reg.OpenKey(lastFiles, true)) RaiseInOutError(lastFiles, EACCES);
  if (!reg.ValueExists("nfiles")) reg.WriteString("nfiles", "0");
  reg.CloseKey();
}

void THostStandIn::WriteLanguageTables() {
  const std::string dir = ProgramDir();
  std::string current = HostTableText(HostTables[0]);
  for (const THostTable& t : HostTables) {
    WriteWholeFile(dir + "quarnelo-" + t.Suffix + ".itl", HostTableText(t));
    if (SameText(FSetup.Language, t.DialogLanguage)) current = HostTableText(t);
  }
  WriteWholeFile(dir + "quarnelo.itl", current);
}

void THostStandIn::Start() { StartWith({"usmname=" + FSetup.USMName, "semaphdir=" + FSemaphDir}); }

void THostStandIn::StartWith(const std::vector<std::string>& Params) { FProcess.Start(FSetup.ModuleExe, Params); }

THostStatus THostStandIn::Status() const { return ReadStatusFile(StatusFile()); }

void THostStandIn::SendKill() { WriteCommandFile(CommandFile(), "kill"); }

std::string THostStandIn::Report() const {
  std::string report = "module ended with exit code " + IntToStr(FProcess.ExitCode());
  const THostStatus status = Status();
  if (!status.Present) return report + "; no status file";
  report += "; status " + status.Keyword + " " + status.Argument;
  if (status.Keyword == "DONEEXIT") {
    if (status.Argument == "0") report += " (data set written: " + FOutFile + ")";
    else if (status.Argument == "1") report += " (killed by the host)";
    else if (status.Argument == "4") report += " (window closed)";
  } else if (status.Keyword == "HELP") {
    report += " (help asked for)";
  }
  return report;
}

}  // namespace detail
