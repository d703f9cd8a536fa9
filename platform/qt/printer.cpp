#include "platform/graphics/printer.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>

#include <cerrno>

#include "platform/qt/canvas_target.h"
#include "platform/qt/qt_app.h"

namespace detail {

// One print job: a PDF writer with one painter open from BeginDoc to EndDoc.
class TPrinterTarget : public TQtCanvasTarget {
public:
  TPrinterTarget(const QString& FileName, const QString& Title, int Resolution) : Writer(FileName) {
    Writer.setTitle(Title);
    Writer.setResolution(Resolution);
    Writer.setPageSize(QPageSize(QPageSize::A4));
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  }
  QSize QtSurfaceSize() const override { return QSize(Writer.width(), Writer.height()); }

  QPdfWriter Writer;
  QPainter Painter;

protected:
  QPainter* OpenPainter() override { return Painter.isActive() ? &Painter : nullptr; }
};

}  // namespace detail

TPrinter::TPrinter() : FCanvas(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter() {
  if (FTarget) FTarget->Painter.end();
}

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter("Printing in progress");
  detail::EnsureGuiApplication();
  const QString name = QString::fromStdString(FFileName);
  {
    QFile probe(name);
    errno = 0;
    if (!probe.open(QIODevice::WriteOnly)) {
      const int code = errno != 0 ? errno : EIO;
      throw EInOutError("Cannot create file \"" + FFileName + "\"", code);
    }
  }
  auto target = std::make_unique<detail::TPrinterTarget>(name, QString::fromStdString(FTitle), kResolution);
  if (!target->Painter.begin(&target->Writer)) throw EPrinter("Printer selected is not valid");
  FTarget = std::move(target);
  FCanvas->Font()->SetPixelsPerInch(kResolution);
  FCanvas->SetTarget(FTarget.get());
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter("Printing not in progress");
  FTarget->Writer.newPage();
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter("Printing not in progress");
  FTarget->Painter.end();
  FCanvas->SetTarget(nullptr);
  FTarget.reset();
}

void TPrinter::Abort() {
  if (!Printing()) return;
  EndDoc();
  QFile::remove(QString::fromStdString(FFileName));
}

Integer TPrinter::PageWidth() const { return FTarget ? FTarget->Writer.width() : 0; }
Integer TPrinter::PageHeight() const { return FTarget ? FTarget->Writer.height() : 0; }

TPrinter* Printer() {
  static TPrinter printer;
  return &printer;
}

bool IsPrinterCanvas(const TCanvas* Canvas) { return Canvas != nullptr && Canvas == Printer()->Canvas(); }
