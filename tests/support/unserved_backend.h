#pragma once
// A window system for tests that serves nothing: making the application and serving pending events do nothing,
// and every other service fails at once with a logic error that names the fake (Whose), so that a test needing
// what its fake does not serve fails where it asks. A test derives from it and serves what it needs.

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/gui/gui_backend.h"

namespace testsupport {

class TUnservedBackend : public detail::TGuiBackend {
public:
  explicit TUnservedBackend(std::string Whose) : FWhose(std::move(Whose)) {}

  void EnsureApplication() override {}
  detail::TControlPeer* NewPaintPeer(TControl*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TTreeViewPeer* NewTreeViewPeer(TTreeView*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TButtonPeer* NewButtonPeer(TButton*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TEditPeer* NewEditPeer(TEdit*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TMemoPeer* NewMemoPeer(TMemo*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TCheckListPeer* NewCheckListPeer(TCheckListBox*, detail::TControlPeer*) override { throw Unserved(); }
  detail::TFormPeer* NewFormPeer(TForm*) override { throw Unserved(); }
  TPoint ScreenSize() override { throw Unserved(); }
  std::unique_ptr<detail::TEventTimer> NewTimer(std::function<void()>) override { throw Unserved(); }
  void ShowScreenCursor(TCursor, const TCursorImage*) override { throw Unserved(); }
  void Post(std::function<void()>) override { throw Unserved(); }
  void RunLoopUntil(const std::function<bool()>&) override { throw Unserved(); }
  void ProcessEvents() override {}
  Integer MessageBox(const std::string&, const std::string&, Integer) override { throw Unserved(); }
  bool ExecuteOpenDialog(TOpenDialog&) override { throw Unserved(); }

protected:
  std::logic_error Unserved() const { return std::logic_error(FWhose); }

private:
  std::string FWhose;
};

}  // namespace testsupport
