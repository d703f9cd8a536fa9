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
//                     the fill of the cube, or the name of a step of the save, when it is reached.
// Message dialogs are answered at once with their first button; their text goes to standard error.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "module/commdata/dataset_writer.h"
#include "module/mainform.h"
#include "module/program/run_module.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/timer.h"
#include "platform/qt/testing/input_injection.h"

namespace {

std::string Env(const char* Name) {
  const char* v = std::getenv(Name);
  return v != nullptr ? v : "";
}

class TScriptedDialogs : public TDialogProvider {
public:
  bool ExecuteOpenDialog(TOpenDialog& Dialog) override {
    const std::string file = Env("JDX_SCRIPT_OPEN");
    if (file.empty()) return false;
    Dialog.SetFileName(file);
    return true;
  }
  TModalResult ShowModal(TForm& Form) override {
    std::fprintf(stderr, "dialog: %s\n", Form.Caption().c_str());
    return mrOk;
  }
};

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

void RunScript(TFrmImportHyperion& Form, TComponent& Owner) {
  Form.SButLoadRawData->Click();
  if (!Form.SButImportData->Enabled()) {
    std::fprintf(stderr, "script: the file was not loaded\n");
    Form.Close();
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
  Form.SButImportData->Click();
}

}  // namespace

int main(int argc, char** argv) {
  SetDialogProvider(std::make_unique<TScriptedDialogs>());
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
