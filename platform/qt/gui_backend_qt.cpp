#include "platform/gui/gui_backend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/gui/dialogs.h"
#include "platform/gui/form_peer.h"
#include "platform/gui/timer.h"
#include "platform/qt/peer.h"
#include "platform/qt/qt_app.h"

namespace detail {

namespace {

class TQtEventTimer : public TEventTimer {
public:
  explicit TQtEventTimer(std::function<void()> OnTick) {
    QObject::connect(&FTimer, &QTimer::timeout, std::move(OnTick));
  }
  void Start(unsigned Milliseconds) override { FTimer.start(static_cast<int>(Milliseconds)); }
  void Stop() override { FTimer.stop(); }
  bool Active() const override { return FTimer.isActive(); }

private:
  QTimer FTimer;
};

class TQtGuiBackend : public TGuiBackend {
public:
  void EnsureApplication() override { EnsureGuiApplication(); }
  TControlPeer* NewPaintPeer(TControl* Control, TControlPeer* ParentPeer) override {
    return new TPaintPeer(Control, ContainerOf(ParentPeer));
  }
  TTreeViewPeer* NewTreeViewPeer(TTreeView* View, TControlPeer* ParentPeer) override {
    return NewTreeViewWindow(View, ParentPeer);
  }
  TButtonPeer* NewButtonPeer(TButton* Button, TControlPeer* ParentPeer) override {
    return NewButtonWindow(Button, ParentPeer);
  }
  TEditPeer* NewEditPeer(TEdit* Edit, TControlPeer* ParentPeer) override { return NewEditWindow(Edit, ParentPeer); }
  TMemoPeer* NewMemoPeer(TMemo* Memo, TControlPeer* ParentPeer) override { return NewMemoWindow(Memo, ParentPeer); }
  TCheckListPeer* NewCheckListPeer(TCheckListBox* List, TControlPeer* ParentPeer) override {
    return NewCheckListWindow(List, ParentPeer);
  }
  TFormPeer* NewFormPeer(TForm* Form) override { return NewFormWindow(Form); }
  TPoint ScreenSize() override { return PrimaryScreenSize(); }
  std::unique_ptr<TEventTimer> NewTimer(std::function<void()> OnTick) override {
    EnsureGuiApplication();
    return std::make_unique<TQtEventTimer>(std::move(OnTick));
  }
  void ShowScreenCursor(TCursor Cursor, const TCursorImage* Picture) override { ShowQtScreenCursor(Cursor, Picture); }
  void Post(std::function<void()> F) override { QTimer::singleShot(0, std::move(F)); }
  // The stop conditions change only inside handlers of events, so they are looked at each time the loop has
  // handled what is there and is about to wait for more: an idle loop sleeps until the next event.
  void RunLoopUntil(const std::function<bool()>& Stop) override {
    while (!Stop()) {
      QEventLoop loop;
      const QMetaObject::Connection check =
          QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (Stop()) loop.quit();
          });
      loop.exec();
      QObject::disconnect(check);
    }
  }
  void ProcessEvents() override {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  Integer MessageBox(const std::string& Text, const std::string& Caption, Integer Flags) override {
    return QtMessageBox(Text, Caption, Flags);
  }
  bool ExecuteOpenDialog(TOpenDialog& Dialog) override { return QtExecuteOpenDialog(Dialog); }
};
}  // namespace

TGuiBackend& QtGuiBackend() {
  static TQtGuiBackend backend;
  return backend;
}

}  // namespace detail
