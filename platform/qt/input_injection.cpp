#include "platform/gui/input_injection.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/peer.h"

namespace detail {

namespace {
Qt::KeyboardModifiers ModifiersOf(TShiftState Shift) {
  Qt::KeyboardModifiers m;
  if (Shift.Contains(ssShift)) m |= Qt::ShiftModifier;
  if (Shift.Contains(ssAlt)) m |= Qt::AltModifier;
  if (Shift.Contains(ssCtrl)) m |= Qt::ControlModifier;
  return m;
}
Qt::MouseButton QtButton(TMouseButton B) {
  return B == mbRight ? Qt::RightButton : B == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}
}  // namespace

void InjectMouse(TControl& Control, TInjectedMouse Action, TMouseButton Button, Integer X, Integer Y,
                 TShiftState Shift) {
  Control.HandleNeeded();
  QWidget* w = Control.Peer()->Widget();
  const QPointF local(X, Y);
  const QPointF global = w->mapToGlobal(local);
  const Qt::MouseButton b = QtButton(Button);
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButtons held = Qt::NoButton;
  switch (Action) {
    case TInjectedMouse::Press: type = QEvent::MouseButtonPress; held = b; break;
    case TInjectedMouse::DoubleClick: type = QEvent::MouseButtonDblClick; held = b; break;
    case TInjectedMouse::Release: type = QEvent::MouseButtonRelease; break;
    case TInjectedMouse::Move: break;
  }
  QMouseEvent e(type, local, global, Action == TInjectedMouse::Move ? Qt::NoButton : b, held, ModifiersOf(Shift));
  QApplication::sendEvent(w, &e);
}

void InjectClick(TControl& Control, Integer X, Integer Y) {
  InjectMouse(Control, TInjectedMouse::Press, mbLeft, X, Y);
  InjectMouse(Control, TInjectedMouse::Release, mbLeft, X, Y);
}

void InjectKey(TWinControl& Control, Word Key, TShiftState Shift, const std::string& Text) {
  Control.HandleNeeded();
  QWidget* w = Control.Peer()->Widget();
  const QString text = QString::fromStdString(Text);
  QKeyEvent press(QEvent::KeyPress, QtKeyFromVirtual(Key), ModifiersOf(Shift) | KeypadModifierOf(Key), text);
  QApplication::sendEvent(w, &press);
  if (Control.Peer() == nullptr) return;
  QKeyEvent release(QEvent::KeyRelease, QtKeyFromVirtual(Key), ModifiersOf(Shift) | KeypadModifierOf(Key),
                          text);
  QApplication::sendEvent(Control.Peer()->Widget(), &release);
}

}  // namespace detail
