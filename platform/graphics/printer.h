#pragma once
// The printer. Print jobs go to a PDF file (FileName, by default "jdximport.pdf" in the working directory).
// Canvas() is the same object for the whole life of the printer; it draws only between BeginDoc and EndDoc, in
// device pixels at PixelsPerInchX/Y. Printer() is the process's one printer.

#include <memory>
#include <string>

#include "platform/graphics/canvas.h"

class EPrinter : public Exception {
public:
  using Exception::Exception;
};

namespace detail {
class TPrinterJob;
}

class TPrinter : public TObject {
public:
  TPrinter();
  ~TPrinter() override;

  TCanvas* Canvas() const noexcept { return FCanvas.get(); }
  const std::string& Title() const noexcept { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  const std::string& FileName() const noexcept { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }

  // Opens the file; EPrinter "Printing in progress" when a job is open, EInOutError when the file cannot be
  // made.
  void BeginDoc();
  void NewPage();
  // Closes the file; EPrinter "Printing not in progress" without a job.
  void EndDoc();
  // Ends the job and removes its file.
  void Abort();
  bool Printing() const noexcept { return FTarget != nullptr; }

  // The page (A4) in device pixels; 0 outside a job.
  Integer PageWidth() const;
  Integer PageHeight() const;
  Integer PixelsPerInchX() const noexcept { return kResolution; }
  Integer PixelsPerInchY() const noexcept { return kResolution; }

private:
  static constexpr Integer kResolution = 600;
  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<detail::TPrinterJob> FTarget;
  std::string FTitle;
  std::string FFileName = "jdximport.pdf";
};

TPrinter* Printer();

// True when Canvas is the printer's canvas: drawing there is vector output at the printer's resolution.
bool IsPrinterCanvas(const TCanvas* Canvas);
