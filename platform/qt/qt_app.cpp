#include "platform/qt/qt_app.h"

#include <QApplication>

#include "platform/gui/gui_backend.h"
#include "platform/qt/font_warmup.h"
#include "platform/qt/qt_backend.h"

namespace {
// The controls reach the toolkit through its backend from the start: every program that links the toolkit
// links this file (the canvases and bitmaps make the application object through it).
const bool installed = (detail::SetGuiBackend(&detail::QtGuiBackend()), true);
}  // namespace

namespace detail {
void StartQtApplication(int& argc, char** argv) {
  InstallQtBackend();
  if (QCoreApplication::instance() != nullptr) return;
  StartFontWarmUp();
  // The application object lives until the process ends; it is never deleted, so that no control or font
  // outlives it.
  new QApplication(argc, argv);
}

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "jdximport";
  static char* argv[] = {name, nullptr};
  StartQtApplication(argc, argv);
}
}  // namespace detail
