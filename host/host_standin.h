#pragma once
// A stand-in for the host application that starts the import module as a user supplied module. It prepares what
// the host provides (the semaphore directory, the basic-information file, the registry values, its own language
// tables beside the module's program), starts the module with "usmname=" and "semaphdir=", watches the status file,
// can send "kill", and reports what the module left when it ended. It reaches the module only through those files,
// the command line and a few variables of its environment (the runtime folder, the file for the failure note of
// the module with a scripted user).

#include <string>
#include <vector>

#include "host/host_files.h"
#include "host/module_process.h"
#include "platform/io/private_folder.h"

namespace detail {

struct THostSetup {
  std::string ModuleExe;               // the module's executable; the host's language tables go beside it
  // Folder of this run; the other folders default to subfolders of it. A relative name is taken from the host's
  // working folder (the module runs in another one).
  std::string SessionDir;
  std::string USMName = "jdximport";   // the module's system name
  std::string Language = "lgEnglish";  // what the "language" element names
  std::string OutFile;                 // the data set to write; "" gives SessionDir + "work/dataset"; as SessionDir
  // A file for the user to pick: copied into SessionDir + "samples/", where the module is then started, so that
  // its file dialog opens beside it. "" starts the module in the host's own working directory.
  std::string SampleFile;
};

class THostStandIn {
public:
  explicit THostStandIn(THostSetup Setup);

  // Every preparation below, in this order. A data set's name that the basic-information file cannot carry
  // (UncarriedByBasicInfo: a session folder with a line break, say) raises Exception before anything is made.
  void Prepare();
  // Creates the semaphore, working, scratch and script folders (existing ones are kept) and copies the sample.
  // A command file that an earlier run in the same session left is removed: the module would take its "kill" for
  // one sent to it.
  void PrepareDirectories();
  void WriteBasicInfo();
  // The host's values under "Software\Zemra\Quarnelo": WorkDir, ScratchDir, ScriptDir, and the key "lastfiles".
  void PrepareRegistry();
  // "quarnelo-eng.itl", "-ger", "-fra", "-esp" beside the module's program, and "quarnelo.itl" in the host's
  // language.
  void WriteLanguageTables();

  // Starts the module with "usmname=<name>" and "semaphdir=<folder>".
  void Start();
  // Starts the module with exactly these parameters. A status file and a failure note (ScriptFailureFile) that an
  // earlier run left are removed first, so that only this run's are reported. Where the host's environment names
  // no runtime folder (XDG_RUNTIME_DIR), the module gets a private one (RuntimeFolder), removed with this object.
  // The module gets JDX_SCRIPT_FAILED naming ScriptFailureFile; the real program does not read it.
  void StartWith(const std::vector<std::string>& Params);

  THostStatus Status() const;
  // Writes "kill" as the command file's first line.
  void SendKill();
  bool WaitForEnd(int TimeoutMs) { return FProcess.WaitForEnd(TimeoutMs); }
  bool Running() { return FProcess.Running(); }
  int ExitCode() const noexcept { return FProcess.ExitCode(); }
  void KillProcess() { FProcess.Kill(); }

  // What the host learnt of the run once the module has ended: its exit code and the status message, after
  // "DONEEXIT" 0 the check of the data set (CheckDataSet of host/dataset_check.h), and after a failure note
  // ": the data set was not written: " and the note.
  std::string Report() const;
  // Why the job of the module with a scripted user failed, as it noted it in ScriptFailureFile; "" without a note.
  std::string ScriptFailure() const { return ReadScriptFailure(ScriptFailureFile()); }
  // True when the module reported a written data set and the data set passed the check.
  bool DataSetWritten() const;

  // The session folder as a whole name, ending in "/".
  const std::string& SessionDir() const noexcept { return FSessionDir; }
  const std::string& SemaphDir() const noexcept { return FSemaphDir; }
  const std::string& WorkDir() const noexcept { return FWorkDir; }
  const std::string& OutFile() const noexcept { return FOutFile; }
  std::string StatusFile() const { return StatusFileName(FSemaphDir, FSetup.USMName); }
  std::string CommandFile() const { return CommandFileName(FSemaphDir, FSetup.USMName); }
  std::string BasicInfoFile() const { return BasicInfoFileName(FSemaphDir, FSetup.USMName); }
  // The file in the session folder in which the module with a scripted user notes why its job failed.
  std::string ScriptFailureFile() const;
  // The copy of SampleFile in the session's "samples" folder, which the user picks; "" without a sample.
  std::string SampleCopy() const;
  // The folder of the module's program, ending in "/".
  std::string ProgramDir() const;
  // The runtime folder that the host made for the module; "" when the environment names one.
  const std::string& RuntimeFolder() const noexcept { return FRuntimeFolder.Path(); }

private:
  THostSetup FSetup;
  std::string FSessionDir, FSemaphDir, FWorkDir, FScratchDir, FScriptDir, FSampleDir, FOutFile;
  // Before the process: the module is ended before its runtime folder is removed.
  TPrivateFolder FRuntimeFolder;
  TModuleProcess FProcess;
};

}  // namespace detail
