#include "platform/qt/qt_canvas_target.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>

#include <cmath>

#include "platform/qt/font_warmup.h"
#include "platform/qt/qt_app.h"

namespace detail {

QColor ToQColor(TColor Color) {
  const TColor c = ColorToRGB(Color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QFont ToQFont(const TFont& Font) {
  EnsureGuiApplication();
  FinishFontWarmUp();
  static QHash<QString, bool> installed;
  const QString name = QString::fromStdString(Font.Name());
  auto it = installed.find(name);
  if (it == installed.end()) it = installed.insert(name, QFontDatabase::hasFamily(name));
  QFont f(it.value() ? name : QStringLiteral("DejaVu Sans"));
  f.setPixelSize(std::max(1, std::abs(Font.Height())));
  f.setBold(Font.Style().Contains(fsBold));
  f.setItalic(Font.Style().Contains(fsItalic));
  f.setUnderline(Font.Style().Contains(fsUnderline));
  f.setStrikeOut(Font.Style().Contains(fsStrikeOut));
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

namespace {

QPainter::CompositionMode PenComposition(TPenMode Mode) {
  switch (Mode) {
    case pmBlack: return QPainter::RasterOp_ClearDestination;
    case pmWhite: return QPainter::RasterOp_SetDestination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_Source;
  }
}

QPainter::CompositionMode CopyComposition(TCopyMode Mode) {
  switch (Mode) {
    case cmBlackness: return QPainter::RasterOp_ClearDestination;
    case cmWhiteness: return QPainter::RasterOp_SetDestination;
    case cmDstInvert: return QPainter::RasterOp_NotDestination;
    case cmMergePaint: return QPainter::RasterOp_NotSourceOrDestination;
    case cmNotSrcCopy: return QPainter::RasterOp_NotSource;
    case cmNotSrcErase: return QPainter::RasterOp_NotSourceAndNotDestination;
    case cmSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case cmSrcErase: return QPainter::RasterOp_SourceAndNotDestination;
    case cmSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case cmSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_Source;
  }
}

// The raster painter draws without antialiasing: a pen of odd width covers the pixels right of and below its
// coordinates, one of even width lies symmetrically on them. A vector stroke is centred on its coordinates, so
// on a vector surface strokes of an odd width move by half a pixel onto the pixel centres; fills stay, as they
// cover their pixels on both kinds of surface. Vector one-pixel lines have flat ends placed where the pixels
// of the line begin and end; on a raster surface such a line is drawn with both end pixels included.
double StrokeShift(const TPen& Pen, bool Vector) {
  return Vector && Pen.Style() != psClear && Pen.Width() % 2 != 0 ? 0.5 : 0.0;
}

QPen ToQPen(const TPen& Pen, bool Vector) {
  if (Pen.Style() == psClear) return QPen(Qt::NoPen);
  QPen p(ToQColor(Pen.Color()));
  p.setWidth(Pen.Width());
  p.setCapStyle(Pen.Width() > 1 ? Qt::RoundCap : Vector ? Qt::FlatCap : Qt::SquareCap);
  p.setJoinStyle(Pen.Width() > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  switch (Pen.Style()) {
    case psDash: p.setDashPattern({18, 6}); break;
    case psDot: p.setDashPattern({3, 3}); break;
    case psDashDot: p.setDashPattern({9, 6, 3, 6}); break;
    case psDashDotDot: p.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    case psAlternate: p.setDashPattern({1, 1}); break;
    default: break;
  }
  return p;
}

QBrush ToQBrush(const TBrush& Brush) {
  const QColor c = ToQColor(Brush.Color());
  switch (Brush.Style()) {
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
  }
}

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// A rectangle for QPainter's outlines, which cover one pixel more to the right and below than their size.
QRect OutlineRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width() - 1, R.Height() - 1); }

// Half a step of the line from A to B (A != B), one step being one pixel along the longer axis.
QPointF HalfStep(TPoint A, TPoint B) {
  const double dx = double(B.X) - A.X, dy = double(B.Y) - A.Y;
  const double steps = std::max(std::abs(dx), std::abs(dy));
  return {dx / steps / 2, dy / steps / 2};
}

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

constexpr int WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;

class TQtTextMetrics : public TTextMetrics {
public:
  TPoint TextExtent(const TFont& Font, std::string_view Text) const override {
    const QFontMetrics fm(ToQFont(Font));
    return {fm.horizontalAdvance(ToQString(Text)), fm.height()};
  }
  TPoint TextExtentWrapped(const TFont& Font, std::string_view Text, Integer MaxWidth) const override {
    const QFontMetrics fm(ToQFont(Font));
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, MaxWidth), 1 << 24), WrapFlags, ToQString(Text));
    return {r.width(), r.height()};
  }
};

}  // namespace

void InstallQtTextMetrics() {
  static const TQtTextMetrics metrics;
  SetTextMetrics(&metrics);
}

bool TQtCanvasTarget::BeginPaint(const TPaintSetup& Setup) {
  const QRect clip = ToQRect(Setup.Clip);
  UseClip(clip);
  FPainter = OpenPainter();
  if (FPainter == nullptr) return false;
  FPainter->save();
  FPainter->setClipRect(clip);
  FPainter->setTransform(QTransform(Setup.ScaleX, 0, 0, Setup.ScaleY, Setup.Origin.X, Setup.Origin.Y));
  FPainter->setCompositionMode(PenComposition(Setup.Mode));
  return true;
}

void TQtCanvasTarget::EndPaint() {
  if (FPainter != nullptr) FPainter->restore();
  FPainter = nullptr;
  ClosePainter();
}

void TQtCanvasTarget::Polyline(const TPen& Pen, std::span<const TPoint> Points) {
  if (Points.size() < 2) return;
  const bool vector = IsVector();
  FPainter->setPen(ToQPen(Pen, vector));
  FPainter->setBrush(Qt::NoBrush);
  const bool thin = Pen.Width() <= 1;
  if (!vector) {
    for (std::size_t i = 1; i < Points.size(); ++i) {
      const TPoint a = Points[i - 1];
      const TPoint b = thin ? LastPixelOfLine(a, Points[i]) : Points[i];
      FPainter->drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
    }
    return;
  }
  // One path through the pixel centres; a one-pixel line begins half a step before its first centre (at the
  // edge of its first pixel) and ends half a step before its last point's centre, leaving that pixel out.
  const double c = StrokeShift(Pen, true);
  QPolygonF line;
  line.reserve(static_cast<qsizetype>(Points.size()));
  for (const TPoint& pt : Points) line << QPointF(pt.X + c, pt.Y + c);
  if (thin) {
    const std::size_t n = Points.size();
    line.front() -= HalfStep(Points[0], Points[1]);
    line.back() -= HalfStep(Points[n - 2], Points[n - 1]);
  }
  FPainter->drawPolyline(line);
}

void TQtCanvasTarget::Polygon(const TPen& Pen, const TBrush& Brush, std::span<const TPoint> Points) {
  QPolygon poly;
  for (const TPoint& pt : Points) poly << QPoint(pt.X, pt.Y);
  FPainter->setPen(ToQPen(Pen, IsVector()));
  FPainter->setBrush(ToQBrush(Brush));
  if (!IsVector() || Pen.Style() == psClear || poly.size() < 2) {
    FPainter->drawPolygon(poly);
    return;
  }
  // A document may keep the outline as an open path, whose first corner then gets the line's ends instead of
  // a join: the outline goes round once more to its second point, and the fill is drawn apart.
  const double c = StrokeShift(Pen, true);
  const QPolygonF shape = QPolygonF(poly).translated(c, c);
  FPainter->setPen(Qt::NoPen);
  FPainter->drawPolygon(shape);
  QPolygonF outline = shape;
  outline << shape[0] << shape[1];
  FPainter->setPen(ToQPen(Pen, true));
  FPainter->drawPolyline(outline);
}

void TQtCanvasTarget::Fill(const TRect& R, const TBrush& Brush) { FPainter->fillRect(ToQRect(R), ToQBrush(Brush)); }

void TQtCanvasTarget::Fill(const TRect& R, TColor Color) { FPainter->fillRect(ToQRect(R), ToQColor(Color)); }

void TQtCanvasTarget::Outline(const TRect& R, const TPen& Pen) {
  FPainter->setPen(ToQPen(Pen, IsVector()));
  FPainter->setBrush(Qt::NoBrush);
  if (const double c = StrokeShift(Pen, IsVector()); c != 0)
    FPainter->drawRect(QRectF(OutlineRect(R)).translated(c, c));
  else
    FPainter->drawRect(OutlineRect(R));
}

void TQtCanvasTarget::Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush) {
  FPainter->setPen(ToQPen(Pen, IsVector()));
  FPainter->setBrush(ToQBrush(Brush));
  if (const double c = StrokeShift(Pen, IsVector()); c != 0)
    FPainter->drawEllipse(QRectF(OutlineRect(R)).translated(c, c));
  else
    FPainter->drawEllipse(OutlineRect(R));
}

void TQtCanvasTarget::Arc(const TRect& R, const TPen& Pen, double StartDegrees, double SpanDegrees) {
  FPainter->setPen(ToQPen(Pen, IsVector()));
  // The painter's angles are in sixteenths of a degree.
  const int start = static_cast<int>(std::lround(StartDegrees * 16));
  const int span = static_cast<int>(std::lround(SpanDegrees * 16));
  if (const double c = StrokeShift(Pen, IsVector()); c != 0)
    FPainter->drawArc(QRectF(OutlineRect(R)).translated(c, c), start, span);
  else
    FPainter->drawArc(OutlineRect(R), start, span);
}

void TQtCanvasTarget::Text(TPoint At, const TFont& Font, const TBrush* Cell, std::string_view Text) {
  const QFont font = ToQFont(Font);
  const QFontMetrics fm(font);
  const QString s = ToQString(Text);
  FPainter->translate(At.X, At.Y);
  if (Font.Orientation() != 0) FPainter->rotate(-Font.Orientation() / 10.0);
  if (Cell != nullptr) FPainter->fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), ToQBrush(*Cell));
  FPainter->setFont(font);
  FPainter->setPen(ToQColor(Font.Color()));
  FPainter->drawText(0, fm.ascent(), s);
}

void TQtCanvasTarget::WrappedText(const TRect& R, const TFont& Font, std::string_view Text) {
  FPainter->setFont(ToQFont(Font));
  FPainter->setPen(ToQColor(Font.Color()));
  FPainter->drawText(ToQRect(R), WrapFlags, ToQString(Text));
}

void TQtCanvasTarget::DrawCopy(const TRect& Dest, const TRasterCopy& Copy, Integer Mode) {
  FPainter->setCompositionMode(CopyComposition(Mode));
  FPainter->drawImage(ToQRect(Dest), PixelView(Copy.Pixels));
}

TPoint TQtCanvasTarget::SurfaceSize() const {
  const QSize size = QtSurfaceSize();
  return {size.width(), size.height()};
}

}  // namespace detail
