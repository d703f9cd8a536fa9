#include "platform/graphics/svg_writer.h"

#include <QBuffer>
#include <QSvgGenerator>

#include "platform/qt/qt_canvas_target.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"

namespace detail {

namespace {

// One document of Qt's SVG generator, written into memory by a painter open from the start to Finish.
class TQtSvgWriter : public TSvgWriter, public TQtCanvasTarget {
public:
  TQtSvgWriter(TPoint Size, Integer Resolution) : FSize(Size.X, Size.Y) {
    FBuffer.open(QIODevice::WriteOnly);
    FGenerator.setOutputDevice(&FBuffer);
    FGenerator.setSize(FSize);
    FGenerator.setViewBox(QRect(QPoint(0, 0), FSize));
    FGenerator.setResolution(Resolution);
    FGenerator.setTitle(QString());
    FGenerator.setDescription(QString());
    FPainter.begin(&FGenerator);
  }
  ~TQtSvgWriter() override {
    if (FPainter.isActive()) FPainter.end();
  }

  TCanvasTarget* Surface() override { return this; }
  std::string Finish() override {
    FPainter.end();
    return FBuffer.data().toStdString();
  }
  QSize QtSurfaceSize() const override { return FSize; }

protected:
  bool IsVector() const override { return true; }
  QPainter* OpenPainter() override { return FPainter.isActive() ? &FPainter : nullptr; }

private:
  QSize FSize;
  QBuffer FBuffer;
  QSvgGenerator FGenerator;
  QPainter FPainter;
};

}  // namespace

std::unique_ptr<TSvgWriter> MakeQtSvgWriter(TPoint Size, Integer Resolution) {
  EnsureGuiApplication();
  return std::make_unique<TQtSvgWriter>(Size, Resolution);
}

}  // namespace detail
