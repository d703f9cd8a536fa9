#include "platform/gui/controls.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/control_peer.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/repaint_pace.h"
#include "platform/gui/virtual_keys.h"
#include "platform/runtime/rtti.h"
#include "platform/runtime/utf8.h"

namespace {
const bool controlClassesRegistered = RegisterClass<TControl, TComponent>("TControl")
                            .Object("Font", &TControl::Font)
                            .String("Hint", &TControl::Hint, &TControl::SetHint)
                            .Registered();

// The characters of UTF-8 text; a byte that starts no well-formed sequence gives U+FFFD.
std::u32string Utf8Characters(std::string_view Text) {
  std::u32string out;
  while (!Text.empty()) {
    const detail::TUtf8Sequence seq = detail::Utf8Decode(Text);
    out += seq.Length == 0 ? detail::Utf8Replacement : seq.Code;
    Text.remove_prefix(seq.Length == 0 ? 1 : seq.Length);
  }
  return out;
}

}  // namespace

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  FFont->OnChange = [this](TObject*) {
    if (FPeer) FPeer->PushFont(*FFont);
    Invalidate();
  };
}

TControl::~TControl() {
  if (FParent != nullptr) FParent->RemoveControl(this);
  FParent = nullptr;
  DestroyPeer();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FParent != nullptr) FParent->RemoveControl(this);
  DestroyPeer();
  FParent = AParent;
  if (FParent == nullptr) return;
  FParent->InsertControl(this);
  StoreBounds(FLeft, FTop, FWidth, FHeight);
  if (FParent->HandleAllocated()) HandleNeeded();
  FParent->Realign();
}

void TControl::StoreBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = std::max(AWidth, 0);
  FHeight = std::max(AHeight, 0);
  if (FParent != nullptr && !FParent->FAligning)
    FAnchorDistance = {FParent->Width() - (FLeft + FWidth), FParent->Height() - (FTop + FHeight)};
  PushBounds();
  if (resized) {
    FPaintNeeded = true;
    Resize();
  }
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  StoreBounds(ALeft, ATop, AWidth, AHeight);
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
  Invalidate();
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::PushBounds() {
  if (!FPeer || FInPeerResize) return;
  FPeer->SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent != nullptr) FParent->Realign();
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (FVisible && FParent != nullptr && FParent->HandleAllocated()) HandleNeeded();
  if (FPeer) FPeer->SetVisible(FVisible);
  if (FParent != nullptr) FParent->Realign();
  if (FRepaintPace && FRepaintPace->Pending()) {
    FRepaintPace->Drop();
    Repaint();
  }
}

bool TControl::Showing() const { return FVisible && (FParent == nullptr || FParent->Showing()); }

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (FPeer) FPeer->SetEnabled(FEnabled);
  Invalidate();
}

void TControl::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  if (FPeer) FPeer->PushText(FCaption);
  TextChanged();
  Invalidate();
}

bool TControl::ShowHint() const noexcept {
  return FParentShowHint && FParent != nullptr ? FParent->ShowHint() : FShowHint;
}

void TControl::SetShowHint(bool Value) {
  FShowHint = Value;
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool Value) {
  // Switched off, the control keeps the value it followed until then.
  if (!Value) FShowHint = ShowHint();
  FParentShowHint = Value;
}

std::string TControl::HintToShow() const {
  if (!ShowHint() || !Application()->ShowHint()) return {};
  for (const TControl* c = this; c != nullptr; c = c->FParent)
    if (!c->FHint.empty()) return c->FHint;
  return {};
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  if (FPeer) FPeer->PushColor(FColor);
  Invalidate();
}

void TControl::SetMouseCapture(bool Value) {
  FMouseCapture = Value;
  if (FPeer) FPeer->SetMouseGrab(Value);
}

void TControl::UpdateBitmapSize() {
  if (!FBitmap) {
    FBitmap = std::make_unique<TBitmap>();
    // Every change of the picture is shown: the window copies the bitmap at its next paint.
    FBitmap->Canvas()->OnChange = [this](TObject*) {
      if (FPeer && !FInPeerPaint) FPeer->Update();
    };
  }
  if (FBitmap->Width() == FWidth && FBitmap->Height() == FHeight) return;
  FBitmap->SetSize(FWidth, FHeight);
  // A bitmap sized while Paint runs receives the picture at once.
  if (!FPainting) FPaintNeeded = true;
}

TCanvas* TControl::Canvas() {
  UpdateBitmapSize();
  return FBitmap->Canvas();
}

void TControl::Invalidate() {
  FPaintNeeded = true;
  if (FPeer) FPeer->Update();
}

void TControl::RunPaint() {
  FPaintNeeded = false;
  if (FRepaintPace) FRepaintPace->Drop();
  const bool outer = !FPainting;
  FPainting = true;
  try {
    Paint();
  } catch (...) {
    if (outer) FPainting = false;
    throw;
  }
  if (outer) FPainting = false;
}

void TControl::Repaint() {
  // A control placed in a window that is not on screen yet paints when the window shows it.
  if (FParent != nullptr && !(FPeer && Showing())) {
    FPaintNeeded = true;
    return;
  }
  RunPaint();
  if (FPeer) FPeer->Update();
}

void TControl::RepaintPaced() {
  if (!(FPeer && Showing())) {
    Repaint();
    return;
  }
  if (!FRepaintPace) FRepaintPace = std::make_unique<detail::TRepaintPace>([this] { Repaint(); });
  if (FRepaintPace->Ask())
    Repaint();
  else
    FPaintNeeded = true;
}

void TControl::Update() {
  const bool waiting = FRepaintPace && FRepaintPace->Pending();
  if (FPaintNeeded || waiting) Repaint();
  if (FPeer && Showing()) FPeer->PaintNow();
}

void TControl::PaintTo(TBitmap& Target) {
  UpdateBitmapSize();
  RunPaint();
  Target.Assign(FBitmap.get());
}

const TBitmap* TControl::PeerPaint() {
  UpdateBitmapSize();
  if (FPaintNeeded) {
    FInPeerPaint = true;
    detail::RunGuarded(this, [this] { RunPaint(); });
    FInPeerPaint = false;
  }
  return FBitmap.get();
}

void TControl::PeerResized(Integer AWidth, Integer AHeight) {
  if (FInPeerResize || (AWidth == FWidth && AHeight == FHeight)) return;
  FInPeerResize = true;
  detail::RunGuarded(this, [&] { SetBounds(FLeft, FTop, AWidth, AHeight); });
  FInPeerResize = false;
}

void TControl::HandleNeeded() {
  if (FPeer) return;
  detail::GuiBackend().EnsureApplication();
  if (FParent != nullptr) {
    FParent->HandleNeeded();
    if (FPeer) return;  // the parent made the windows of its children
  }
  FPeer.reset(CreatePeer(FParent != nullptr ? FParent->FPeer.get() : nullptr));
  PushAllToPeer();
}

detail::TControlPeer* TControl::CreatePeer(detail::TControlPeer* ParentPeer) {
  return detail::GuiBackend().NewPaintPeer(this, ParentPeer);
}

void TControl::PushAllToPeer() {
  PushBounds();
  FPeer->SetEnabled(FEnabled);
  FPeer->PushText(FCaption);
  FPeer->PushFont(*FFont);
  FPeer->PushColor(FColor);
  if (!FPeer->IsWindow()) FPeer->SetVisible(FVisible);
  FPaintNeeded = true;
}

void TControl::DestroyPeer() {
  if (!FPeer) return;
  if (auto* wc = dynamic_cast<TWinControl*>(this))
    for (TControl* c : wc->FControls) c->DestroyPeer();
  FPeer.release()->Detach();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::PeerMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, bool Double) {
  if (!FEnabled) return;
  FMouseCapture = true;
  detail::RunGuarded(this, [&] {
    if (Double) {
      FClickPending = false;
      DblClick();
      MouseDown(Button, Shift + TShiftState{ssDouble}, X, Y);
    } else {
      FClickPending = Button == mbLeft;
      MouseDown(Button, Shift, X, Y);
    }
  });
}

void TControl::PeerMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FMouseCapture = false;
  if (!FEnabled) return;
  detail::RunGuarded(this, [&] {
    if (Button == mbLeft && FClickPending) {
      FClickPending = false;
      if (ClicksOnMouseUp() && ClientRect().Contains({X, Y})) Click();
    }
    MouseUp(Button, Shift, X, Y);
  });
}

void TControl::PeerMouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (!FEnabled) return;
  detail::RunGuarded(this, [&] { MouseMove(Shift, X, Y); });
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  for (TControl* c : FControls) {
    c->DestroyPeer();
    c->FParent = nullptr;
  }
  FControls.clear();
}

void TWinControl::InsertControl(TControl* Control) { FControls.push_back(Control); }

void TWinControl::RemoveControl(TControl* Control) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
  Realign();
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  const bool resized = AWidth != Width() || AHeight != Height();
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (resized) Realign();
}

void TWinControl::Realign() {
  if (FAligning) return;
  FAligning = true;
  AlignControls();
  FAligning = false;
}

void TWinControl::AlignControls() {
  TRect r = ClientRect();
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : FControls) {
      if (c->Align() != a || !c->Visible()) continue;
      switch (a) {
        case alTop:
          c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
          r.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
          r.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
          r.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
          r.Right -= c->Width();
          break;
        default:
          c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
          break;
      }
    }
  }
  for (TControl* c : FControls) {
    if (c->Align() != alNone) continue;
    const TAnchors an = c->Anchors();
    Integer l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (an.Contains(akRight)) {
      const Integer right = Width() - c->FAnchorDistance.X;
      if (an.Contains(akLeft)) w = right - l; else l = right - w;
    }
    if (an.Contains(akBottom)) {
      const Integer bottom = Height() - c->FAnchorDistance.Y;
      if (an.Contains(akTop)) h = bottom - t; else t = bottom - h;
    }
    c->SetBounds(l, t, w, h);
  }
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  if (Peer() != nullptr) Peer()->SetTabStop(Value);
}

void TWinControl::PushAllToPeer() {
  TControl::PushAllToPeer();
  Peer()->SetTabStop(FTabStop);
  for (TControl* c : FControls) c->HandleNeeded();
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c != nullptr; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  HandleNeeded();
  Peer()->SetFocus();
}

bool TWinControl::Focused() const { return Peer() != nullptr && Peer()->HasFocus(); }

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(char32_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}
void TWinControl::PreviewKey(Word&, TShiftState, bool) {}

bool TWinControl::DialogKey(Word Key, TWinControl* Focused) {
  // A copy: a button's click may place or remove controls.
  const std::vector<TControl*> controls = FControls;
  for (TControl* c : controls)
    if (auto* wc = dynamic_cast<TWinControl*>(c); wc != nullptr && wc->DialogKey(Key, Focused)) return true;
  return false;
}

bool TWinControl::PeerKeyDown(Word Key, TShiftState Shift, std::string& Text) {
  if (!Enabled()) return false;
  bool pass = false;
  detail::RunGuarded(this, [&] {
    if (Key != 0) {
      for (TWinControl* p = this; p != nullptr && Key != 0; p = p->Parent()) p->PreviewKey(Key, Shift, p != this);
      if (Key == 0) return;
      if ((Key == VK_RETURN || Key == VK_ESCAPE) && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) &&
          !Shift.Contains(ssAlt) && !WantsDialogKey(Key)) {
        TWinControl* top = this;
        while (top->Parent() != nullptr) top = top->Parent();
        if (top->DialogKey(Key, this)) return;
      }
      KeyDown(Key, Shift);
      if (Key == 0) return;
    }
    if (Text.empty()) {
      pass = true;
      return;
    }
    std::string typed;
    for (char32_t ch : Utf8Characters(Text)) {
      KeyPress(ch);
      if (ch != 0) detail::AppendUtf8(typed, ch);
    }
    Text = std::move(typed);
    pass = !Text.empty();
  });
  return pass;
}

void TWinControl::PeerKeyUp(Word Key, TShiftState Shift) {
  if (!Enabled() || Key == 0) return;
  detail::RunGuarded(this, [&] { KeyUp(Key, Shift); });
}

void TWinControl::PeerFocusChanged(bool In) {
  detail::RunGuarded(this, [&] {
    if (In)
      DoEnter();
    else
      DoExit();
  });
}
