#pragma once
// The backend's side of a print job: the page surface the printer's canvas draws on, from BeginDoc to EndDoc.

#include <memory>
#include <string>

#include "platform/graphics/canvas_target.h"

namespace detail {

class TPrinterJob {
public:
  virtual ~TPrinterJob() = default;
  // The surface of the current page (device pixels at the job's resolution); it lives as long as the job.
  virtual TCanvasTarget* Surface() = 0;
  virtual void NewPage() = 0;
  // Finishes the document and closes its file; nothing is drawn after it.
  virtual void Finish() = 0;
};

// Opens a print job writing to FileName: EInOutError when the file cannot be made, EPrinter when the
// document cannot be started.
using TPrinterJobFactory = std::unique_ptr<TPrinterJob> (*)(const std::string& FileName, const std::string& Title,
                                                            Integer Resolution);

// The process's factory of print jobs, installed by the window-system backend; without one BeginDoc raises
// EPrinter "Printer selected is not valid".
TPrinterJobFactory PrinterJobFactory() noexcept;
void SetPrinterJobFactory(TPrinterJobFactory Value) noexcept;

}  // namespace detail
