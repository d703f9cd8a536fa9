#pragma once
// The window system behind the controls. The controls are written against this interface and the peer's
// (platform/gui/control_peer.h); the toolkit's backend (platform/qt) installs itself when the program starts.

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/gui/cursors.h"

class TButton;
class TCheckListBox;
class TControl;
class TOpenDialog;
class TEdit;
class TForm;
class TMemo;
class TTreeView;

namespace detail {

class TButtonPeer;
class TCheckListPeer;
class TControlPeer;
class TEventTimer;
class TEditPeer;
class TFormPeer;
class TMemoPeer;
class TTreeViewPeer;

class TGuiBackend {
public:
  virtual ~TGuiBackend() = default;
  // Makes the window system's application object when there is none yet.
  virtual void EnsureApplication() = 0;
  // The window of a custom-painted control inside the window of ParentPeer (nullptr: a top-level window).
  virtual TControlPeer* NewPaintPeer(TControl* Control, TControlPeer* ParentPeer) = 0;
  // The window of a tree view inside the window of ParentPeer.
  virtual TTreeViewPeer* NewTreeViewPeer(TTreeView* View, TControlPeer* ParentPeer) = 0;
  // The windows of the standard controls inside the window of ParentPeer (platform/gui/stdctrls_peer.h); a
  // button's window serves its descendants too.
  virtual TButtonPeer* NewButtonPeer(TButton* Button, TControlPeer* ParentPeer) = 0;
  virtual TEditPeer* NewEditPeer(TEdit* Edit, TControlPeer* ParentPeer) = 0;
  virtual TMemoPeer* NewMemoPeer(TMemo* Memo, TControlPeer* ParentPeer) = 0;
  virtual TCheckListPeer* NewCheckListPeer(TCheckListBox* List, TControlPeer* ParentPeer) = 0;
  // The top-level window of a form.
  virtual TFormPeer* NewFormPeer(TForm* Form) = 0;
  // The screen's size in pixels.
  virtual TPoint ScreenSize() = 0;
  // A timer of the event loop that runs OnTick each time it fires, not yet started.
  virtual std::unique_ptr<TEventTimer> NewTimer(std::function<void()> OnTick) = 0;
  // Shows Cursor over every window of the program, or, for crDefault, lets each window show its own again.
  // Picture is the picture registered under a positive Cursor (nullptr for none).
  virtual void ShowScreenCursor(TCursor Cursor, const TCursorImage* Picture) = 0;
  // Runs F from the event loop once the current event is handled.
  virtual void Post(std::function<void()> F) = 0;
  // Handles the window system's events until Stop() returns True. Stop is asked first and then whenever the
  // pending events have been handled and the loop is about to wait, never while nothing happens: a stop
  // condition must change only inside the handler of an event (a timer, a window message, a posted call).
  virtual void RunLoopUntil(const std::function<bool()>& Stop) = 0;
  // Handles the pending events and returns.
  virtual void ProcessEvents() = 0;
  // The window system's own dialogs, as the default dialog provider shows them (see TDialogProvider).
  virtual Integer MessageBox(const std::string& Text, const std::string& Caption, Integer Flags) = 0;
  virtual bool ExecuteOpenDialog(TOpenDialog& Dialog) = 0;
};

// The installed backend; throws EInvalidOperation when there is none.
TGuiBackend& GuiBackend();
// Installs Backend (not owned; it must outlive every control) and returns the one before, or nullptr.
TGuiBackend* SetGuiBackend(TGuiBackend* Backend);

}  // namespace detail
