#include "platform/graphics/picture.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/canvas_target.h"
#include "platform/qt/qt_app.h"

namespace {

// Text as the SVG document can hold it: XML 1.0 has no form, not even a character reference, for the control
// characters below 0x20 other than tab, line feed and carriage return, so they are left out (the writer escapes
// the markup characters itself). Bytes below 0x20 never lie inside a multi-byte UTF-8 sequence.
std::string XmlCharacters(std::string_view Text) {
  std::string kept;
  kept.reserve(Text.size());
  for (const char c : Text)
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') kept += c;
  return kept;
}

}  // namespace

namespace detail {

// The picture's surface. The SVG writer does not clip, so the drawing is cut into runs of one clip rectangle
// each, every run written as a document of its own; the finished picture is the first run's head followed by
// the bodies of all runs, each in a group clipped to its rectangle.
class TPictureTarget : public TQtCanvasTarget {
public:
  TPictureTarget(int AWidth, int AHeight, int Resolution) : FSize(AWidth, AHeight), FResolution(Resolution) {}
  ~TPictureTarget() override {
    if (FRun) FRun->Painter.end();
  }

  QSize QtSurfaceSize() const override { return FSize; }

  void Text(TPoint At, const TFont& Font, const TBrush* Cell, std::string_view Text) override {
    TQtCanvasTarget::Text(At, Font, Cell, XmlCharacters(Text));
  }
  void WrappedText(const TRect& R, const TFont& Font, std::string_view Text) override {
    TQtCanvasTarget::WrappedText(R, Font, XmlCharacters(Text));
  }

protected:
  void UseClip(const QRect& Clip) override {
    std::optional<QRect> wanted;
    if (!Clip.contains(QRect(QPoint(0, 0), FSize))) wanted = Clip;
    if (FRun && wanted == FRun->Clip) return;
    EndRun();
    StartRun(wanted);
  }
  QPainter* OpenPainter() override {
    if (!FRun) StartRun(std::nullopt);
    return FRun->Painter.isActive() ? &FRun->Painter : nullptr;
  }

public:
  std::string Finish() {
    if (!FRun && FDone.empty()) StartRun(std::nullopt);
    EndRun();
    const QByteArray& first = FDone.front().Svg;
    const qsizetype headEnd = first.indexOf("</defs>");
    if (headEnd < 0) return first.toStdString();
    QByteArray head = first.left(headEnd);
    bool clipped = false;
    QByteArray body;
    for (std::size_t i = 0; i < FDone.size(); ++i) {
      const TDoneRun& run = FDone[i];
      const qsizetype from = run.Svg.indexOf("</defs>");
      const qsizetype to = run.Svg.lastIndexOf("</svg>");
      if (from < 0 || to < from) continue;
      const QByteArray part = run.Svg.mid(from + 7, to - from - 7);
      if (!run.Clip) {
        body += part;
        continue;
      }
      clipped = true;
      const QByteArray id = "clip" + QByteArray::number(static_cast<qulonglong>(i + 1));
      const QRect& r = *run.Clip;
      head += "<clipPath id=\"" + id + "\"><rect x=\"" + QByteArray::number(r.x()) + "\" y=\"" +
              QByteArray::number(r.y()) + "\" width=\"" + QByteArray::number(r.width()) + "\" height=\"" +
              QByteArray::number(r.height()) + "\"/></clipPath>\n";
      body += "<g clip-path=\"url(#" + id + ")\">" + part + "</g>\n";
    }
    // Clip paths are beyond the writer's tiny profile.
    if (clipped) head.replace("version=\"1.2\" baseProfile=\"tiny\"", "version=\"1.1\"");
    return (head + "</defs>" + body + "</svg>\n").toStdString();
  }

private:
  struct TRun {
    QBuffer Buffer;
    QSvgGenerator Generator;
    QPainter Painter;
    std::optional<QRect> Clip;
  };
  struct TDoneRun {
    std::optional<QRect> Clip;
    QByteArray Svg;
  };

  void StartRun(std::optional<QRect> Clip) {
    FRun = std::make_unique<TRun>();
    FRun->Clip = Clip;
    FRun->Buffer.open(QIODevice::WriteOnly);
    FRun->Generator.setOutputDevice(&FRun->Buffer);
    FRun->Generator.setSize(FSize);
    FRun->Generator.setViewBox(QRect(QPoint(0, 0), FSize));
    FRun->Generator.setResolution(FResolution);
    FRun->Generator.setTitle(QString());
    FRun->Generator.setDescription(QString());
    FRun->Painter.begin(&FRun->Generator);
  }
  void EndRun() {
    if (!FRun) return;
    FRun->Painter.end();
    FDone.push_back({FRun->Clip, FRun->Buffer.data()});
    FRun.reset();
  }

  QSize FSize;
  int FResolution;
  std::unique_ptr<TRun> FRun;
  std::vector<TDoneRun> FDone;
};

}  // namespace detail

TVectorPicture::TVectorPicture() : FCanvas(std::make_unique<TCanvas>()) {}

TVectorPicture::~TVectorPicture() { FCanvas->SetTarget(nullptr); }

void TVectorPicture::BeginDraw(Integer AWidth, Integer AHeight) {
  if (Drawing()) throw EInvalidGraphicOperation("Picture is being drawn");
  detail::EnsureGuiApplication();
  FWidth = std::max(AWidth, 0);
  FHeight = std::max(AHeight, 0);
  FSvg.clear();
  FTarget = std::make_unique<detail::TPictureTarget>(FWidth, FHeight, kResolution);
  FCanvas->Font()->SetPixelsPerInch(kResolution);
  FCanvas->SetTarget(FTarget.get());
}

void TVectorPicture::EndDraw() {
  if (!Drawing()) return;
  FCanvas->SetTarget(nullptr);
  const std::unique_ptr<detail::TPictureTarget> target = std::move(FTarget);
  FSvg = target->Finish();
}
