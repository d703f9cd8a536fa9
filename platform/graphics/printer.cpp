#include "platform/graphics/printer.h"

#include <cstdio>

#include "platform/graphics/printer_job.h"

namespace detail {

namespace {
TPrinterJobFactory InstalledJobFactory = nullptr;
}

TPrinterJobFactory PrinterJobFactory() noexcept { return InstalledJobFactory; }
void SetPrinterJobFactory(TPrinterJobFactory Value) noexcept { InstalledJobFactory = Value; }

}  // namespace detail

TPrinter::TPrinter() : FCanvas(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter() { FCanvas->SetTarget(nullptr); }

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter("Printing in progress");
  const detail::TPrinterJobFactory factory = detail::PrinterJobFactory();
  if (factory == nullptr) throw EPrinter("Printer selected is not valid");
  FTarget = factory(FFileName, FTitle, kResolution);
  FCanvas->Font()->SetPixelsPerInch(kResolution);
  FCanvas->SetTarget(FTarget->Surface());
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter("Printing not in progress");
  FTarget->NewPage();
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter("Printing not in progress");
  FTarget->Finish();
  FCanvas->SetTarget(nullptr);
  FTarget.reset();
}

void TPrinter::Abort() {
  if (!Printing()) return;
  EndDoc();
  std::remove(FFileName.c_str());
}

Integer TPrinter::PageWidth() const { return FTarget ? FTarget->Surface()->SurfaceSize().X : 0; }
Integer TPrinter::PageHeight() const { return FTarget ? FTarget->Surface()->SurfaceSize().Y : 0; }

TPrinter* Printer() {
  static TPrinter printer;
  return &printer;
}

bool IsPrinterCanvas(const TCanvas* Canvas) { return Canvas != nullptr && Canvas == Printer()->Canvas(); }
