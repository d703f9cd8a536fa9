#include "platform/gui/application.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/halt.h"
#include "platform/gui/shell.h"

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() { detail::GuiBackend().EnsureApplication(); }

void TApplication::RegisterForm(TForm* Form) {
  if (FMainForm == nullptr) FMainForm = Form;
  Form->AfterConstruction();
}

void TApplication::Run() {
  detail::GuiBackend().EnsureApplication();
  if (FMainForm != nullptr && !FTerminated) FMainForm->Show();
  RunLoopUntil([] { return false; });
}

void TApplication::RunLoopUntil(const std::function<bool()>& Done) {
  detail::TGuiBackend& backend = detail::GuiBackend();
  backend.EnsureApplication();
  backend.RunLoopUntil([&] { return FTerminated || FHaltPending || Done(); });
  RethrowPendingHalt();
}

void TApplication::ProcessMessages() {
  detail::TGuiBackend& backend = detail::GuiBackend();
  backend.EnsureApplication();
  backend.ProcessEvents();
  RethrowPendingHalt();
}

void TApplication::Terminate() { FTerminated = true; }

bool TApplication::HelpContext(Integer Context, const std::string& HelpFile) {
  const std::string& file = HelpFile.empty() ? FHelpFile : HelpFile;
  if (OnHelp) return OnHelp(Context, file);
  return !file.empty() && OpenDocument(file);
}

void TApplication::HaltFromHandler(int ExitCode) {
  FHaltPending = true;
  FHaltCode = ExitCode;
}

void TApplication::RethrowPendingHalt() {
  if (!FHaltPending) return;
  FHaltPending = false;
  throw EHalt(FHaltCode);
}

void TApplication::HandleException(TObject* Sender, const Exception& E) {
  if (OnException)
    OnException(Sender, E);
  else
    ShowException(E);
}

void TApplication::ShowException(const Exception& E) {
  MessageBox(E.Message(), FTitle, MB_OK | MB_ICONERROR);
}

Integer TApplication::MessageBox(const std::string& Text, const std::string& Caption, Integer Flags) {
  return DialogProvider()->MessageBox(Text, Caption, Flags);
}

TApplication* Application() {
  static TApplication* app = new TApplication(nullptr);
  return app;
}

namespace detail {
void RunGuarded(TObject* Sender, const std::function<void()>& F) {
  try {
    try {
      F();
    } catch (const Exception& e) {
      Application()->HandleException(Sender, e);
    } catch (const std::exception& e) {
      Application()->HandleException(Sender, Exception(e.what()));
    }
  } catch (const EHalt& h) {
    Application()->HaltFromHandler(h.ExitCode);
  } catch (...) {
    // Nothing may cross the window system's event loop; an error inside the error handler itself is dropped.
  }
}
}  // namespace detail
