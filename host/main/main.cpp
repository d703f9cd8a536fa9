// The host stand-in as a program: prepares a session folder, starts the module, prints every status message the
// module writes, sends "kill" after --kill-after seconds when asked, and prints the report when the module ends.
//
//   jdxhost [--module PATH] [--session DIR] [--language lgEnglish|lgGerman|lgFrench|lgSpanish] [--kill-after S]
//           [--sample FILE] [--unattended]
//
// With --sample the file is copied into the session's "samples" folder and the module starts there, so that its
// file dialog shows the sample. After a written data set the report includes the host's check of it; the exit
// code is 0 only for a run that ended with a sound data set or with the user closing the window, 1 for any other
// end, 2 for a wrong command line.
//
// --unattended (with --sample) runs without a display and without a person: the module is the one with a
// scripted user (unless --module names another, which then has to answer its dialogs by itself), shows no window
// (Qt's offscreen platform serves), picks the sample, and imports the layout that the load preselected. With the
// scripted user a load or a save that fails ends the run within seconds: it closes the window ("DONEEXIT" 4), and
// the report adds "the data set was not written: " and the module's message. The job is the data set: an
// unattended run exits 0 only with a sound data set, and a closed window gives 1.
//
// The session folder also holds the registry store of the run, so that the user's own store is left alone. By
// default it is a new folder under the temporary directory, removed with all it holds (the data set too) when the
// run ends, which the last line then says, with how to keep the data set; a folder given with --session is kept.
// Names on the command line are taken from the folder the host is started in, as the user's shell takes them.
// An interrupt, a termination or a hangup signal ends the module and the run the same way, and the report says
// that the run was interrupted and whether a data set was written.

#include <csignal>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "host/host_standin.h"
#include "platform/io/private_folder.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"

namespace {

int Usage() {
  std::cerr << "usage: jdxhost [--module PATH] [--session DIR] [--language lgEnglish|lgGerman|lgFrench|lgSpanish]"
               " [--kill-after SECONDS] [--sample FILE] [--unattended]\n"
               "exit status: 0 when the run ended with a sound data set or, unless --unattended, with the user "
               "closing the window; 1 otherwise\n";
  return 2;
}

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int Signal) { stopSignal = Signal; }

// The signals that end a run, by the names the user sends them with.
constexpr struct {
  int Signal;
  const char* Name;
} StopSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

// The line after the report of a run that a signal ended: that it was interrupted, and whether the module had
// reported its data set written before.
std::string InterruptedLine(int Signal, bool Written) {
  std::string name = "signal " + std::to_string(Signal);
  for (const auto& s : StopSignals)
    if (s.Signal == Signal) name = s.Name;
  return "the run was interrupted (" + name + ")" + (Written ? " after the module had reported the data set written"
                                                            : ": the module was ended and no data set was written");
}

// Whether the module reported a data set written: the status "DONEEXIT" 0, whatever the host's check found.
bool ReportedWritten(const detail::THostStandIn& Host) {
  const detail::THostStatus status = Host.Status();
  return status.Keyword == "DONEEXIT" && status.Argument == "0";
}

// The exit status of a run by what the module left: 0 for a sound data set ("DONEEXIT" 0 and the host's check
// passed) or, where a person ran the module (not Unattended), a closed window ("DONEEXIT" 4), each after a clean
// end of the module; else 1.
int RunExitStatus(const detail::THostStandIn& Host, bool Unattended) {
  if (Host.ExitCode() != 0) return 1;
  const detail::THostStatus status = Host.Status();
  if (status.Keyword != "DONEEXIT") return 1;
  if (status.Argument == "0") return Host.DataSetWritten() ? 0 : 1;
  return status.Argument == "4" && !Unattended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  detail::THostSetup setup;
  std::string module;
  int killAfter = -1;
  bool unattended = false;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--module") == 0 && hasValue) module = argv[++i];
    else if (std::strcmp(argv[i], "--session") == 0 && hasValue) setup.SessionDir = argv[++i];
    else if (std::strcmp(argv[i], "--language") == 0 && hasValue) setup.Language = argv[++i];
    else if (std::strcmp(argv[i], "--kill-after") == 0 && hasValue) killAfter = StrToIntDef(argv[++i], -1);
    else if (std::strcmp(argv[i], "--sample") == 0 && hasValue) setup.SampleFile = argv[++i];
    else if (std::strcmp(argv[i], "--unattended") == 0) unattended = true;
    else return Usage();
  }
  if (unattended && setup.SampleFile.empty()) return Usage();
  setup.ModuleExe = !module.empty() ? module : unattended ? JDX_SCRIPTED_MODULE_EXE : JDX_MODULE_EXE;
  detail::TPrivateFolder ownSession;
  if (setup.SessionDir.empty()) {
    try {
      ownSession = detail::TPrivateFolder("jdxhost-");
    } catch (const Exception& e) {
      std::cerr << "jdxhost: cannot create a session folder: " << e.Message() << "\n";
      return 1;
    }
    setup.SessionDir = ownSession.Path();
  }
  for (const auto& stop : StopSignals) std::signal(stop.Signal, NoteStopSignal);

  try {
    detail::THostStandIn host(setup);
    // The run's registry store, which the module inherits: a whole name, as the module runs in another folder.
    setenv("XDG_CONFIG_HOME", (host.SessionDir() + "config").c_str(), 1);
    host.Prepare();
    if (unattended) {
      // The module inherits both: its window goes to no screen, and its open dialog answers with the sample.
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("JDX_SCRIPT_OPEN", host.SampleCopy().c_str(), 1);
      std::cout << "unattended: the module's window is not shown (Qt's offscreen platform serves); ";
      // Only the module with the scripted user answers its dialogs by itself; another waits for a person.
      if (module.empty())
        std::cout << "a scripted user picks " << host.SampleCopy() << " and imports the preselected layout";
      else
        std::cout << "the module named with --module has to pick " << host.SampleCopy()
                  << " by itself (it is offered as JDX_SCRIPT_OPEN): a module that waits for a person waits until "
                     "the run is interrupted";
      std::cout << std::endl;
    }
    // The session as a whole name, without the final "/" (unless it is the root).
    const std::string session = host.SessionDir().size() > 1 ? host.SessionDir().substr(0, host.SessionDir().size() - 1)
                                                              : host.SessionDir();
    std::cout << "session " << session << "\nstarting " << setup.ModuleExe << std::endl;
    host.Start();
    const auto started = std::chrono::steady_clock::now();
    std::string lastStatus;
    bool killSent = false;
    while (host.Running()) {
      if (stopSignal != 0) {
        host.KillProcess();
        break;
      }
      const detail::THostStatus status = host.Status();
      if (status.Present && status.Bytes != lastStatus) {
        lastStatus = status.Bytes;
        std::cout << "status: " << status.Keyword << " " << status.Argument << std::endl;
        if (status.Keyword == "HELP") std::cout << "host help on topic " << status.Argument << std::endl;
      }
      const auto elapsed = std::chrono::steady_clock::now() - started;
      if (killAfter >= 0 && !killSent && elapsed >= std::chrono::seconds(killAfter)) {
        host.SendKill();
        killSent = true;
        std::cout << "kill sent" << std::endl;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::cout << host.Report() << std::endl;
    const bool written = ReportedWritten(host);
    if (stopSignal != 0) std::cout << InterruptedLine(stopSignal, written) << std::endl;
    if (unattended) std::cout << "the window was not shown: the module ran unattended" << std::endl;
    if (ownSession.Made()) {
      std::cout << "session " << session << " removed" << std::endl;
      if (written)
        std::cout << "the data set written in it was removed with it; to keep the data set of a run, give the run "
                     "a session folder of your own: --session DIR (the data set is then DIR/"
                  << host.OutFile().substr(host.SessionDir().size()) << ".qrnl, .cube and .imsk)" << std::endl;
    }
    return stopSignal != 0 ? 1 : RunExitStatus(host, unattended);
  } catch (const Exception& e) {
    std::cerr << "jdxhost: " << e.Message() << "\n";
    return 1;
  }
}
