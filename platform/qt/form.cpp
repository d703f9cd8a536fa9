#include "platform/gui/forms.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/qt/peer.h"
#include "platform/qt/qt_app.h"
#include "platform/runtime/rtti.h"

namespace {
const bool registered =
    RegisterClass<TForm, TControl>("TForm").String("Caption", &TForm::Caption, &TForm::SetCaption).Registered();
}  // namespace

namespace {

// The window of a form: a top-level widget whose close box asks the form.
class TFormPeer : public detail::TPeer<QWidget, false> {
public:
  using TPeer::TPeer;
  void PushText(const std::string& Text) override { setWindowTitle(QString::fromStdString(Text)); }
  void PushColor(TColor Color) override {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, detail::ToQColor(Color));
    setPalette(pal);
    setAutoFillBackground(true);
  }

protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (auto* f = dynamic_cast<TForm*>(Control())) detail::RunGuarded(f, [f] { f->Close(); });
  }
};

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  TControl::SetVisible(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  *FAlive = false;
  if (OnDestroy) detail::RunGuarded(this, [this] { OnDestroy(this); });
}

void TForm::AfterConstruction() {
  if (OnCreate) OnCreate(this);
}

detail::TControlPeer* TForm::CreatePeer(detail::TControlPeer*) { return new TFormPeer(this, nullptr); }

void TForm::PushAllToPeer() {
  QWidget* w = Peer()->Widget();
  Qt::WindowFlags flags = Qt::Window;
  switch (FBorderStyle) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    default: break;
  }
  if (FFormStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  w->setWindowFlags(flags);
  TWinControl::PushAllToPeer();
  const bool fixed = FBorderStyle == bsDialog || FBorderStyle == bsSingle || FBorderStyle == bsToolWindow;
  if (fixed) w->setFixedSize(Width(), Height());
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  FBorderStyle = Value;
  if (HandleAllocated()) PushAllToPeer();
}

void TForm::SetFormStyle(TFormStyle Value) {
  FFormStyle = Value;
  if (HandleAllocated()) PushAllToPeer();
}

TPoint TForm::ScreenSize() {
  detail::EnsureGuiApplication();
  const QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? TPoint{s->geometry().width(), s->geometry().height()} : TPoint{1024, 768};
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
    if (HandleAllocated() && Visible()) Peer()->Widget()->show();
  } else {
    TControl::SetVisible(false);
    if (HandleAllocated()) Peer()->Widget()->hide();
    if (OnHide) OnHide(this);
  }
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
  QWidget* w = Peer()->Widget();
  if (w->isVisible()) w->hide();
  w->setWindowModality(Qt::ApplicationModal);
  if (Visible())
    w->show();
  else
    Show();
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
  if (HandleAllocated()) Peer()->Widget()->setWindowModality(Qt::NonModal);
  return FModalResult;
}

void TForm::Release() {
  Hide();
  if (FReleased) return;
  FReleased = true;
  std::weak_ptr<bool> alive = FAlive;
  QTimer::singleShot(0, [this, alive] {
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
