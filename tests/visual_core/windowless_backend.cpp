// The window system of the Qt-free model tests: an event loop with nothing in it. A painted control's window
// keeps nothing and shows nowhere, timers can be made and started but never fire, pending events are none, the
// screen's cursor shows nowhere; the standard controls' windows, forms, dialogs and waiting loops are not
// served, so that a test needing them fails at once (it belongs to the visual area).

#include <stdexcept>

#include "platform/gui/control_peer.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/timer.h"
#include "tests/support/quiet_window.h"

namespace {

using TIdleWindow = testsupport::TQuietWindow<detail::TControlPeer>;

class TIdleTimer : public detail::TEventTimer {
public:
  void Start(unsigned) override { FActive = true; }
  void Stop() override { FActive = false; }
  bool Active() const override { return FActive; }

private:
  bool FActive = false;
};

class TWindowlessBackend : public detail::TGuiBackend {
public:
  void EnsureApplication() override {}
  detail::TControlPeer* NewPaintPeer(TControl* Control, detail::TControlPeer*) override {
    return new TIdleWindow(Control);
  }
  detail::TTreeViewPeer* NewTreeViewPeer(TTreeView*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TButtonPeer* NewButtonPeer(TButton*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TEditPeer* NewEditPeer(TEdit*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TMemoPeer* NewMemoPeer(TMemo*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TCheckListPeer* NewCheckListPeer(TCheckListBox*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TFormPeer* NewFormPeer(TForm*) override { throw Unserved(); }
  TPoint ScreenSize() override { throw Unserved(); }
  std::unique_ptr<detail::TEventTimer> NewTimer(std::function<void()>) override {
    return std::make_unique<TIdleTimer>();
  }
  void ShowScreenCursor(TCursor, const TCursorImage*) override {}
  void Post(std::function<void()>) override { throw Unserved(); }
  void RunLoopUntil(const std::function<bool()>&) override { throw Unserved(); }
  void ProcessEvents() override {}
  Integer MessageBox(const std::string&, const std::string&, Integer) override { throw Unserved(); }
  bool ExecuteOpenDialog(TOpenDialog&) override { throw Unserved(); }

private:
  static std::logic_error Unserved() { return std::logic_error("no window system in the model tests"); }
};

TWindowlessBackend Windowless;
const bool windowlessInstalled = (detail::SetGuiBackend(&Windowless), true);

}  // namespace
