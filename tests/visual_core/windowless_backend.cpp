// The window system of the Qt-free model tests: an event loop with nothing in it. A painted control's window
// keeps nothing and shows nowhere, timers can be made and started but never fire, pending events are none, the
// screen's cursor shows nowhere; the standard controls' windows, forms, dialogs and waiting loops are not
// served, so that a test needing them fails at once (it belongs to the visual area).

#include "platform/gui/control_peer.h"
#include "tests/support/idle_timer.h"
#include "tests/support/quiet_window.h"
#include "tests/support/unserved_backend.h"

namespace {

using TIdleWindow = testsupport::TQuietWindow<detail::TControlPeer>;

class TWindowlessBackend : public testsupport::TUnservedBackend {
public:
  TWindowlessBackend() : TUnservedBackend("no window system in the model tests") {}
  detail::TControlPeer* NewPaintPeer(TControl* Control, detail::TControlPeer*) override {
    return new TIdleWindow(Control);
  }
  std::unique_ptr<detail::TEventTimer> NewTimer(std::function<void()>) override {
    return std::make_unique<testsupport::TIdleTimer>();
  }
  void ShowScreenCursor(TCursor, const TCursorImage*) override {}
};

TWindowlessBackend Windowless;
const bool windowlessInstalled = (detail::SetGuiBackend(&Windowless), true);

}  // namespace
