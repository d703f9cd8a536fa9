#pragma once
// The top-level window of a form, as the form sees it (beside what every control's window does).

#include "platform/gui/control_peer.h"
#include "platform/gui/forms.h"

namespace detail {

class TFormPeer : public TControlPeer {
public:
  using TControlPeer::TControlPeer;
  // The frame and the window's place among the others.
  virtual void SetWindowStyle(TFormBorderStyle BorderStyle, TBorderIcons BorderIcons, TFormStyle FormStyle) = 0;
  // The bounds of the window's size with its frame.
  virtual void SetConstraints(const TSizeConstraints& Constraints) = 0;
  // The user cannot resize the window from this client size on.
  virtual void SetFixedSize(Integer Width, Integer Height) = 0;
  // Shows the window and makes it the active one, which takes the keyboard and shows hints, as the window
  // system does with a window that a program shows.
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  virtual bool WindowShown() const = 0;
  // While modal, the other windows of the program get no input.
  virtual void SetModal(bool Value) = 0;
};

}  // namespace detail
