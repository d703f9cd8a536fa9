#pragma once
// The window of a control, as the control sees it. A peer holds no state of its own: its control pushes every
// property to it, and it passes the window system's events to its control through the control's Peer* entry
// points (PeerMouseDown, PeerKeyDown, PeerPaint, ...). To show a painted control, the window copies the
// picture that PeerPaint returns, the control's off-screen bitmap. When the mouse rests on it, the window shows the
// control's HintToShow beside the mouse until the mouse leaves. A peer that lost its control (the control
// was freed) is hidden, ignores every event and is freed by the window system's event loop.

#include <string>

#include "platform/graphics/color.h"
#include "platform/runtime/types.h"

class TControl;
class TFont;

namespace detail {

class TControlPeer {
public:
  explicit TControlPeer(TControl* Control) : FControl(Control) {}
  virtual ~TControlPeer() = default;
  TControlPeer(const TControlPeer&) = delete;
  TControlPeer& operator=(const TControlPeer&) = delete;

  // The control, or nullptr once the peer was cut loose.
  TControl* Control() const noexcept { return FControl; }

  // A top-level window: the window system gives it a frame and shows it only when asked (ShowWindow).
  virtual bool IsWindow() const = 0;
  // Pixels in the parent's client area (the screen for a top-level window, whose frame comes on top).
  virtual void SetBounds(Integer Left, Integer Top, Integer Width, Integer Height) = 0;
  virtual void SetVisible(bool Value) = 0;
  virtual void SetEnabled(bool Value) = 0;
  virtual void PushText(const std::string&) {}
  virtual void PushColor(TColor) {}
  virtual void PushFont(const TFont& Font) = 0;
  // Asks for the window to show the control's picture anew at its next paint.
  virtual void Update() = 0;
  // Gives the window system the control's picture now, without waiting for the next paint or serving any other
  // message (a window that is not shown has nothing to give).
  virtual void PaintNow() { Update(); }
  // Holds the mouse (True) for this window until released (False).
  virtual void SetMouseGrab(bool Value) = 0;
  // Windows without a focus rule of their own take the focus from the Tab key when TabStop is on.
  virtual void SetTabStop(bool Value) = 0;
  virtual void SetFocus() = 0;
  virtual bool HasFocus() const = 0;

  // Cuts the peer loose from its control and leaves it to the event loop to free.
  void Detach() {
    FControl = nullptr;
    Release();
  }

protected:
  // Hides the window and has the event loop free it (and this peer with it).
  virtual void Release() = 0;

private:
  TControl* FControl;
};

}  // namespace detail
