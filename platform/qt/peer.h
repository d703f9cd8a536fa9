#pragma once
// The Qt widgets behind the window of a control (platform/gui/control_peer.h) and the translation of the
// widgets' events into the control's entry points.

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include "platform/gui/control_peer.h"
#include "platform/gui/controls.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/comctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/stdctrls.h"
#include "platform/qt/qt_canvas_target.h"

namespace detail {

// Keys of the numeric keypad (Modifiers with the keypad flag) give the keypad's own codes, as the system's
// keyboard does: VK_NUMPAD0..9, VK_ADD, VK_SUBTRACT, VK_MULTIPLY, VK_DIVIDE, VK_DECIMAL.
Word VirtualKeyFromQt(int Key, Qt::KeyboardModifiers Modifiers = {});
int QtKeyFromVirtual(Word Key);
// The keypad flag that a key of the keypad carries in the toolkit's events.
Qt::KeyboardModifiers KeypadModifierOf(Word Key);
TShiftState ShiftFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);

class TButtonPeer;
class TCheckListPeer;
class TEditPeer;
class TFormPeer;
class TMemoPeer;
class TTreeViewPeer;

// The top-level window of a form, and the size of the screen it goes on.
TFormPeer* NewFormWindow(TForm* Form);
TPoint PrimaryScreenSize();
// The window of a tree view.
TTreeViewPeer* NewTreeViewWindow(TTreeView* View, TControlPeer* ParentPeer);
// The application's override cursor (see TGuiBackend::ShowScreenCursor).
void ShowQtScreenCursor(TCursor Cursor, const TCursorImage* Picture);
// The window system's message box and file-open dialog (see TDialogProvider).
Integer QtMessageBox(const std::string& Text, const std::string& Caption, Integer Flags);
bool QtExecuteOpenDialog(TOpenDialog& Dialog);
// The windows of the standard controls (platform/qt/stdctrls.cpp).
TButtonPeer* NewButtonWindow(TButton* Button, TControlPeer* ParentPeer);
TEditPeer* NewEditWindow(TEdit* Edit, TControlPeer* ParentPeer);
TMemoPeer* NewMemoWindow(TMemo* Memo, TControlPeer* ParentPeer);
TCheckListPeer* NewCheckListWindow(TCheckListBox* List, TControlPeer* ParentPeer);

// The widget behind a control's peer.
class TWidgetHolder {
public:
  virtual ~TWidgetHolder() = default;
  virtual QWidget* Widget() = 0;
  const QWidget* Widget() const { return const_cast<TWidgetHolder*>(this)->Widget(); }
  // The widget that holds the peers of child controls.
  virtual QWidget* Container() { return Widget(); }
};

// A Qt widget as the window of a control: Interface (TControlPeer or one derived from it) carried out on the
// widget.
template <class Interface>
class TWidgetPeer : public Interface, public TWidgetHolder {
public:
  using Interface::Interface;

  bool IsWindow() const override { return Widget()->isWindow(); }
  void SetBounds(Integer Left, Integer Top, Integer Width, Integer Height) override {
    QWidget* w = Widget();
    if (w->isWindow()) {
      w->move(Left, Top);
      w->resize(Width, Height);
    } else {
      w->setGeometry(Left, Top, Width, Height);
    }
  }
  void SetVisible(bool Value) override { Widget()->setVisible(Value); }
  void SetEnabled(bool Value) override { Widget()->setEnabled(Value); }
  void PushFont(const TFont& Font) override { Widget()->setFont(ToQFont(Font)); }
  void Update() override { Widget()->update(); }
  void PaintNow() override {
    QWidget* w = Widget();
    if (w->isVisible()) w->repaint();
  }
  void SetMouseGrab(bool Value) override {
    if (Value)
      Widget()->grabMouse();
    else
      Widget()->releaseMouse();
  }
  // Only the windows without focus of their own (painted controls) follow TabStop.
  void SetTabStop(bool Value) override {
    QWidget* w = Widget();
    const Qt::FocusPolicy p = w->focusPolicy();
    if (p == Qt::NoFocus || p == Qt::TabFocus) w->setFocusPolicy(Value ? Qt::TabFocus : Qt::NoFocus);
  }
  void SetFocus() override { Widget()->setFocus(Qt::OtherFocusReason); }
  bool HasFocus() const override { return Widget()->hasFocus(); }

protected:
  void Release() override {
    QWidget* w = Widget();
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
  }
};

// The widget of a control's peer; the control must have one.
inline QWidget* WidgetOf(const TControl& Control) { return dynamic_cast<TWidgetHolder&>(*Control.Peer()).Widget(); }
// The widget that takes the windows of the children of a control with peer Peer (nullptr: none, a top level).
inline QWidget* ContainerOf(TControlPeer* Peer) {
  return Peer != nullptr ? dynamic_cast<TWidgetHolder&>(*Peer).Container() : nullptr;
}

inline TMouseButton ButtonFromQt(Qt::MouseButton B) {
  return B == Qt::RightButton ? mbRight : B == Qt::MiddleButton ? mbMiddle : mbLeft;
}

// A Qt widget class W as the peer of a control. Native widgets (buttons, edits) handle a mouse event
// themselves first and then pass it to the control, as the class library's controls do; keys go to the
// control first and reach the native widget unless a handler consumed them. Painted widgets show the
// control's off-screen bitmap.
template <class W, bool Native, class Interface = TControlPeer>
class TPeer : public W, public TWidgetPeer<Interface> {
public:
  TPeer(TControl* Control, QWidget* Parent) : W(Parent), TWidgetPeer<Interface>(Control) {
    this->setMouseTracking(true);
  }
  QWidget* Widget() override { return this; }
  using TWidgetPeer<Interface>::Control;

protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::ToolTip) return W::event(e);
    // The mouse rested on the window (also a disabled one): the control decides what shows, and its parents'
    // windows are not asked after it.
    const TControl* c = Control();
    const std::string hint = c != nullptr ? c->HintToShow() : std::string();
    if (hint.empty())
      QToolTip::hideText();
    else
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), QString::fromStdString(hint), this);
    return true;
  }
  void mousePressEvent(QMouseEvent* e) override {
    if constexpr (Native) W::mousePressEvent(e);
    if (TControl* c = Control())
      c->PeerMouseDown(ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons()),
                       e->position().toPoint().x(), e->position().toPoint().y(), false);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if constexpr (Native) W::mouseDoubleClickEvent(e);
    if (TControl* c = Control())
      c->PeerMouseDown(ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons()),
                       e->position().toPoint().x(), e->position().toPoint().y(), true);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if constexpr (Native) W::mouseReleaseEvent(e);
    if (TControl* c = Control())
      c->PeerMouseUp(ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons()),
                     e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if constexpr (Native) W::mouseMoveEvent(e);
    if (TControl* c = Control())
      c->PeerMouseMove(ShiftFromQt(e->modifiers(), e->buttons()), e->position().toPoint().x(),
                       e->position().toPoint().y());
  }
  void keyPressEvent(QKeyEvent* e) override {
    auto* wc = dynamic_cast<TWinControl*>(Control());
    if (wc == nullptr) return W::keyPressEvent(e);
    std::string text = e->text().toStdString();
    const bool pass = wc->PeerKeyDown(VirtualKeyFromQt(e->key(), e->modifiers()), ShiftFromQt(e->modifiers(), {}),
                                      text);
    if (!pass || !Native || Control() == nullptr) return;
    if (text == e->text().toStdString()) return W::keyPressEvent(e);
    QKeyEvent typed(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                    e->nativeModifiers(), QString::fromStdString(text), e->isAutoRepeat(), e->count());
    W::keyPressEvent(&typed);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (auto* wc = dynamic_cast<TWinControl*>(Control()))
      wc->PeerKeyUp(VirtualKeyFromQt(e->key(), e->modifiers()), ShiftFromQt(e->modifiers(), {}));
    if (Native && Control()) W::keyReleaseEvent(e);
  }
  // Text that an input method commits (composed and dead-key input, characters picked from a list) reaches the
  // control as KeyPress events, as typed characters do; what they consume is not committed.
  void inputMethodEvent(QInputMethodEvent* e) override {
    auto* wc = dynamic_cast<TWinControl*>(Control());
    if (wc == nullptr || e->commitString().isEmpty()) return W::inputMethodEvent(e);
    std::string text = e->commitString().toStdString();
    wc->PeerKeyDown(0, {}, text);
    if (Control() == nullptr) return;
    if (text == e->commitString().toStdString()) return W::inputMethodEvent(e);
    QInputMethodEvent typed(e->preeditString(), e->attributes());
    typed.setCommitString(QString::fromStdString(text), e->replacementStart(), e->replacementLength());
    W::inputMethodEvent(&typed);
  }
  void focusInEvent(QFocusEvent* e) override {
    if (auto* wc = dynamic_cast<TWinControl*>(Control())) wc->PeerFocusChanged(true);
    W::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    if (auto* wc = dynamic_cast<TWinControl*>(Control())) wc->PeerFocusChanged(false);
    W::focusOutEvent(e);
  }
  void resizeEvent(QResizeEvent* e) override {
    // The widget's own size: a scroll area (a list, a memo) gets its viewport's resizes here too, and taking
    // those for the control's size would shrink the control each time a scroll bar appears.
    if (TControl* c = Control()) c->PeerResized(this->width(), this->height());
    W::resizeEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    if constexpr (Native) {
      W::paintEvent(e);
    } else {
      TControl* c = Control();
      if (c == nullptr) return;
      const TBitmap* picture = c->PeerPaint();
      if (picture == nullptr || picture->Empty()) return;
      QPainter p(this);
      const QImage image = ImageOf(*picture);
      // Rectangle by rectangle: under a clip of several rectangles (the region left by the children) the
      // toolkit blends span by span, on worker threads that it starts for the purpose; within one rectangle it
      // copies the pixels.
      for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.drawImage(r.topLeft(), image, r);
      }
    }
  }
};

// The peer of a custom-painted control.
using TPaintPeer = TPeer<QWidget, false>;

}  // namespace detail
