#include "host/host_standin.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/dataset_check.h"
#include "platform/io/filesys.h"
#include "platform/io/posix_file.h"
#include "platform/io/whole_file.h"
#include "platform/registry.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"

namespace detail {

namespace {

std::string WithSlash(std::string Dir) {
  if (!Dir.empty() && Dir.back() != '/') Dir += '/';
  return Dir;
}

// Name as a whole name: the module is given the session's names and runs in another folder. The host's working
// folder goes in front of a relative name, whose ".." components stay for the system to follow, as it does for
// the user's shell; "" is kept, and so is a name when the working folder cannot be told.
std::string WholeName(const std::string& Name) {
  if (Name.empty() || Name.front() == '/') return Name;
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(Name, ec);
  return ec ? Name : whole.string();
}

void MakeDir(const std::string& Dir) {
  if (mkdir(Dir.c_str(), 0777) != 0 && errno != EEXIST) RaiseInOutError(Dir, errno);
}

// Removes what an earlier run left under the name of an exchange file. A folder is left: nothing is read from it.
void RemoveLeftFile(const std::string& Name) {
  if (unlink(Name.c_str()) == 0 || errno == ENOENT || errno == EISDIR) return;
  RaiseInOutError(Name, errno);
}

// The host's key in the registry of the current user.
constexpr const char* HostKey = "\\Software\\Zemra\\Quarnelo";

struct THostTable {
  const char* Suffix;
  const char* DialogLanguage;
  const char* Texts;
};

// The host's own tables (Latin-1): the dialog language, a few of its texts, those of the directory dialog and the
// messages of the module's start-up about unusable directories, whose parameter 1 is the directory.
constexpr THostTable HostTables[] = {
    {"eng", "lgEnglish",
     "[Cancel]=Cancel|$$\r\n[Help]=Help|$$\r\n"
     "[OK]=OK|$$\r\n[Current Directory:]=Current Directory:|$$\r\n[New Directory:]=New Directory:|$$\r\n"
     "[name of new subdirectory]=name of new subdirectory|$$\r\n"
     "[create a new subdirectory]=create a new subdirectory|$$\r\n"
     "[MSG_CANNOT_CREATE_FOLDER]=The folder \"<%1%>\" cannot be created.|$$\r\n"
     "[MSG_WORKDIR_READONLY]=The working directory \"<%1%>\" cannot be written. Please select another one.|$$\r\n"
     "[MSG_SCRATCHDIR_READONLY]=The scratch directory \"<%1%>\" cannot be created. Please select another one.|$$\r\n"
     "[MSG_SCRIPTDIR_READONLY]=The script directory \"<%1%>\" cannot be created.|$$\r\n"
     "[MSG_selectworkingdir]=Select the working directory|$$\r\n"},
    {"ger", "lgGerman",
     "[Cancel]=Abbrechen|$$\r\n[Help]=Hilfe|$$\r\n"
     "[OK]=OK|$$\r\n[Current Directory:]=Aktuelles Verzeichnis:|$$\r\n[New Directory:]=Neues Verzeichnis:|$$\r\n"
     "[name of new subdirectory]=Name des neuen Unterverzeichnisses|$$\r\n"
     "[create a new subdirectory]=neues Unterverzeichnis anlegen|$$\r\n"
     "[MSG_CANNOT_CREATE_FOLDER]=Der Ordner \"<%1%>\" kann nicht angelegt werden.|$$\r\n"
     "[MSG_WORKDIR_READONLY]=Das Arbeitsverzeichnis \"<%1%>\" ist nicht beschreibbar. Bitte w\xE4hlen Sie ein "
     "anderes.|$$\r\n"
     "[MSG_SCRATCHDIR_READONLY]=Das tempor\xE4re Verzeichnis \"<%1%>\" kann nicht angelegt werden. Bitte w\xE4hlen "
     "Sie ein anderes.|$$\r\n"
     "[MSG_SCRIPTDIR_READONLY]=Das Skriptverzeichnis \"<%1%>\" kann nicht angelegt werden.|$$\r\n"
     "[MSG_selectworkingdir]=Arbeitsverzeichnis w\xE4hlen|$$\r\n"},
    {"fra", "lgFrench",
     "[Cancel]=Annuler|$$\r\n[Help]=Aide|$$\r\n"
     "[OK]=OK|$$\r\n[Current Directory:]=R\xE9pertoire actuel :|$$\r\n[New Directory:]=Nouveau r\xE9pertoire :|$$\r\n"
     "[name of new subdirectory]=nom du nouveau sous-r\xE9pertoire|$$\r\n"
     "[create a new subdirectory]=cr\xE9" "er un nouveau sous-r\xE9pertoire|$$\r\n"
     "[MSG_CANNOT_CREATE_FOLDER]=Impossible de cr\xE9" "er le dossier \"<%1%>\".|$$\r\n"
     "[MSG_WORKDIR_READONLY]=Le r\xE9pertoire de travail \"<%1%>\" n'est pas accessible en \xE9" "criture. Veuillez "
     "en choisir un autre.|$$\r\n"
     "[MSG_SCRATCHDIR_READONLY]=Le r\xE9pertoire temporaire \"<%1%>\" ne peut pas \xEAtre cr\xE9\xE9. Veuillez en "
     "choisir un autre.|$$\r\n"
     "[MSG_SCRIPTDIR_READONLY]=Le r\xE9pertoire des scripts \"<%1%>\" ne peut pas \xEAtre cr\xE9\xE9.|$$\r\n"
     "[MSG_selectworkingdir]=Choisir le r\xE9pertoire de travail|$$\r\n"},
    {"esp", "lgSpanish",
     "[Cancel]=Cancelar|$$\r\n[Help]=Ayuda|$$\r\n"
     "[OK]=Aceptar|$$\r\n[Current Directory:]=Directorio actual:|$$\r\n[New Directory:]=Directorio nuevo:|$$\r\n"
     "[name of new subdirectory]=nombre del nuevo subdirectorio|$$\r\n"
     "[create a new subdirectory]=crear un nuevo subdirectorio|$$\r\n"
     "[MSG_CANNOT_CREATE_FOLDER]=No se puede crear la carpeta \"<%1%>\".|$$\r\n"
     "[MSG_WORKDIR_READONLY]=No se puede escribir en el directorio de trabajo \"<%1%>\". Elija otro.|$$\r\n"
     "[MSG_SCRATCHDIR_READONLY]=No se puede crear el directorio temporal \"<%1%>\". Elija otro.|$$\r\n"
     "[MSG_SCRIPTDIR_READONLY]=No se puede crear el directorio de scripts \"<%1%>\".|$$\r\n"
     "[MSG_selectworkingdir]=Seleccione el directorio de trabajo|$$\r\n"},
};

std::string HostTableText(const THostTable& T) {
  return std::string("[$dlglanguage$]=") + T.DialogLanguage + "|$$\r\n" + T.Texts;
}

}  // namespace

THostStandIn::THostStandIn(THostSetup Setup) : FSetup(std::move(Setup)) {
  FSessionDir = WithSlash(WholeName(FSetup.SessionDir));
  FSemaphDir = FSessionDir + "semaph/";
  FWorkDir = FSessionDir + "work/";
  FScratchDir = FSessionDir + "scratch/";
  FScriptDir = FSessionDir + "scripts/";
  FSampleDir = FSessionDir + "samples/";
  FOutFile = FSetup.OutFile.empty() ? FWorkDir + "dataset" : WholeName(FSetup.OutFile);
}

std::string THostStandIn::ProgramDir() const {
  const std::size_t slash = FSetup.ModuleExe.rfind('/');
  return slash == std::string::npos ? std::string("./") : FSetup.ModuleExe.substr(0, slash + 1);
}

void THostStandIn::Prepare() {
  // Refused before anything is made: the module would write the data set elsewhere.
  if (const std::string what = UncarriedByBasicInfo(FOutFile); !what.empty())
    throw Exception("the data set's name \"" + FOutFile + "\" holds " + what +
                    ", which the basic-information file cannot carry; choose another session folder or data set");
  PrepareDirectories();
  WriteBasicInfo();
  PrepareRegistry();
  WriteLanguageTables();
}

void THostStandIn::PrepareDirectories() {
  MakeDir(FSessionDir);
  for (const std::string* dir : {&FSemaphDir, &FWorkDir, &FScratchDir, &FScriptDir}) MakeDir(*dir);
  RemoveLeftFile(CommandFile());
  if (FSetup.SampleFile.empty()) return;
  MakeDir(FSampleDir);
  // Through a temporary file renamed over the copy's name: a link left there is replaced, never written through.
  errno = 0;
  if (!CopyFile(FSetup.SampleFile, SampleCopy(), false)) RaiseInOutError(FSetup.SampleFile, errno != 0 ? errno : EIO);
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

void THostStandIn::StartWith(const std::vector<std::string>& Params) {
  RemoveLeftFile(StatusFile());
  RemoveLeftFile(ScriptFailureFile());
  // Where the module with a scripted user notes why its job failed; the real program does not read it.
  std::vector<std::string> environment{"JDX_SCRIPT_FAILED=" + ScriptFailureFile()};
  // Without a runtime folder the toolkit under the module warns on standard error and falls back to a shared
  // folder of a predictable name.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') {
    if (!FRuntimeFolder.Made()) FRuntimeFolder = TPrivateFolder("jdxhost-runtime-");
    environment.push_back("XDG_RUNTIME_DIR=" + FRuntimeFolder.Path());
  }
  FProcess.Start(FSetup.ModuleExe, Params, FSetup.SampleFile.empty() ? std::string() : FSampleDir, environment);
}

THostStatus THostStandIn::Status() const { return ReadStatusFile(StatusFile()); }

void THostStandIn::SendKill() { WriteCommandFile(CommandFile(), "kill"); }

std::string THostStandIn::Report() const {
  std::string report = "module ended with exit code " + IntToStr(FProcess.ExitCode());
  const THostStatus status = Status();
  if (status.NotRegular) {
    report += "; the status file is not a regular file (not read)";
  } else if (!status.Present) {
    report += "; no status file";
  } else {
    report += "; status " + status.Keyword + " " + status.Argument;
    if (status.Keyword == "DONEEXIT") {
      if (status.Argument == "0") {
        report += " (data set written: " + FOutFile + ")\n";
        report += CheckDataSet(FOutFile).Summary();
      }
      else if (status.Argument == "1") report += " (killed by the host)";
      else if (status.Argument == "4") report += " (window closed)";
    } else if (status.Keyword == "HELP") {
      report += " (help asked for)";
    }
  }
  if (const std::string failure = ScriptFailure(); !failure.empty())
    report += ": the data set was not written: " + failure;
  return report;
}

std::string THostStandIn::ScriptFailureFile() const { return FSessionDir + "script_failed.txt"; }

std::string THostStandIn::SampleCopy() const {
  if (FSetup.SampleFile.empty()) return {};
  return FSampleDir + std::filesystem::path(FSetup.SampleFile).filename().string();
}

bool THostStandIn::DataSetWritten() const {
  const THostStatus status = Status();
  return status.Keyword == "DONEEXIT" && status.Argument == "0" && CheckDataSet(FOutFile).Ok();
}

}  // namespace detail
