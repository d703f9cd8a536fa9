#include "module/commdata/startup.h"

#include <algorithm>
#include <memory>

#include "module/commdata/dataset_writer.h"
#include "module/commdata/globals.h"
#include "module/lingvar2000/itl_format.h"
#include "module/msgdialogs.h"
#include "platform/gui/halt.h"
#include "platform/io/filesys.h"
#include "platform/io/streams.h"
#include "platform/io/textfile.h"
#include "platform/registry.h"
#include "platform/runtime/cmdline.h"
#include "platform/runtime/random.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/General.h"
#include "suite/foundation/KRD_filesys.h"
#include "suite/foundation/KRD_math1.h"
#include "suite/foundation/KRD_stringl.h"

namespace {

detail::TDirectoryChooser InstalledChooser = nullptr;

int InitCount = 0;

// What the write test writes into its file.
constexpr const char* WriteTestContent = "2.02";
constexpr Integer MaxRecentFiles = 999;

void SetDefaults() {
  EscClosesDialogs = true;
  BgPhotoPercentile = 1.0;
  PercentileSampleSize = 50000;
  ActionLogEnabled = true;
  ActionLogLimitKB = 10000;
  KeepCubeAspect = true;
}

std::string ProgramDirectory() {
  const std::string program = ParamStr(0);
  return program.substr(0, detail::FileNameStart(program));
}

void WarnReadOnlyHome() {
  ShowMsgDialog("Home directory \"" + ProgramDir + "\" is read-only. This may cause problems when updating Quarnelo.",
                mtWarning, {mbOK}, 0);
}

// DialogLanguage from the "[$dlglanguage$]=" lines of the table: 2 German, 3 French, 4 Spanish, tested in this
// order so that the last match wins; 1 when no such line names one of them.
void ReadDialogLanguage(const std::string& Table) {
  DialogLanguage = 1;
  TextFile f;
  AssignFile(f, Table);
  Reset(f);
  while (!Eof(f)) {
    std::string line;
    ReadLn(f, line);
    line = LowerCase(line);
    if (line.find("[$dlglanguage$]=") == std::string::npos) continue;
    if (line.find("lggerman") != std::string::npos) DialogLanguage = 2;
    if (line.find("lgfrench") != std::string::npos) DialogLanguage = 3;
    if (line.find("lgspanish") != std::string::npos) DialogLanguage = 4;
  }
  CloseFile(f);
}

const char* HostTableSource(Byte Language) {
  switch (Language) {
    case 2: return "quarnelo-ger.itl";
    case 3: return "quarnelo-fra.itl";
    case 4: return "quarnelo-esp.itl";
    default: return "quarnelo-eng.itl";
  }
}

void LoadHostLanguageTable() {
  const std::string table = ProgramDir + "quarnelo.itl";
  if (!FileExists(table)) return;
  detail::CheckItlFileSize(table);
  ReadDialogLanguage(table);
  const std::string source = ProgramDir + HostTableSource(DialogLanguage);
  if (!HomeDirReadOnly) {
    detail::CheckItlFileSize(source);
    CopyFile(source, table, false);
  }
  detail::CheckItlFileSize(table);
  TFileStream stream(table, fmOpenRead | fmShareDenyWrite);
  GlobalTranslator->LoadFromStream(stream);
}

// The registry value Name of the host's key, or Default (then written back) when it is empty; with a "/".
std::string RegistryDirectory(const char* Name, const std::string& Default) {
  std::string dir = ReadRegistryString(HKEY_CURRENT_USER, detail::QuarneloKey, Name);
  if (dir.empty()) {
    dir = Default;
    WriteRegistryString(HKEY_CURRENT_USER, detail::QuarneloKey, Name, dir);
  }
  return AppendBackslash(dir);
}

// Creates Dir when it is missing; true unless the creation raised.
bool EnsureDirectory(const std::string& Dir) {
  try {
    if (!DirectoryExists(Dir)) ForceDirectories(Dir);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// The error box with the translation of MsgKey, then the directory dialog; cancelling ends the process. The
// directory chosen replaces Dir and its registry value; below a new working directory the host's folders are made.
void RepairDirectory(const char* MsgKey, std::string& Dir, const char* RegName, bool WorkFolders) {
  ShowMsgDialog(GlobalTranslator->Translate(MsgKey, {Dir}), mtError, {mbOK}, 0);
  std::string chosen = Dir;
  const detail::TDirectoryChooser choose = InstalledChooser;
  if (choose == nullptr || !choose(chosen, GlobalTranslator->Translate("MSG_selectworkingdir")))
    Halt(detail::StartupHaltCode);
  Dir = AppendBackslash(chosen);
  WriteRegistryString(HKEY_CURRENT_USER, detail::QuarneloKey, RegName, Dir);
  if (!WorkFolders) return;
  for (const char* sub : {"spdcs", "cmaps", "tdts", "colormaps"}) EnsureDirectory(Dir + sub);
}

void SettleDirectories() {
  WorkDir = RegistryDirectory("WorkDir", ProgramDir + "data/");
  if (!EnsureDirectory(WorkDir)) RepairDirectory("MSG_WORKDIR_READONLY", WorkDir, "WorkDir", true);
  ScratchDir = RegistryDirectory("ScratchDir", WorkDir + "temp/");
  if (!EnsureDirectory(ScratchDir)) RepairDirectory("MSG_SCRATCHDIR_READONLY", ScratchDir, "ScratchDir", false);
  ScriptDir = RegistryDirectory("ScriptDir", ProgramDir + "scripts/");
  if (!EnsureDirectory(ScriptDir)) {
    ShowMsgDialog(GlobalTranslator->Translate("MSG_SCRIPTDIR_READONLY", {ScriptDir}), mtError, {mbOK}, 0);
    Halt(detail::StartupHaltCode);
  }
  WorkDirReadOnly = !detail::DirectoryWriteTest(WorkDir, WriteTestContent);
  if (WorkDirReadOnly) RepairDirectory("MSG_WORKDIR_READONLY", WorkDir, "WorkDir", true);
}

void LoadErrorLog() {
  ErrorLog = std::make_unique<TRLData>(nullptr);
  const std::string file = WorkDir + "qrnl_errlog.xml";
  if (FileExists(file)) {
    ErrorLog->LoadFromXMLFile(file, "QRNLERRLOG");
    return;
  }
  ErrorLog->SetNrOfColumns(4);
  ErrorLog->SetColName(1, "Date/Time");
  ErrorLog->SetColName(2, "Error ID");
  ErrorLog->SetColName(3, "Error Description");
  ErrorLog->SetColName(4, "Parameters");
  ErrorLog->DataID = "QRNLERRLOG";
}

void RunStartup() {
  Randomize();
  DataCube = std::make_unique<TMat4D>(nullptr);
  MaskMatrix = std::make_unique<TIntMatrix>(nullptr);
  SpecCollection = std::make_unique<TSpecCollection>(nullptr);
  MetaData = std::make_unique<TMetaData>(nullptr);
  Randomize();
  SetDefaults();
  RecentFiles = std::make_unique<std::vector<std::string>>();
  LoadRecentFiles();
  InitRecordTable();
  GlobalTranslator = std::make_unique<TLingvar2000>("quarnelo");

  HomeDirReadOnly = false;
  ProgramDir = ProgramDirectory();
  if (!detail::DirectoryWriteTest(ProgramDir, WriteTestContent)) {
    HomeDirReadOnly = true;
    WarnReadOnlyHome();
  }
  LoadHostLanguageTable();
  WorkDirReadOnly = false;
  SettleDirectories();
  ColorMapList = std::make_unique<std::vector<std::string>>();
  LoadColorMapList();
  LoadErrorLog();
}

void RunShutdown() {
  DataCube.reset();
  MaskMatrix.reset();
  SpecCollection.reset();
  MetaData.reset();
  RecentFiles.reset();
  GlobalTranslator.reset();
  ErrorLog.reset();
  ColorMapList.reset();
  for (std::string* dir : {&ProgramDir, &WorkDir, &ScratchDir, &ScriptDir}) dir->clear();
  BoolMask.clear();
  InitRecordTable();
}

}  // namespace

namespace detail {

void SetDirectoryChooser(TDirectoryChooser Chooser) { InstalledChooser = Chooser; }

void InitializeCommdata() {
  if (InitCount++ == 0) RunStartup();
}

void FinalizeCommdata() {
  if (InitCount == 0 || --InitCount > 0) return;
  RunShutdown();
}

}  // namespace detail

void LoadRecentFiles() {
  RecentFiles->clear();
  TRegistry reg;
  if (!reg.OpenKeyReadOnly(detail::LastFilesKey)) return;
  const std::string count = reg.ReadString("nfiles");
  if (count.empty()) return;
  const Integer n = std::clamp(StrToIntDef(count, 0), 0, MaxRecentFiles);
  for (Integer i = 1; i <= n; ++i) RecentFiles->push_back(reg.ReadString("f" + IntToZeroPaddedStr(i, 3)));
}

void LoadColorMapList() {
  ColorMapList->clear();
  CollectFilesRecursive(WorkDir + "colormaps/*.colmap", false, ColorMapList.get(), nullptr);
  for (std::string& name : *ColorMapList) name = name.substr(detail::FileNameStart(name));
}

void InitRecordTable() {
  RecordTable.fill(detail::TTableRecord{});
  RecordCount = 0;
}
