#include "tests/support/window_manager.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "tests/support/xserver.h"

namespace testsupport {

namespace {

// A connection of its own to the X server of the tests ($DISPLAY), apart from the toolkit's.
class TXConnection {
public:
  TXConnection() : FConnection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(FConnection) == 0)
      FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
  }
  ~TXConnection() { xcb_disconnect(FConnection); }
  TXConnection(const TXConnection&) = delete;
  TXConnection& operator=(const TXConnection&) = delete;
  bool Ok() const { return FRoot != XCB_WINDOW_NONE; }
  xcb_window_t Root() const { return FRoot; }

  xcb_atom_t Atom(const char* Name) {
    const auto length = static_cast<uint16_t>(std::char_traits<char>::length(Name));
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(FConnection, xcb_intern_atom(FConnection, 0, length, Name), nullptr), &std::free);
    return r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  // The property's value as bytes; empty when the window has none (or is gone).
  std::string Property(xcb_window_t Window, xcb_atom_t Property) {
    const xcb_get_property_cookie_t asked =
        xcb_get_property(FConnection, 0, Window, Property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(FConnection, asked, nullptr), &std::free);
    if (r == nullptr) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
  }
  // The property's 32-bit fields (window ids, numbers); empty when the window has none.
  std::vector<uint32_t> Fields(xcb_window_t Window, xcb_atom_t Property) {
    const std::string bytes = this->Property(Window, Property);
    std::vector<uint32_t> out(bytes.size() / sizeof(uint32_t));
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(out.size() * sizeof(uint32_t)),
              reinterpret_cast<char*>(out.data()));
    return out;
  }
  std::vector<xcb_window_t> Windows(xcb_window_t Window, xcb_atom_t Property) { return Fields(Window, Property); }
  std::string Title(xcb_window_t Window) {
    std::string t = Property(Window, Atom("_NET_WM_NAME"));
    return t.empty() ? Property(Window, XCB_ATOM_WM_NAME) : t;
  }
  xcb_window_t Focus() {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> r(
        xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr), &std::free);
    return r != nullptr ? r->focus : xcb_window_t{XCB_WINDOW_NONE};
  }
  // A small window of this connection; the connection's end destroys it.
  xcb_window_t NewWindow() {
    const xcb_window_t w = xcb_generate_id(FConnection);
    xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, w, FRoot, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    return w;
  }
  // Gives Window the title Title and shows it.
  void Show(xcb_window_t Window, const std::string& Title) {
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, Window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(Title.size()), Title.data());
    xcb_map_window(FConnection, Window);
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
  }
  // Unmaps the window and maps it again: a manager that has taken over the screen is asked to manage it.
  void Remap(xcb_window_t Window) {
    xcb_unmap_window(FConnection, Window);
    xcb_map_window(FConnection, Window);
    xcb_flush(FConnection);
  }
  std::vector<xcb_window_t> Children(xcb_window_t Window) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> r(
        xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, Window), nullptr), &std::free);
    if (r == nullptr) return {};
    const xcb_window_t* c = xcb_query_tree_children(r.get());
    return {c, c + xcb_query_tree_children_length(r.get())};
  }
  // The window titled Title below Window (a window manager puts the program's windows into frames of its own).
  xcb_window_t Find(xcb_window_t Window, const std::string& Title) {
    for (const xcb_window_t c : Children(Window)) {
      if (Title == this->Title(c)) return c;
      if (const xcb_window_t found = Find(c, Title); found != XCB_WINDOW_NONE) return found;
    }
    return XCB_WINDOW_NONE;
  }
  // Sends a client message of the desktop conventions about Window to the root window, where the manager takes it.
  void AskManager(xcb_window_t Window, xcb_atom_t Type, std::array<uint32_t, 5> Data) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = Window;
    e.type = Type;
    std::copy(Data.begin(), Data.end(), e.data.data32);
    // Checked, so that the server has taken it before the connection ends.
    std::free(xcb_request_check(
        FConnection, xcb_send_event_checked(FConnection, 0, FRoot,
                                            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                            reinterpret_cast<const char*>(&e))));
  }
  // Asks for the root window's events of Mask.
  void Listen(uint32_t Mask) {
    std::free(xcb_request_check(
        FConnection, xcb_change_window_attributes_checked(FConnection, FRoot, XCB_CW_EVENT_MASK, &Mask)));
  }
  // Calls Handle for each event that the server has sent so far (a round trip first, so that none of those is
  // still on its way).
  template <class F>
  void ForEachEvent(F&& Handle) {
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_queued_event(FConnection)) {
      Handle(*e);
      std::free(e);
    }
  }
  xcb_window_t Parent(xcb_window_t Window) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> r(
        xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, Window), nullptr), &std::free);
    return r != nullptr ? r->parent : xcb_window_t{XCB_WINDOW_NONE};
  }

private:
  xcb_connection_t* FConnection;
  xcb_window_t FRoot = XCB_WINDOW_NONE;
};

// Whether a window manager that follows the desktop conventions has taken over the screen.
bool ManagerRunning(TXConnection& X) {
  const std::vector<xcb_window_t> check = X.Windows(X.Root(), X.Atom("_NET_SUPPORTING_WM_CHECK"));
  return !check.empty() && !X.Windows(check.front(), X.Atom("_NET_SUPPORTING_WM_CHECK")).empty();
}

bool ManagerRunning() {
  TXConnection x;
  return x.Ok() && ManagerRunning(x);
}

}  // namespace

TWindowManager::TWindowManager() {
  if (!XServerRunning() || ManagerRunning()) return;
  const char* const argv[] = {"openbox", "--sm-disable", nullptr};
  FPid = StartQuietProgram(argv);
  if (FPid < 0) return;
  // The manager names itself on the screen while it starts, and may take a window mapped then for one of the
  // screen's own: it is ready once it manages a probe window, mapped anew until it does.
  TXConnection x;
  if (!x.Ok()) return;
  const xcb_atom_t managed = x.Atom("_NET_CLIENT_LIST");
  const xcb_window_t probe = x.NewWindow();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round) {
    if (waitpid(FPid, nullptr, WNOHANG) == FPid) {  // not installed, or it failed
      FPid = -1;
      return;
    }
    const std::vector<xcb_window_t> list = x.Windows(x.Root(), managed);
    if (std::find(list.begin(), list.end(), probe) != list.end()) {
      FRunning = true;
      return;
    }
    if (round % 10 == 0 && ManagerRunning(x)) x.Remap(probe);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TWindowManager::~TWindowManager() {
  if (FPid <= 0) return;
  kill(FPid, SIGTERM);
  waitpid(FPid, nullptr, 0);
}

std::vector<std::string> StackedWindowTitles() {
  TXConnection x;
  std::vector<std::string> titles;
  if (!x.Ok()) return titles;
  for (const xcb_window_t w : x.Windows(x.Root(), x.Atom("_NET_CLIENT_LIST_STACKING"))) titles.push_back(x.Title(w));
  return titles;
}

namespace {
// The focus may be on a window inside the managed one: its first ancestor with a title.
xcb_window_t FocusedWindow(TXConnection& X) {
  if (!X.Ok()) return XCB_WINDOW_NONE;
  for (xcb_window_t w = X.Focus(); w != XCB_WINDOW_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT && w != X.Root();
       w = X.Parent(w))
    if (!X.Title(w).empty()) return w;
  return XCB_WINDOW_NONE;
}
}  // namespace

uint32_t FocusedWindow() {
  TXConnection x;
  return FocusedWindow(x);
}

std::string FocusedWindowTitle() {
  TXConnection x;
  const xcb_window_t w = FocusedWindow(x);
  return w != XCB_WINDOW_NONE ? x.Title(w) : std::string();
}

TWindowRequests WindowRequests(const std::string& Title) {
  TWindowRequests r;
  TXConnection x;
  if (!x.Ok()) return r;
  const xcb_window_t w = x.Find(x.Root(), Title);
  if (w == XCB_WINDOW_NONE) return r;
  r.Found = true;
  // The desktop's convention of the title bar: flags, functions, decorations, ...; without decorations, or with
  // the bit of all of them, the manager's full set.
  constexpr uint32_t HintDecorations = 2, DecorAll = 1, DecorMenu = 0x10, DecorMinimize = 0x20,
                     DecorMaximize = 0x40;
  const std::vector<uint32_t> motif = x.Fields(w, x.Atom("_MOTIF_WM_HINTS"));
  const bool all = motif.size() < 3 || (motif[0] & HintDecorations) == 0 || (motif[2] & DecorAll) != 0;
  const uint32_t decorations = all ? DecorMenu | DecorMinimize | DecorMaximize : motif[2];
  if (decorations & DecorMenu) r.Buttons.push_back("menu");
  if (decorations & DecorMinimize) r.Buttons.push_back("minimize");
  if (decorations & DecorMaximize) r.Buttons.push_back("maximize");
  // The size hints: flags, x, y, width, height, least width and height, largest width and height, ...
  constexpr uint32_t HintMinSize = 16, HintMaxSize = 32;
  const std::vector<uint32_t> size = x.Fields(w, XCB_ATOM_WM_NORMAL_HINTS);
  if (size.size() >= 9) {
    if (size[0] & HintMinSize) r.Least = {static_cast<int>(size[5]), static_cast<int>(size[6])};
    if (size[0] & HintMaxSize) r.Largest = {static_cast<int>(size[7]), static_cast<int>(size[8])};
  }
  // left, right, top, bottom
  const std::vector<uint32_t> frame = x.Fields(w, x.Atom("_NET_FRAME_EXTENTS"));
  if (frame.size() == 4) r.Frame = {static_cast<int>(frame[0] + frame[1]), static_cast<int>(frame[2] + frame[3])};
  if (const std::vector<xcb_window_t> owner = x.Windows(w, XCB_ATOM_WM_TRANSIENT_FOR); !owner.empty())
    r.Owner = x.Title(owner.front());
  return r;
}

bool StackedAbove(const std::string& Upper, const std::string& Lower) {
  const std::vector<std::string> titles = StackedWindowTitles();
  const auto upper = std::find(titles.begin(), titles.end(), Upper);
  const auto lower = std::find(titles.begin(), titles.end(), Lower);
  return upper != titles.end() && lower != titles.end() && upper > lower;
}

namespace {
xcb_window_t TopWindowTitled(TXConnection& X, const std::string& Title) {
  if (!X.Ok()) return XCB_WINDOW_NONE;
  const std::vector<xcb_window_t> stack = X.Windows(X.Root(), X.Atom("_NET_CLIENT_LIST_STACKING"));
  for (auto w = stack.rbegin(); w != stack.rend(); ++w)
    if (X.Title(*w) == Title) return *w;
  return XCB_WINDOW_NONE;
}
}  // namespace

uint32_t TopWindowTitled(const std::string& Title) {
  TXConnection x;
  return TopWindowTitled(x, Title);
}

bool AskToMinimize(const std::string& Title) {
  TXConnection x;
  const xcb_window_t w = TopWindowTitled(x, Title);
  if (w == XCB_WINDOW_NONE) return false;
  constexpr uint32_t IconicState = 3;
  x.AskManager(w, x.Atom("WM_CHANGE_STATE"), {IconicState, 0, 0, 0, 0});
  return true;
}

bool AskToRestore(const std::string& Title) {
  TXConnection x;
  const xcb_window_t w = TopWindowTitled(x, Title);
  if (w == XCB_WINDOW_NONE) return false;
  constexpr uint32_t FromPager = 2;  // the request's source: a task bar or pager, as a user's click there
  x.AskManager(w, x.Atom("_NET_ACTIVE_WINDOW"), {FromPager, XCB_CURRENT_TIME, 0, 0, 0});
  return true;
}

bool Minimized(const std::string& Title) {
  TXConnection x;
  const xcb_window_t w = TopWindowTitled(x, Title);
  if (w == XCB_WINDOW_NONE) return false;
  constexpr uint32_t IconicState = 3;
  const std::vector<uint32_t> state = x.Fields(w, x.Atom("WM_STATE"));
  return !state.empty() && state.front() == IconicState;
}

struct TOtherProgramWindow::TWindow {
  TXConnection X;
};

TOtherProgramWindow::TOtherProgramWindow(const std::string& Title) : FWindow(std::make_unique<TWindow>()) {
  if (FWindow->X.Ok()) FWindow->X.Show(FWindow->X.NewWindow(), Title);
}

TOtherProgramWindow::~TOtherProgramWindow() = default;

struct TActivationRequests::TListener {
  TXConnection X;
  xcb_atom_t Request = XCB_ATOM_NONE;
};

TActivationRequests::TActivationRequests() : FListener(std::make_unique<TListener>()) {
  TXConnection& x = FListener->X;
  if (!x.Ok()) return;
  FListener->Request = x.Atom("_NET_ACTIVE_WINDOW");
  // A message sent to the root window reaches every client that asks for the root's notices of the kinds that the
  // message names: the toolkits name either the root's own structure or its substructure.
  x.Listen(XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

TActivationRequests::~TActivationRequests() = default;

std::vector<uint32_t> TActivationRequests::Take() {
  std::vector<uint32_t> windows;
  constexpr uint32_t FromApplication = 1;
  FListener->X.ForEachEvent([&](const xcb_generic_event_t& e) {
    if ((e.response_type & 0x7F) != XCB_CLIENT_MESSAGE) return;
    const auto& m = reinterpret_cast<const xcb_client_message_event_t&>(e);
    if (m.type == FListener->Request && m.format == 32 && m.data.data32[0] == FromApplication)
      windows.push_back(m.window);
  });
  return windows;
}

bool AwaitFocusUnheard(const std::string& Title) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (FocusedWindowTitle() != Title) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace testsupport
