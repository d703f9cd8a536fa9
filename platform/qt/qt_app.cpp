#include "platform/qt/qt_app.h"

#include <QApplication>

#include <cstdlib>

#include "platform/gui/gui_backend.h"
#include "platform/io/private_folder.h"
#include "platform/runtime/exceptions.h"
#include "platform/qt/font_warmup.h"
#include "platform/qt/modal_return.h"
#include "platform/qt/qt_backend.h"

namespace {
// The controls reach the toolkit through its backend from the start: every program that links the toolkit
// links this file (the canvases and bitmaps make the application object through it).
const bool installed = (detail::SetGuiBackend(&detail::QtGuiBackend()), true);
// The toolkit looks for the user's runtime folder (XDG_RUNTIME_DIR) while it makes the application object. A
// process started without one (by a host, a service, a terminal without a desktop session) would have it warn on
// standard error and fall back to "runtime-<user>" in the temporary directory, a name that every local user can
// predict and make first.
// Such a process gets a private folder of its own instead, removed when the process ends; its children inherit
// it. A folder that the environment names is used as it is.
void ProvideRuntimeFolder() {
  const char* named = std::getenv("XDG_RUNTIME_DIR");
  if (named != nullptr && *named != '\0') return;
  static detail::TPrivateFolder own;
  try {
    own = detail::TPrivateFolder("jdximport-runtime-");
  } catch (const EInOutError&) {
    return;  // no temporary directory to use: the toolkit falls back as it would have done
  }
  setenv("XDG_RUNTIME_DIR", own.Path().c_str(), 1);
}
}  // namespace

namespace detail {
void StartQtApplication(int& argc, char** argv) {
  InstallQtBackend();
  if (QCoreApplication::instance() != nullptr) return;
  // Before the warm-up's thread starts, so that no other thread reads the environment while it changes.
  ProvideRuntimeFolder();
  StartFontWarmUp();
  // The application object lives until the process ends; it is never deleted, so that no control or font
  // outlives it.
  new QApplication(argc, argv);
  WatchModalReturns();
}

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "jdximport";
  static char* argv[] = {name, nullptr};
  StartQtApplication(argc, argv);
}
}  // namespace detail
