#include <algorithm>
#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/gui/application.h"
#include "platform/gui/form_peer.h"
#include "platform/qt/modal_return.h"
#include "platform/qt/peer.h"

namespace detail {

namespace {

// The window of a form: a top-level widget whose close box asks the form.
class TFormWindow : public TPeer<QWidget, false, TFormPeer> {
public:
  using TPeer::TPeer;
  void PushText(const std::string& Text) override { setWindowTitle(QString::fromStdString(Text)); }
  void PushColor(TColor Color) override {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(Color));
    setPalette(pal);
    setAutoFillBackground(true);
  }
  void SetWindowStyle(TFormBorderStyle BorderStyle, TBorderIcons BorderIcons, TFormStyle FormStyle) override {
    Qt::WindowFlags flags = Qt::Window;
    switch (BorderStyle) {
      case bsNone: flags |= Qt::FramelessWindowHint; break;
      case bsDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
      case bsToolWindow:
      case bsSizeToolWin: flags = Qt::Tool; break;
      default: break;
    }
    // The title bar's buttons are named one by one, so that the window manager offers only these.
    if (BorderStyle != bsNone) {
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      const bool tool = BorderStyle == bsToolWindow || BorderStyle == bsSizeToolWin;
      if (BorderIcons.Contains(biSystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (BorderStyle != bsDialog && !tool) {
          if (BorderIcons.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
          if (BorderIcons.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
        }
        if (BorderIcons.Contains(biHelp) && !tool) flags |= Qt::WindowContextHelpButtonHint;
      }
    }
    if (FormStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
  }
  void SetFixedSize(Integer Width, Integer Height) override {
    FConstraints.reset();
    setFixedSize(Width, Height);
  }
  void SetConstraints(const TSizeConstraints& Constraints) override {
    FConstraints = Constraints;
    ApplyConstraints();
  }
  void ShowWindow() override {
    show();
    activateWindow();
    // Shown again before the toolkit learnt that the window system moved the focus elsewhere, the window is
    // still the toolkit's focus window, and the window system's focus coming back to it changes nothing there:
    // the window is made the active one as it would be by a change of the focus window.
    if (QGuiApplication::focusWindow() == windowHandle() && !isActiveWindow()) QApplication::setActiveWindow(this);
  }
  void HideWindow() override { hide(); }
  bool WindowShown() const override { return isVisible(); }
  // A modal form is owned by the window that opens it (ModalOwner; its own owner, when that is a control or a
  // form, opens it), which gets its activation back when it ends.
  void SetModal(bool Value) override {
    setWindowModality(Value ? Qt::ApplicationModal : Qt::NonModal);
    const TComponent* opener = Control() != nullptr ? Control()->Owner() : nullptr;
    SetWindowOwner(*this, Value ? ModalOwner(opener) : nullptr);
    if (Value)
      FReturn.emplace(opener);
    else
      FReturn.reset();
  }

protected:
  // The frame is known once the window manager has framed the shown window, which then moves it or gives it the
  // activation.
  void showEvent(QShowEvent* e) override {
    ApplyConstraints();
    TPeer::showEvent(e);
  }
  void moveEvent(QMoveEvent* e) override {
    ApplyConstraints();
    TPeer::moveEvent(e);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange) ApplyConstraints();
    TPeer::changeEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (auto* f = dynamic_cast<TForm*>(Control())) RunGuarded(f, [f] { f->Close(); });
  }

private:
  // The toolkit bounds the client area: the constraints less the frame that the window system draws (none
  // before it is shown, or without a window manager).
  void ApplyConstraints() {
    if (!FConstraints) return;
    const TSizeConstraints& c = *FConstraints;
    const QMargins m = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize frame(m.left() + m.right(), m.top() + m.bottom());
    const auto bound = [](Integer Outer, int Frame, int Unbounded) {
      return Outer > 0 ? std::max(0, static_cast<int>(Outer) - Frame) : Unbounded;
    };
    const QSize least(bound(c.MinWidth, frame.width(), 0), bound(c.MinHeight, frame.height(), 0));
    const QSize largest(bound(c.MaxWidth, frame.width(), QWIDGETSIZE_MAX),
                        bound(c.MaxHeight, frame.height(), QWIDGETSIZE_MAX));
    if (least != minimumSize()) setMinimumSize(least);
    if (largest != maximumSize()) setMaximumSize(largest);
  }

  // None for a window of fixed size.
  std::optional<TSizeConstraints> FConstraints;
  std::optional<TModalReturn> FReturn;
};

}  // namespace

TFormPeer* NewFormWindow(TForm* Form) { return new TFormWindow(Form, nullptr); }

TPoint PrimaryScreenSize() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? TPoint{s->geometry().width(), s->geometry().height()} : TPoint{1024, 768};
}

}  // namespace detail
