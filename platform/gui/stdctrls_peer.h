#pragma once
// The windows of the standard controls that use the window system's own controls (buttons, edits, memos,
// check-list boxes), as those controls see them. The control keeps all the state and pushes it; the window
// reports the user's input through the control's Peer* entry points and Click.

#include <string>
#include <vector>

#include "platform/gui/control_peer.h"
#include "platform/gui/control_strings.h"
#include "platform/gui/controls.h"

class TBitmap;

namespace detail {

// The window of Control as the interface Peer of its kind; the control must have its window.
template <class Peer>
Peer* PeerOf(const TControl& Control) {
  return static_cast<Peer*>(Control.Peer());
}

// A push button; its caption comes through PushText.
class TButtonPeer : public TControlPeer {
public:
  using TControlPeer::TControlPeer;
  // The icon beside the caption, shown at the bitmap's size; an empty bitmap takes the icon away.
  virtual void SetGlyph(const TBitmap& Glyph) = 0;
};

// A one-line edit. PushText changes the window's text only when it differs, so that the window's echo of a
// typed change leaves the caret and the selection where they are.
class TEditPeer : public TControlPeer {
public:
  using TControlPeer::TControlPeer;
  virtual void SetReadOnly(bool Value) = 0;
};

// A multi-line edit.
class TMemoPeer : public TControlPeer {
public:
  using TControlPeer::TControlPeer;
  virtual void SetReadOnly(bool Value) = 0;
  // Whether Tab and Shift+Tab type a tab character (see TMemo::WantTabs) instead of moving the focus.
  virtual void SetWantTabs(bool Value) = 0;
  // Replaces the window's text: lines separated by line feeds, none after the last. The window may report the
  // new text back as a change.
  virtual void SetPlainText(const std::string& Text) = 0;
};

// A list with a check box on each item. Rows are 0-based, -1 for none.
class TCheckListPeer : public TControlPeer {
public:
  using TControlPeer::TControlPeer;
  // Builds the items anew from Items, item i checked when Checked[i] is (Checked has Items.Count() entries),
  // and makes Current the current row; none of it is reported back.
  virtual void SetItems(const TControlStrings& Items, const std::vector<bool>& Checked, Integer Current) = 0;
  // Sets only the check box of item Index (ignored outside the items), without reporting it back.
  virtual void SetItemChecked(Integer Index, bool Value) = 0;
  virtual void SetCurrentRow(Integer Index) = 0;
  virtual Integer CurrentRow() const = 0;
  // Whether the check box of item Index is checked (False outside the items).
  virtual bool ItemChecked(Integer Index) const = 0;
  // Where item Index shows, in the control's coordinates (empty outside the items).
  virtual TRect ItemRect(Integer Index) const = 0;
};

}  // namespace detail
