#include <optional>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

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
  void SetWindowStyle(TFormBorderStyle BorderStyle, TFormStyle FormStyle) override {
    Qt::WindowFlags flags = Qt::Window;
    switch (BorderStyle) {
      case bsNone: flags |= Qt::FramelessWindowHint; break;
      case bsDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
      case bsToolWindow:
      case bsSizeToolWin: flags = Qt::Tool; break;
      default: break;
    }
    if (FormStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
  }
  void SetFixedSize(Integer Width, Integer Height) override { setFixedSize(Width, Height); }
  void ShowWindow() override {
    show();
    activateWindow();
  }
  void HideWindow() override { hide(); }
  bool WindowShown() const override { return isVisible(); }
  // A modal form is owned by the window that is active when it goes modal, which gets its activation back when
  // it ends; a form shown once more is owned by the window active then.
  void SetModal(bool Value) override {
    setWindowModality(Value ? Qt::ApplicationModal : Qt::NonModal);
    SetWindowOwner(*this, Value ? ModalOwner() : nullptr);
    if (Value)
      FReturn.emplace();
    else
      FReturn.reset();
  }

protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (auto* f = dynamic_cast<TForm*>(Control())) RunGuarded(f, [f] { f->Close(); });
  }

private:
  std::optional<TModalReturn> FReturn;
};

}  // namespace

TFormPeer* NewFormWindow(TForm* Form) { return new TFormWindow(Form, nullptr); }

TPoint PrimaryScreenSize() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? TPoint{s->geometry().width(), s->geometry().height()} : TPoint{1024, 768};
}

}  // namespace detail
