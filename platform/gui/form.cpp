#include "platform/gui/forms.h"

#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form_peer.h"
#include "platform/gui/gui_backend.h"
#include "platform/runtime/rtti.h"

namespace {
const bool formClassesRegistered =
    RegisterClass<TForm, TControl>("TForm").String("Caption", &TForm::Caption, &TForm::SetCaption).Registered();

detail::TFormPeer* FormPeer(const TForm& Form) { return static_cast<detail::TFormPeer*>(Form.Peer()); }
}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  TControl::SetVisible(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  *FAlive = false;
  Application()->FormDestroyed(this);
  if (OnDestroy) detail::RunGuarded(this, [this] { OnDestroy(this); });
}

void TForm::AfterConstruction() {
  if (OnCreate) OnCreate(this);
}

detail::TControlPeer* TForm::CreatePeer(detail::TControlPeer*) { return detail::GuiBackend().NewFormPeer(this); }

void TForm::PushAllToPeer() {
  FormPeer(*this)->SetWindowStyle(FBorderStyle, FBorderIcons, FFormStyle);
  TWinControl::PushAllToPeer();
  const bool fixed = FBorderStyle == bsDialog || FBorderStyle == bsSingle || FBorderStyle == bsToolWindow;
  if (fixed)
    FormPeer(*this)->SetFixedSize(Width(), Height());
  else
    FormPeer(*this)->SetConstraints(FConstraints);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  FBorderStyle = Value;
  if (HandleAllocated()) PushAllToPeer();
}

void TForm::SetBorderIcons(TBorderIcons Value) {
  FBorderIcons = Value;
  if (HandleAllocated()) PushAllToPeer();
}

void TForm::SetConstraints(const TSizeConstraints& Value) {
  FConstraints = Value;
  if (HandleAllocated()) PushAllToPeer();
}

void TForm::SetFormStyle(TFormStyle Value) {
  FFormStyle = Value;
  if (HandleAllocated()) PushAllToPeer();
}

TPoint TForm::ScreenSize() {
  detail::TGuiBackend& backend = detail::GuiBackend();
  backend.EnsureApplication();
  return backend.ScreenSize();
}

void TForm::PlaceOnScreen() {
  const TPoint screen = ScreenSize();
  TRect around = Rect(0, 0, screen.X, screen.Y);
  if (FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) {
    const TForm* other = FPosition == poMainFormCenter ? Application()->MainForm() : dynamic_cast<TForm*>(Owner());
    if (other != nullptr && other != this) around = other->BoundsRect();
  } else if (FPosition != poScreenCenter && FPosition != poDesktopCenter) {
    return;
  }
  SetBounds(around.Left + (around.Width() - Width()) / 2, around.Top + (around.Height() - Height()) / 2, Width(),
            Height());
}

void TForm::SetVisible(bool Value) {
  if (Value == Visible()) return;
  if (Value) {
    PlaceOnScreen();
    HandleNeeded();
    TControl::SetVisible(true);
    if (OnShow) OnShow(this);
    if (HandleAllocated() && Visible()) FormPeer(*this)->ShowWindow();
    if (Visible()) FocusActiveControl();
  } else {
    TControl::SetVisible(false);
    if (HandleAllocated()) FormPeer(*this)->HideWindow();
    if (OnHide) OnHide(this);
  }
}

void TForm::FocusActiveControl() {
  if (FActiveControl != nullptr && FActiveControl->CanFocus()) FActiveControl->SetFocus();
}

void TForm::Close() {
  // A modal form closes when its modal loop sees the result.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (Application()->MainForm() == this) {
    Hide();
    Application()->Terminate();
  } else if (action == caFree) {
    Release();
  } else {
    Hide();
  }
}

void TForm::SetModalResult(TModalResult Value) { FModalResult = Value; }

TModalResult TForm::ShowModal() {
  FModalResult = mrNone;
  FModal = true;
  TModalResult result = mrNone;
  try {
    result = DialogProvider()->ShowModal(*this);
  } catch (...) {
    FModal = false;
    throw;
  }
  FModal = false;
  return result;
}

TModalResult TForm::RunModalLoop() {
  // The window system takes the modality when the window is shown, not later: the other windows get no input
  // (clicks, keys) until this one is hidden again.
  HandleNeeded();
  detail::TFormPeer* peer = FormPeer(*this);
  if (peer->WindowShown()) peer->HideWindow();
  peer->SetModal(true);
  if (Visible()) {
    peer->ShowWindow();
    FocusActiveControl();
  } else {
    Show();
  }
  for (;;) {
    Application()->RunLoopUntil([this] { return FModalResult != mrNone || !Visible(); });
    if (FModalResult == mrNone) FModalResult = mrCancel;
    if (!Visible() || Application()->Terminated()) break;
    TCloseAction action = caHide;
    detail::RunGuarded(this, [&] {
      if (OnClose) OnClose(this, action);
    });
    if (action != caNone) break;
    FModalResult = mrNone;
  }
  Hide();
  if (HandleAllocated()) FormPeer(*this)->SetModal(false);
  return FModalResult;
}

void TForm::Release() {
  Hide();
  if (FReleased) return;
  FReleased = true;
  std::weak_ptr<bool> alive = FAlive;
  detail::GuiBackend().Post([this, alive] {
    if (auto a = alive.lock(); a && *a) delete this;
  });
}

void TForm::PreviewKey(Word& Key, TShiftState Shift, bool FromChild) {
  if (OnShortCut) {
    bool handled = false;
    OnShortCut(Key, Shift, handled);
    if (handled) {
      Key = 0;
      return;
    }
  }
  if (FromChild && FKeyPreview) KeyDown(Key, Shift);
}
