#pragma once
// The Qt backend of the Qt-free platform: the text metrics, bitmap painting and image files, print jobs, SVG
// documents, clipboard, desktop services and registry store that the platform reaches through its seams. InstallQtBackend makes them the
// process's ones; it runs at the start of every executable that links the backend (the build makes each such
// executable link qt_backend.cpp) and again when the application object is made.

#include <memory>
#include <string>

#include "platform/graphics/clipboard_backend.h"
#include "platform/graphics/printer_job.h"
#include "platform/graphics/svg_writer.h"
#include "platform/registry_store.h"

namespace detail {

class TDesktopBackend;
class TRasterBackend;

void InstallQtBackend();

std::unique_ptr<TPrinterJob> MakeQtPrinterJob(const std::string& FileName, const std::string& Title,
                                              Integer Resolution);
std::unique_ptr<TSvgWriter> MakeQtSvgWriter(TPoint Size, Integer Resolution);
TClipboardBackend* QtClipboard();
TDesktopBackend* QtDesktop();
TRasterBackend* QtRasterBackend();
std::unique_ptr<TRegistry::TStore> MakeQtRegistryStore(const std::string& FileName);

}  // namespace detail
