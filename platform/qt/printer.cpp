#include <QPageSize>
#include <QPdfWriter>

#include "platform/graphics/printer.h"
#include "platform/graphics/printer_job.h"
#include "platform/io/posix_file.h"
#include "platform/qt/qt_canvas_target.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"

namespace detail {

namespace {

// One print job: a PDF writer with one painter open from the start of the job to its end.
class TQtPrinterJob : public TPrinterJob, public TQtCanvasTarget {
public:
  TQtPrinterJob(const QString& FileName, const QString& Title, int Resolution) : Writer(FileName) {
    Writer.setTitle(Title);
    Writer.setResolution(Resolution);
    Writer.setPageSize(QPageSize(QPageSize::A4));
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  }
  ~TQtPrinterJob() override {
    if (Painter.isActive()) Painter.end();
  }

  TCanvasTarget* Surface() override { return this; }
  void NewPage() override { Writer.newPage(); }
  void Finish() override { Painter.end(); }
  QSize QtSurfaceSize() const override { return QSize(Writer.width(), Writer.height()); }

  QPdfWriter Writer;
  QPainter Painter;

protected:
  bool IsVector() const override { return true; }
  QPainter* OpenPainter() override { return Painter.isActive() ? &Painter : nullptr; }
};

}  // namespace

std::unique_ptr<TPrinterJob> MakeQtPrinterJob(const std::string& FileName, const std::string& Title,
                                              Integer Resolution) {
  EnsureGuiApplication();
  const QString name = QString::fromStdString(FileName);
  // The PDF writer creates its file by name: the name is tried first, so that a name that cannot be created, or
  // one that is no regular file (a pipe would hold the writer), is refused before a page is drawn.
  int error = 0;
  const int probe = PosixOpen(FileName, TPosixOpen::CreateTruncate, error);
  if (probe < 0) throw EInOutError("Cannot create file \"" + FileName + "\". " + SystemErrorText(error), error);
  PosixClose(probe);
  auto job = std::make_unique<TQtPrinterJob>(name, QString::fromStdString(Title), Resolution);
  if (!job->Painter.begin(&job->Writer)) throw EPrinter("Printer selected is not valid");
  return job;
}

}  // namespace detail
