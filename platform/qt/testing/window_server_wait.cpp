#include "platform/qt/testing/window_server_wait.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <xcb/xcb.h>

namespace detail {

namespace {

constexpr char kMarkerName[] = "_JDX_CATCH_UP";

// Takes the marker message off the program's events, as the toolkit comes to it: every event that the server
// sent before it has been handled by then.
class TMarkerWatch : public QAbstractNativeEventFilter {
public:
  TMarkerWatch(xcb_atom_t Marker, uint32_t Serial) : FMarker(Marker), FSerial(Serial) {}
  bool Seen() const noexcept { return FSeen; }
  bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
    if (Type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* message = static_cast<const xcb_client_message_event_t*>(Message);
    if (message->type != FMarker || message->data.data32[0] != FSerial) return false;
    FSeen = true;
    return true;
  }

private:
  xcb_atom_t FMarker;
  uint32_t FSerial;
  bool FSeen = false;
};

// A window of the program that the server knows, 0 for none.
xcb_window_t ProgramWindow() {
  for (const QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle() != nullptr) return static_cast<xcb_window_t>(w->winId());
  return XCB_WINDOW_NONE;
}

xcb_atom_t MarkerAtom(xcb_connection_t* Connection) {
  const auto length = static_cast<uint16_t>(std::strlen(kMarkerName));
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, length, kMarkerName), nullptr), &std::free);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

bool CatchUpWithWindowServer() {
  const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  const auto* x11 = app != nullptr ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return true;
  const xcb_window_t window = ProgramWindow();
  const xcb_atom_t marker = MarkerAtom(connection);
  if (window == XCB_WINDOW_NONE || marker == XCB_ATOM_NONE) return false;
  // The server sends the message back after every event that it had sent the program before.
  static uint32_t serial = 0;
  TMarkerWatch watch(marker, ++serial);
  QCoreApplication::instance()->installNativeEventFilter(&watch);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = marker;
  message.data.data32[0] = serial;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  // The timer wakes the loop, so that the deadline is seen while no event comes.
  QTimer tick;
  tick.start(10);
  const QDeadlineTimer deadline(30000);
  while (!watch.Seen() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::instance()->removeNativeEventFilter(&watch);
  if (!watch.Seen()) return false;
  // What the program asked of the server while it handled those events is handled before the answer comes.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return true;
}

}  // namespace detail
