#include "platform/qt/qt_backend.h"

#include "platform/graphics/raster_backend.h"
#include "platform/gui/desktop_backend.h"
#include "platform/qt/qt_canvas_target.h"

namespace detail {

void InstallQtBackend() {
  InstallQtTextMetrics();
  SetPrinterJobFactory(&MakeQtPrinterJob);
  SetSvgWriterFactory(&MakeQtSvgWriter);
  SetClipboardBackend(QtClipboard());
  SetDesktopBackend(QtDesktop());
  SetRasterBackend(QtRasterBackend());
  SetRegistryStoreFactory(&MakeQtRegistryStore);
}

}  // namespace detail

// Named by the build on the link line of every executable that links the backend, so that this file, and the
// installation below, is part of each of them.
extern "C" const bool jdx_qt_backend_installed = (detail::InstallQtBackend(), true);
