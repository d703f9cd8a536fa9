#pragma once
// The standard controls that the forms place. Panels, labels, speed buttons and images paint themselves
// through Paint (so they paint without a window); buttons, edits, memos and check-list boxes use the window
// system's own controls once their window exists and keep all their state in the component before.

#include <memory>
#include <string>

#include "platform/gui/control_strings.h"
#include "platform/gui/forms.h"

enum TPanelBevel : Byte { bvNone, bvLowered, bvRaised, bvSpace };

// A panel: a face in Color with a one-pixel bevel and its caption centred.
class TPanel : public TCustomControl {
public:
  explicit TPanel(TComponent* AOwner);
  TPanelBevel BevelOuter() const noexcept { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);

protected:
  void Paint() override;

private:
  TPanelBevel FBevelOuter = bvRaised;
};

// A line of text in the font's colour, on Color unless Transparent; AutoSize fits the control to the text,
// also when the caption changes. With WordWrap the text is broken into lines within the label's width (left
// aligned), and AutoSize fits only the height.
class TLabel : public TGraphicControl {
public:
  explicit TLabel(TComponent* AOwner);
  bool AutoSize() const noexcept { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const noexcept { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool Transparent() const noexcept { return FTransparent; }
  void SetTransparent(bool Value);
  TAlignment Alignment() const noexcept { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Fits the size to the caption when AutoSize is on.
  void AdjustSize();

protected:
  void Paint() override;
  void TextChanged() override { AdjustSize(); }

private:
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = false;
  TAlignment FAlignment = taLeftJustify;
};

// A speed button: glyph and caption on the button face; flat buttons show their rim only while pressed.
// Click fires when the left button is released over it.
class TSpeedButton : public TGraphicControl {
public:
  explicit TSpeedButton(TComponent* AOwner);
  bool Flat() const noexcept { return FFlat; }
  void SetFlat(bool Value);
  TBitmap* Glyph() const noexcept { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
  bool Pressed() const noexcept { return FPressed; }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

protected:
  void Paint() override;

private:
  bool FFlat = false;
  bool FPressed = false;
  std::unique_ptr<TBitmap> FGlyph;
};

// A push button. A click sets the modal result of the form it stands on when its own ModalResult is not
// mrNone. Default buttons answer Enter, cancel buttons Esc, on their form (TWinControl's dialog keys); Enter
// presses the focused button instead of the default one, and Space presses the focused button.
class TButton : public TWinControl {
public:
  explicit TButton(TComponent* AOwner);
  TModalResult ModalResult() const noexcept { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Default() const noexcept { return FDefault; }
  void SetDefault(bool Value) { FDefault = Value; }
  bool Cancel() const noexcept { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  void Click() override;
  bool DialogKey(Word Key, TWinControl* Focused) override;

protected:
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;
  bool ClicksOnMouseUp() const override { return !HandleAllocated(); }

private:
  TModalResult FModalResult = mrNone;
  bool FDefault = false;
  bool FCancel = false;
};

// A push button with a glyph beside its caption.
class TBitBtn : public TButton {
public:
  explicit TBitBtn(TComponent* AOwner);
  TBitmap* Glyph() const noexcept { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }

protected:
  void PushAllToPeer() override;

private:
  std::unique_ptr<TBitmap> FGlyph;
};

// A one-line edit. OnChange fires after every change of Text, by the user or by SetText.
class TEdit : public TWinControl {
public:
  explicit TEdit(TComponent* AOwner);
  const std::string& Text() const noexcept { return Caption(); }
  void SetText(const std::string& Value);
  bool ReadOnly() const noexcept { return FReadOnly; }
  void SetReadOnly(bool Value);
  TNotifyEvent OnChange;
  // The window's text changed (typing).
  void PeerTextChanged(const std::string& Value);

protected:
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;
  void PushAllToPeer() override;

private:
  bool FReadOnly = false;
};

// A multi-line edit; Lines holds its text line by line. With WantTabs off (the default) Tab moves the focus to
// the next control in the tab order and Shift+Tab to the one before, as in every other control of the form; with
// WantTabs on both type a tab character. Ctrl+Tab (also with Shift) never leaves the memo: the form takes no Tab
// with Ctrl held, so the memo types a tab character for it either way. A read-only memo types none, and Tab
// leaves it whatever WantTabs says.
class TMemo : public TWinControl {
public:
  explicit TMemo(TComponent* AOwner);
  TControlStrings* Lines() noexcept { return &FLines; }
  std::string Text() const { return FLines.Text(); }
  void SetText(const std::string& Value) { FLines.SetText(Value); }
  bool ReadOnly() const noexcept { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool WantTabs() const noexcept { return FWantTabs; }
  void SetWantTabs(bool Value);
  // Enter types a line break: it never presses the form's default button.
  bool WantsDialogKey(Word Key) const override;
  TNotifyEvent OnChange;
  void PeerTextChanged(const std::string& Value);

protected:
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;
  void PushAllToPeer() override;

private:
  TControlStrings FLines;
  bool FReadOnly = false;
  bool FWantTabs = false;
  bool FFromPeer = false;
};

// A list of items with a check box each. ItemIndex is 0-based, -1 for no selection. A click on an item, or a
// key that moves the highlight to it, selects it and fires OnClick; a click on its check box, or Space on the
// highlighted item, toggles the box and fires OnClickCheck with the item selected.
class TCheckListBox : public TWinControl {
public:
  explicit TCheckListBox(TComponent* AOwner);
  TControlStrings* Items() noexcept { return &FItems; }
  bool Checked(Integer Index) const;
  void SetChecked(Integer Index, bool Value);
  Integer ItemIndex() const noexcept { return FItemIndex; }
  void SetItemIndex(Integer Value);
  TNotifyEvent OnClickCheck;
  void PeerItemClicked(Integer Index, bool CheckToggled);

protected:
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;
  void PushAllToPeer() override;
  bool ClicksOnMouseUp() const override { return false; }

private:
  void ItemsChanged();
  TControlStrings FItems;
  std::vector<bool> FChecked;
  Integer FItemIndex = -1;
};

// A picture: the bitmap drawn at the top left (or centred, or stretched to the control).
class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* AOwner);
  TBitmap* Picture() const noexcept { return FPicture.get(); }
  bool Stretch() const noexcept { return FStretch; }
  void SetStretch(bool Value);
  bool Center() const noexcept { return FCenter; }
  void SetCenter(bool Value);

protected:
  void Paint() override;

private:
  std::unique_ptr<TBitmap> FPicture;
  bool FStretch = false;
  bool FCenter = false;
};
