#include "platform/gui/stdctrls.h"

#include "platform/gui/application.h"
#include "platform/gui/control_registration.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/stdctrls_peer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/runtime/rtti.h"

namespace {

const bool stdctrlsClassesRegistered =
    detail::RegisterCaptioned<TButton>("TButton") &&
    RegisterClass<TEdit, TControl>("TEdit").String("Text", &TEdit::Text, &TEdit::SetText).Registered() &&
    RegisterClass<TMemo, TControl>("TMemo").Object("Lines", &TMemo::Lines).Registered() &&
    RegisterClass<TCheckListBox, TControl>("TCheckListBox").Object("Items", &TCheckListBox::Items).Registered();

TForm* FormOf(TControl* C) {
  for (TControl* p = C; p != nullptr; p = p->Parent())
    if (auto* f = dynamic_cast<TForm*>(p)) return f;
  return nullptr;
}

// The memo's lines as the window shows them: no line feed after the last line.
std::string PlainText(const TControlStrings& Lines) {
  std::string t = Lines.Text();
  if (!t.empty()) t.pop_back();
  return t;
}

}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::Click() {
  if (FModalResult != mrNone)
    if (TForm* f = FormOf(this)) f->SetModalResult(FModalResult);
  TWinControl::Click();
}

bool TButton::DialogKey(Word Key, TWinControl* Focused) {
  const bool pressedByEnter = Focused == this || (FDefault && dynamic_cast<TButton*>(Focused) == nullptr);
  if (!((Key == VK_RETURN && pressedByEnter) || (Key == VK_ESCAPE && FCancel)) || !CanFocus()) return false;
  Click();
  return true;
}

detail::TControlPeer* TButton::CreatePeer(detail::TControlPeer* ParentPeer) {
  return detail::GuiBackend().NewButtonPeer(this, ParentPeer);
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

void TEdit::SetText(const std::string& Value) {
  if (Value == Caption()) return;
  SetCaption(Value);
  detail::RunGuarded(this, [this] {
    if (OnChange) OnChange(this);
  });
}

void TEdit::PeerTextChanged(const std::string& Value) { SetText(Value); }

void TEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) detail::PeerOf<detail::TEditPeer>(*this)->SetReadOnly(Value);
}

detail::TControlPeer* TEdit::CreatePeer(detail::TControlPeer* ParentPeer) {
  return detail::GuiBackend().NewEditPeer(this, ParentPeer);
}

void TEdit::PushAllToPeer() {
  TWinControl::PushAllToPeer();
  detail::PeerOf<detail::TEditPeer>(*this)->SetReadOnly(FReadOnly);
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetColor(clWindow);
  FLines.OnChange = [this] {
    if (HandleAllocated() && !FFromPeer) detail::PeerOf<detail::TMemoPeer>(*this)->SetPlainText(PlainText(FLines));
    if (OnChange) OnChange(this);
  };
}

void TMemo::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) detail::PeerOf<detail::TMemoPeer>(*this)->SetReadOnly(Value);
}

void TMemo::SetWantTabs(bool Value) {
  FWantTabs = Value;
  if (HandleAllocated()) detail::PeerOf<detail::TMemoPeer>(*this)->SetWantTabs(Value);
}

bool TMemo::WantsDialogKey(Word Key) const { return Key == VK_RETURN; }

void TMemo::PeerTextChanged(const std::string& Value) {
  if (Value + (Value.empty() ? "" : "\n") == FLines.Text()) return;
  FFromPeer = true;
  detail::RunGuarded(this, [&] { FLines.SetText(Value); });
  FFromPeer = false;
}

detail::TControlPeer* TMemo::CreatePeer(detail::TControlPeer* ParentPeer) {
  return detail::GuiBackend().NewMemoPeer(this, ParentPeer);
}

void TMemo::PushAllToPeer() {
  TWinControl::PushAllToPeer();
  auto* peer = detail::PeerOf<detail::TMemoPeer>(*this);
  peer->SetReadOnly(FReadOnly);
  peer->SetWantTabs(FWantTabs);
  peer->SetPlainText(PlainText(FLines));
}

TCheckListBox::TCheckListBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  FItems.OnChange = [this] { ItemsChanged(); };
}

void TCheckListBox::ItemsChanged() {
  FChecked.resize(static_cast<std::size_t>(FItems.Count()), false);
  if (FItemIndex >= FItems.Count()) FItemIndex = -1;
  if (HandleAllocated()) PushAllToPeer();
}

bool TCheckListBox::Checked(Integer Index) const {
  return Index >= 0 && Index < static_cast<Integer>(FChecked.size()) && FChecked[static_cast<std::size_t>(Index)];
}

void TCheckListBox::SetChecked(Integer Index, bool Value) {
  if (Index < 0 || Index >= static_cast<Integer>(FChecked.size())) return;
  FChecked[static_cast<std::size_t>(Index)] = Value;
  // Only the item's check box: a handler of the list's own events may call this while the item is in use.
  if (HandleAllocated()) detail::PeerOf<detail::TCheckListPeer>(*this)->SetItemChecked(Index, Value);
}

void TCheckListBox::SetItemIndex(Integer Value) {
  FItemIndex = Value >= 0 && Value < FItems.Count() ? Value : -1;
  if (HandleAllocated()) detail::PeerOf<detail::TCheckListPeer>(*this)->SetCurrentRow(FItemIndex);
}

void TCheckListBox::PeerItemClicked(Integer Index, bool CheckToggled) {
  if (Index < 0 || Index >= FItems.Count()) return;
  detail::RunGuarded(this, [&] {
    if (CheckToggled) {
      auto* peer = detail::PeerOf<detail::TCheckListPeer>(*this);
      FChecked[static_cast<std::size_t>(Index)] = peer->ItemChecked(Index);
      // The item under the highlight: a click on a check box moved it there first.
      const Integer current = peer->CurrentRow();
      if (current >= 0 && current < FItems.Count()) FItemIndex = current;
      if (OnClickCheck) OnClickCheck(this);
    } else {
      FItemIndex = Index;
      Click();
    }
  });
}

detail::TControlPeer* TCheckListBox::CreatePeer(detail::TControlPeer* ParentPeer) {
  return detail::GuiBackend().NewCheckListPeer(this, ParentPeer);
}

void TCheckListBox::PushAllToPeer() {
  TWinControl::PushAllToPeer();
  detail::PeerOf<detail::TCheckListPeer>(*this)->SetItems(FItems, FChecked, FItemIndex);
}
