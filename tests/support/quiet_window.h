#pragma once
// A control's window for tests without a window system: it ignores everything the control pushes, is never a
// window of its own and never has the focus; it is freed once its control lets go. Interface is the peer
// interface of the control's kind (detail::TControlPeer or one derived from it); a test derives from it to keep
// what its kind of control pushes.

#include "platform/gui/control_peer.h"

namespace testsupport {

template <class Interface>
class TQuietWindow : public Interface {
public:
  using Interface::Interface;
  bool IsWindow() const override { return false; }
  void SetBounds(Integer, Integer, Integer, Integer) override {}
  void SetVisible(bool) override {}
  void SetEnabled(bool) override {}
  void PushFont(const TFont&) override {}
  void Update() override {}
  void SetMouseGrab(bool) override {}
  void SetTabStop(bool) override {}
  void SetFocus() override {}
  bool HasFocus() const override { return false; }

protected:
  void Release() override { delete this; }
};

}  // namespace testsupport
