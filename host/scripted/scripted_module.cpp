// The import module with a scripted user, for the unattended run of the host stand-in (jdxhost --unattended) and
// the out-of-process tests: the host stand-in starts it as it starts the real program (the same entry sequence,
// the same files and command line), and instead of a person it picks a file, waits for the load and presses
// Import, which imports the layout that the load preselected. Its settings come from the environment:
//   JDX_SCRIPT_OPEN   the file that the open dialog answers;
//   JDX_SCRIPT_MARK   a file written just before Import is pressed (the test sends "kill" after seeing it);
//   JDX_SCRIPT_SLOW   when set, every serving of window messages during the import takes a few milliseconds,
//                     so that the fill of a modest image lasts long enough for the host's command poll;
//   JDX_SCRIPT_STEPS  a file to which every named moment of the data set's save is appended as it is reached, one
//                     line each: the step's name, a tab, the system's monotonic clock in microseconds;
//   JDX_SCRIPT_PAUSE  the name of such a step at which the module stops (after noting it) until it is killed;
//   JDX_SCRIPT_CLOSE  when the user closes the window, as the window system reports it (an event queued for the
//                     window): "import" just before Import is pressed, "fill" at the first timer served during
//                     the fill of the cube, or the name of a step of the save, when it is reached;
//   JDX_SCRIPT_FAILED a file into which the scripted user writes, as one line, why its job failed (below): the
//                     texts of the messages that the failed press showed, after "the file was not loaded: " for
//                     the load; the host stand-in names it (THostStandIn::ScriptFailureFile).
// Message dialogs (the application's message boxes and the module's own message forms) are answered at once with
// their first button; their text goes to standard error. Nobody is there to read them: when the load leaves
// Import disabled, or Import leaves the window open without a written data set (a save that the medium, the
// folder's rights or another user's killed save refused), the scripted user notes why and closes the window, so
// that the module ends with "DONEEXIT" 4 instead of waiting for a person.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "module/commdata/dataset_writer.h"
#include "module/mainform.h"
#include "module/msgdialogs.h"
#include "module/program/run_module.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/timer.h"
#include "platform/io/whole_file.h"
#include "platform/qt/testing/input_injection.h"

namespace {

std::string Env(const char* Name) {
  const char* v = std::getenv(Name);
  return v != nullptr ? v : "";
}

// The ID of the first button of a message box's button set (MessageBox's flags), the one that the user takes.
Integer FirstButton(Integer Flags) {
  switch (Flags & 0x0F) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

// The scripted user's answers to the module's dialogs; the texts of the messages shown are kept until taken.
class TScriptedDialogs : public TDialogProvider {
public:
  Integer MessageBox(const std::string& Text, const std::string& Caption, Integer Flags) override {
    std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
    FMessages.push_back(Text);
    return FirstButton(Flags);
  }
  bool ExecuteOpenDialog(TOpenDialog& Dialog) override {
    const std::string file = Env("JDX_SCRIPT_OPEN");
    if (file.empty()) return false;
    Dialog.SetFileName(file);
    return true;
  }
  // The module's message form holds its text in the label "Message"; any other form is only named.
  TModalResult ShowModal(TForm& Form) override {
    const auto* message = dynamic_cast<TMessageForm*>(&Form) != nullptr
                              ? dynamic_cast<const TLabel*>(Form.FindComponent("Message"))
                              : nullptr;
    if (message == nullptr) {
      std::fprintf(stderr, "dialog: %s\n", Form.Caption().c_str());
    } else {
      std::fprintf(stderr, "dialog: %s: %s\n", Form.Caption().c_str(), message->Caption().c_str());
      FMessages.push_back(message->Caption());
    }
    return mrOk;
  }
  // The texts of the messages shown since the last call, in order.
  std::vector<std::string> TakeMessages() { return std::exchange(FMessages, {}); }

private:
  std::vector<std::string> FMessages;
};

// The provider installed in main, owned by the platform.
TScriptedDialogs* ScriptedDialogs = nullptr;

void CloseTheWindow() {
  if (auto* form = Application()->MainForm()) detail::InjectSystemClose(*form);
}

void ObserveTheSave() {
  const std::string steps = Env("JDX_SCRIPT_STEPS");
  const std::string close = Env("JDX_SCRIPT_CLOSE");
  if (steps.empty() && close.empty()) return;
  detail::SetDataSetSaveObserver([steps, close, pause = Env("JDX_SCRIPT_PAUSE")](const std::string& Step) {
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    if (!steps.empty()) std::ofstream(steps, std::ios::app) << Step << '\t' << now.count() << '\n';
    if (Step == close) CloseTheWindow();
    if (Step == pause)
      while (true) std::this_thread::sleep_for(std::chrono::seconds(1));
  });
}

// Presses Button as a person's click does: an error that leaves its handler goes to the application's error
// handler (a message box), and the script goes on; the end of the program (a Halt, also the host's "kill" served
// during the press) passes on. The messages that the press showed are the only ones kept afterwards.
void Press(TControl& Button) {
  ScriptedDialogs->TakeMessages();
  try {
    Button.Click();
  } catch (const Exception& E) {
    Application()->HandleException(&Button, E);
  } catch (const std::exception& E) {
    Application()->HandleException(&Button, Exception(E.what()));
  }
}

// Ends a job that failed while the window is still open: writes why into JDX_SCRIPT_FAILED's file and closes the
// window, which reports "DONEEXIT" 4. Why is What, when not empty, then the texts of the messages of the failed
// press ("the file was not loaded: <message>", "<message>; <message>"), as one line: a line end inside a message
// becomes a space. A close that cannot write that status (the medium is full) ends the application all the same:
// there is nobody to close it again.
void EndFailedJob(TFrmImportHyperion& Form, const std::string& What) {
  std::string why = What;
  const char* separator = What.empty() ? "" : ": ";
  for (std::string message : ScriptedDialogs->TakeMessages()) {
    for (char& c : message)
      if (c == '\r' || c == '\n') c = ' ';
    why += separator + message;
    separator = "; ";
  }
  if (why.empty()) why = "the import ended without a message";
  std::fprintf(stderr, "script: %s\n", What.empty() ? "the data set was not written" : What.c_str());
  if (const std::string file = Env("JDX_SCRIPT_FAILED"); !file.empty()) {
    try {
      WriteWholeFile(file, why + "\r\n");
    } catch (const Exception& E) {
      std::fprintf(stderr, "script: %s\n", E.Message().c_str());
    }
  }
  try {
    Form.Close();
  } catch (const Exception& E) {
    Application()->HandleException(&Form, E);
    Application()->Terminate();
  }
}

void RunScript(TFrmImportHyperion& Form, TComponent& Owner) {
  Press(*Form.SButLoadRawData);
  // A window closed during the load ended the job.
  if (Application()->Terminated()) return;
  if (!Form.SButImportData->Enabled()) {
    EndFailedJob(Form, "the file was not loaded");
    return;
  }
  if (const std::string mark = Env("JDX_SCRIPT_MARK"); !mark.empty()) std::ofstream(mark) << "import\n";
  const std::string close = Env("JDX_SCRIPT_CLOSE");
  if (close == "import") CloseTheWindow();
  // One timer serves both the slowed message handling and the close during the fill.
  const bool slow = !Env("JDX_SCRIPT_SLOW").empty();
  if (slow || close == "fill") {
    auto* during = new TTimer(&Owner);
    during->SetInterval(1);
    during->OnTimer = [slow, closeOnce = close == "fill"](TObject*) mutable {
      if (closeOnce) {
        closeOnce = false;
        CloseTheWindow();
      }
      if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    during->SetEnabled(true);
    // Due before the fill serves its first messages: the fill of a small image can be over within the timer's
    // first millisecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Press(*Form.SButImportData);
  // A finished import closed the window itself, as does the user's close during the fill. An import that leaves
  // it open wrote no data set, or wrote it and failed after (the spectra collection beside it): either way the
  // window is closed, and only the first is a failure of the job.
  if (Application()->Terminated()) return;
  if (Form.DataSetWritten) Form.Close();
  else EndFailedJob(Form, "");
}

}  // namespace

int main(int argc, char** argv) {
  auto dialogs = std::make_unique<TScriptedDialogs>();
  ScriptedDialogs = dialogs.get();
  SetDialogProvider(std::move(dialogs));
  ObserveTheSave();
  TComponent owner(nullptr);
  return RunImportModule(argc, argv, [&owner] {
    auto* form = dynamic_cast<TFrmImportHyperion*>(Application()->MainForm());
    if (form == nullptr) return;
    auto* start = new TTimer(&owner);
    start->SetInterval(50);
    start->OnTimer = [form, start, &owner](TObject*) {
      start->SetEnabled(false);
      RunScript(*form, owner);
    };
    start->SetEnabled(true);
  });
}
