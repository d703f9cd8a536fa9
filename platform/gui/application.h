#pragma once
// The application object: the message loop, the main form, the title, and the default error handler.
//
// Every exception that leaves an event handler of a control, form or timer is caught where the window system
// called in and handed to HandleException: OnException when set, else a message box with the exception's text
// (title Title()); the program then carries on. A Halt inside a handler ends the message loop and Halt's
// exception continues from Run or ProcessMessages.

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/forms.h"

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
// Shows the topic of help context Context in HelpFile; returns whether it did.
using THelpContextEvent = std::function<bool(Integer Context, const std::string& HelpFile)>;

class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Makes the window system's application object (InitPlatformGui with an empty command line, unless main
  // called it).
  void Initialize();
  // Makes a form owned by the application, runs its OnCreate; the first form made is the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    RegisterForm(Reference);
  }
  TForm* MainForm() const noexcept { return FMainForm; }
  // A form that ends is the main form no more.
  void FormDestroyed(const TForm* Form) noexcept {
    if (FMainForm == Form) FMainForm = nullptr;
  }
  // Shows the main form and handles messages until Terminate (closing the main form terminates).
  void Run();
  // Handles the pending messages and returns.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const noexcept { return FTerminated; }

  // Whether any control shows its hint (on by default; see TControl::HintToShow).
  bool ShowHint() const noexcept { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value; }

  const std::string& Title() const noexcept { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  // The help system. HelpContext asks it for the topic of Context in HelpFile (the application's HelpFile when
  // empty): OnHelp when set; without it the help file, when there is one, opens in the desktop's viewer for it,
  // which cannot be sent to a topic by number. Returns whether help was shown.
  const std::string& HelpFile() const noexcept { return FHelpFile; }
  void SetHelpFile(const std::string& Value) { FHelpFile = Value; }
  THelpContextEvent OnHelp;
  bool HelpContext(Integer Context, const std::string& HelpFile = "");

  TExceptionEvent OnException;
  void HandleException(TObject* Sender, const Exception& E);
  // The default error report: a message box with the text, an error icon and one OK button.
  void ShowException(const Exception& E);
  // A message box through the dialog provider (flags and results of platform/gui/dialogs.h).
  Integer MessageBox(const std::string& Text, const std::string& Caption, Integer Flags);

  // Inner loop of modal forms and of the provider's default dialogs: handles messages until Done() or Terminate.
  void RunLoopUntil(const std::function<bool()>& Done);
  // A Halt that ran inside a handler: remembered here until the loop returns to the caller.
  void HaltFromHandler(int ExitCode);

private:
  void RegisterForm(TForm* Form);
  void RethrowPendingHalt();

  TForm* FMainForm = nullptr;
  std::string FTitle = "jdximport";
  std::string FHelpFile;
  bool FTerminated = false;
  bool FShowHint = true;
  bool FHaltPending = false;
  int FHaltCode = 0;
};

// The process's application object.
TApplication* Application();

namespace detail {
// Runs F; an exception that leaves it goes to the application's error handler with Sender.
void RunGuarded(TObject* Sender, const std::function<void()>& F);
}  // namespace detail
