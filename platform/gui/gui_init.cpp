#include "platform/gui/gui_init.h"

#include "platform/gui/desktop_backend.h"

void InitPlatformGui(int& argc, char** argv) {
  if (detail::TDesktopBackend* desktop = detail::DesktopBackend()) desktop->StartApplication(argc, argv);
}
