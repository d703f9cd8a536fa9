#include "platform/gui/application.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/gui/dialogs.h"
#include "platform/gui/halt.h"
#include "platform/qt/qt_app.h"

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() { detail::EnsureGuiApplication(); }

void TApplication::RegisterForm(TForm* Form) {
  if (FMainForm == nullptr) FMainForm = Form;
  Form->AfterConstruction();
}

void TApplication::Run() {
  detail::EnsureGuiApplication();
  if (FMainForm != nullptr && !FTerminated) FMainForm->Show();
  RunLoopUntil([] { return false; });
}

void TApplication::RunLoopUntil(const std::function<bool()>& Done) {
  detail::EnsureGuiApplication();
  while (!FTerminated && !FHaltPending && !Done()) {
    QEventLoop loop;
    // Wakes the loop now and then so that the stop conditions are looked at even when no event comes.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (FTerminated || FHaltPending || Done()) loop.quit();
    });
    check.start(10);
    loop.exec();
  }
  RethrowPendingHalt();
}

void TApplication::ProcessMessages() {
  detail::EnsureGuiApplication();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  RethrowPendingHalt();
}

void TApplication::Terminate() { FTerminated = true; }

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
