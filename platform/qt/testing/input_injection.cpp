#include "platform/qt/testing/input_injection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QWindow>

#include "platform/gui/virtual_keys.h"
#include "platform/qt/peer.h"

// The toolkit's entry for mouse input of the window system, which its own test library uses too: the event
// takes the way of a real click, through the application's queue and its checks of modal windows.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
// Its entry for key input of the window system, to a window.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
QT_END_NAMESPACE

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
  QWidget* w = WidgetOf(Control);
  const QPointF local(X, Y);
  const QPointF global = w->mapToGlobal(local);
  const Qt::MouseButton b = QtButton(Button);
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButtons held = Qt::NoButton;
  switch (Action) {
    case TInjectedMouse::Press: type = QEvent::MouseButtonPress; held = b; break;
    case TInjectedMouse::DoubleClick: type = QEvent::MouseButtonDblClick; held = b; break;
    case TInjectedMouse::Release: type = QEvent::MouseButtonRelease; break;
    case TInjectedMouse::Move:
      // The buttons held during the move are those that Shift names.
      if (Shift.Contains(ssLeft)) held |= Qt::LeftButton;
      if (Shift.Contains(ssRight)) held |= Qt::RightButton;
      if (Shift.Contains(ssMiddle)) held |= Qt::MiddleButton;
      break;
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
  QWidget* w = WidgetOf(Control);
  const QString text = QString::fromStdString(Text);
  QKeyEvent press(QEvent::KeyPress, QtKeyFromVirtual(Key), ModifiersOf(Shift) | KeypadModifierOf(Key), text);
  QApplication::sendEvent(w, &press);
  if (Control.Peer() == nullptr) return;
  QKeyEvent release(QEvent::KeyRelease, QtKeyFromVirtual(Key), ModifiersOf(Shift) | KeypadModifierOf(Key),
                          text);
  QApplication::sendEvent(WidgetOf(Control), &release);
}

void InjectTyping(TWinControl& Control, const std::string& Text) {
  for (char32_t ch : QString::fromStdString(Text).toUcs4()) {
    Control.HandleNeeded();
    const QString text = QString::fromUcs4(&ch, 1);
    const auto key = static_cast<int>(QChar::toUpper(ch));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(WidgetOf(Control), &press);
    if (Control.Peer() == nullptr) return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(WidgetOf(Control), &release);
  }
}

void InjectInputMethodCommit(TWinControl& Control, const std::string& Text) {
  Control.HandleNeeded();
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromStdString(Text));
  QApplication::sendEvent(WidgetOf(Control), &commit);
}

void InjectSystemClose(TForm& Form) {
  Form.HandleNeeded();
  QWidget* w = WidgetOf(Form);
  // A shown window gets the close as the window system delivers it, to its window; one never shown, to itself.
  QObject* receiver = w->windowHandle() != nullptr ? static_cast<QObject*>(w->windowHandle()) : w;
  QCoreApplication::postEvent(receiver, new QCloseEvent());
}

void InjectSystemClick(TControl& Control, Integer X, Integer Y) {
  Control.HandleNeeded();
  QWidget* w = WidgetOf(Control);
  QWidget* top = w->window();
  if (!top->isVisible() || top->windowHandle() == nullptr)
    throw EInvalidOperation("A click of the window system needs a window on the screen");
  const QPointF local = w->mapTo(top, QPointF(X, Y));
  const QPointF global = w->mapToGlobal(QPointF(X, Y));
  // Clicks far apart in time, so that two of them never make a double click.
  static int timestamp = 0;
  timestamp += 10000;
  qt_handleMouseEvent(top->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                      Qt::NoModifier, timestamp);
  qt_handleMouseEvent(top->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                      Qt::NoModifier, timestamp + 50);
}

bool InjectSystemKey(Word Key, TShiftState Shift, const std::string& Text) {
  QWindow* active = QGuiApplication::focusWindow();
  if (active == nullptr) return false;
  const Qt::KeyboardModifiers mods = ModifiersOf(Shift) | KeypadModifierOf(Key);
  const int key = Key == VK_TAB && Shift.Contains(ssShift) ? int(Qt::Key_Backtab) : QtKeyFromVirtual(Key);
  const QString text = QString::fromStdString(Text);
  qt_handleKeyEvent(active, QEvent::KeyPress, key, mods, text, false, 1);
  // The press may have closed the window or opened another: the release goes to the window active now.
  if (QWindow* now = QGuiApplication::focusWindow())
    qt_handleKeyEvent(now, QEvent::KeyRelease, key, mods, text, false, 1);
  return true;
}

std::string InjectHintRequest(TControl& Control, Integer X, Integer Y) {
  // A hint that is hidden stays on screen for a moment: the request starts from none shown.
  const auto hideNow = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("qtooltip_label")) w->hide();
  };
  Control.HandleNeeded();
  QWidget* w = WidgetOf(Control);
  hideNow();
  const QPoint local(X, Y);
  QHelpEvent e(QEvent::ToolTip, local, w->mapToGlobal(local));
  QApplication::sendEvent(w, &e);
  const std::string shown = QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  hideNow();
  return shown;
}

}  // namespace detail
