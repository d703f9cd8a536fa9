#include "platform/graphics/canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>

#include <cmath>
#include <numbers>

#include "platform/graphics/bitmap.h"
#include "platform/qt/canvas_target.h"
#include "platform/qt/qt_app.h"

namespace detail {

QColor ToQColor(TColor Color) {
  const TColor c = ColorToRGB(Color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQRgb(QRgb Rgb) { return RGB(qRed(Rgb), qGreen(Rgb), qBlue(Rgb)); }

QFont ToQFont(const TFont& Font) {
  EnsureGuiApplication();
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

}  // namespace detail

namespace {

using detail::ToQColor;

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

QPen ToQPen(const TPen& Pen) {
  if (Pen.Style() == psClear) return QPen(Qt::NoPen);
  QPen p(ToQColor(Pen.Color()));
  p.setWidth(Pen.Width());
  // A one-pixel line is drawn with both ends included; LineTo passes the pixel before its end point.
  p.setCapStyle(Pen.Width() > 1 ? Qt::RoundCap : Qt::SquareCap);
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

// The last pixel that a one-pixel line from A to B includes: one step short of B along the longer axis, the
// other coordinate rounded onto the line.
QPoint PixelBeforeEnd(TPoint A, TPoint B) {
  const Int64 dx = Int64{B.X} - A.X, dy = Int64{B.Y} - A.Y;
  const Int64 steps = std::max(std::abs(dx), std::abs(dy));
  auto along = [&](Int64 d) {
    // Round(d * (steps - 1) / steps), halves away from zero, in integers.
    const Int64 num = d * (steps - 1);
    const Int64 q = (2 * std::abs(num) + steps) / (2 * steps);
    return static_cast<int>(num < 0 ? -q : q);
  };
  return QPoint(A.X + along(dx), A.Y + along(dy));
}

TCanvasCall RectCall(TCanvasOp Op, const TRect& R) {
  return TCanvasCall{.Op = Op, .Args = {R.Left, R.Top, R.Right, R.Bottom}};
}

QRect Normalized(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  return QRect(QPoint(std::min(X1, X2), std::min(Y1, Y2)), QSize(std::abs(X2 - X1), std::abs(Y2 - Y1)));
}

}  // namespace

// One drawing operation: a painter on the canvas's target, set up with the canvas's clip rectangle; nothing
// when the canvas has no target or the pen mode draws nothing.
class TCanvasPaint {
public:
  TCanvasPaint(const TCanvas& Canvas, bool UsesPen) : FTarget(Canvas.Target()) {
    if (FTarget == nullptr || (UsesPen && Canvas.Pen()->Mode() == pmNop)) return;
    const TRect clip = Canvas.ClipRect();
    if (clip.Width() <= 0 || clip.Height() <= 0) return;
    FTarget->UseClip(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
    FPainter = FTarget->BeginPaint();
    if (FPainter == nullptr) return;
    FPainter->save();
    FPainter->setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
    FPainter->setTransform(QTransform(Canvas.MappingScaleX(), 0, 0, Canvas.MappingScaleY(), Canvas.MappingOrigin().X,
                                      Canvas.MappingOrigin().Y));
    FPainter->setCompositionMode(UsesPen ? PenComposition(Canvas.Pen()->Mode()) : QPainter::CompositionMode_Source);
  }
  ~TCanvasPaint() {
    if (FPainter == nullptr) return;
    FPainter->restore();
    FTarget->EndPaint();
  }
  TCanvasPaint(const TCanvasPaint&) = delete;
  TCanvasPaint& operator=(const TCanvasPaint&) = delete;

  QPainter* operator->() const { return FPainter; }
  explicit operator bool() const { return FPainter != nullptr; }

private:
  detail::TCanvasTarget* FTarget;
  QPainter* FPainter = nullptr;
};

// Reports one drawing operation to the canvas's observer, unless there is none or the operation runs inside
// another reported one; the operations called within the report's scope are not reported. MakeCall builds the
// report only when it is sent.
class TCanvasReport {
public:
  template <class F>
  TCanvasReport(TCanvas& Canvas, F MakeCall) : FCanvas(Canvas) {
    if (Canvas.FObserver == nullptr || Canvas.FReporting) return;
    Canvas.FObserver->CanvasCall(Canvas, MakeCall());
    Canvas.FReporting = FOuter = true;
  }
  ~TCanvasReport() {
    if (FOuter) FCanvas.FReporting = false;
  }
  TCanvasReport(const TCanvasReport&) = delete;
  TCanvasReport& operator=(const TCanvasReport&) = delete;

private:
  TCanvas& FCanvas;
  bool FOuter = false;
};

TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()), FFont(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(Integer X, Integer Y) {
  const TCanvasReport report(*this, [&] { return TCanvasCall{.Op = TCanvasOp::MoveTo, .Args = {X, Y}}; });
  FPenPos = {X, Y};
}

void TCanvas::LineTo(Integer X, Integer Y) {
  const TCanvasReport report(*this, [&] { return TCanvasCall{.Op = TCanvasOp::LineTo, .Args = {X, Y}}; });
  const TPoint from = FPenPos;
  FPenPos = {X, Y};
  if (from == FPenPos || FPen->Style() == psClear) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  p->setPen(ToQPen(*FPen));
  if (FPen->Width() > 1)
    p->drawLine(from.X, from.Y, X, Y);
  else
    p->drawLine(QPoint(from.X, from.Y), PixelBeforeEnd(from, FPenPos));
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  const TCanvasReport report(*this, [&] { return TCanvasCall{.Op = TCanvasOp::Polyline, .Points = Points}; });
  if (Points.empty()) return;
  MoveTo(Points[0].X, Points[0].Y);
  for (std::size_t i = 1; i < Points.size(); ++i) LineTo(Points[i].X, Points[i].Y);
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  const TCanvasReport report(*this, [&] { return TCanvasCall{.Op = TCanvasOp::Polygon, .Points = Points}; });
  if (Points.empty()) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  QPolygon poly;
  for (const TPoint& pt : Points) poly << QPoint(pt.X, pt.Y);
  p->setPen(ToQPen(*FPen));
  p->setBrush(ToQBrush(*FBrush));
  p->drawPolygon(poly);
  Changed();
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  const TCanvasReport report(*this,
                             [&] { return TCanvasCall{.Op = TCanvasOp::Rectangle, .Args = {X1, Y1, X2, Y2}}; });
  const QRect r = Normalized(X1, Y1, X2, Y2);
  if (r.isEmpty()) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  const bool pen = FPen->Style() != psClear;
  // The fill leaves the outline's pixels alone, so that a raster mode such as XOR touches every pixel once.
  if (FBrush->Style() != bsClear) {
    const QRect inner = pen ? r.adjusted(1, 1, -1, -1) : r;
    if (!inner.isEmpty()) p->fillRect(inner, ToQBrush(*FBrush));
  }
  if (pen) {
    p->setPen(ToQPen(*FPen));
    p->setBrush(Qt::NoBrush);
    if (r.width() == 1 || r.height() == 1)
      p->fillRect(r, ToQColor(FPen->Color()));
    else
      p->drawRect(r.adjusted(0, 0, -1, -1));
  }
  Changed();
}

void TCanvas::FillRect(const TRect& R) {
  const TCanvasReport report(*this, [&] { return RectCall(TCanvasOp::FillRect, R); });
  const QRect r = Normalized(R.Left, R.Top, R.Right, R.Bottom);
  if (r.isEmpty() || FBrush->Style() == bsClear) return;
  TCanvasPaint p(*this, false);
  if (!p) return;
  p->fillRect(r, ToQBrush(*FBrush));
  Changed();
}

void TCanvas::FrameRect(const TRect& R) {
  const TCanvasReport report(*this, [&] { return RectCall(TCanvasOp::FrameRect, R); });
  const QRect r = Normalized(R.Left, R.Top, R.Right, R.Bottom);
  if (r.isEmpty()) return;
  TCanvasPaint p(*this, false);
  if (!p) return;
  const QColor c = ToQColor(FBrush->Color());
  p->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
  p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
  p->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
  p->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
  Changed();
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  const TCanvasReport report(*this,
                             [&] { return TCanvasCall{.Op = TCanvasOp::Ellipse, .Args = {X1, Y1, X2, Y2}}; });
  const QRect r = Normalized(X1, Y1, X2, Y2);
  if (r.isEmpty()) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  p->setPen(ToQPen(*FPen));
  p->setBrush(ToQBrush(*FBrush));
  p->drawEllipse(r.adjusted(0, 0, -1, -1));
  Changed();
}

void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  const TCanvasReport report(
      *this, [&] { return TCanvasCall{.Op = TCanvasOp::Arc, .Args = {X1, Y1, X2, Y2, X3, Y3, X4, Y4}}; });
  const QRect r = Normalized(X1, Y1, X2, Y2);
  if (r.isEmpty() || FPen->Style() == psClear) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  const double cx = r.left() + r.width() / 2.0;
  const double cy = r.top() + r.height() / 2.0;
  // Angles counter-clockwise from the positive x axis; y grows downward on the canvas.
  auto angle = [&](Integer x, Integer y) { return std::atan2(cy - y, x - cx) * 180.0 / std::numbers::pi; };
  const double start = angle(X3, Y3);
  double span = angle(X4, Y4) - start;
  if (span <= 0) span += 360.0;
  p->setPen(ToQPen(*FPen));
  p->drawArc(r.adjusted(0, 0, -1, -1), static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
  Changed();
}

TColor TCanvas::Pixels(Integer X, Integer Y) const {
  QImage* img = FTarget != nullptr ? FTarget->Raster() : nullptr;
  if (img == nullptr || !img->valid(X, Y)) return clBlack;
  return detail::FromQRgb(img->pixel(X, Y));
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Color) {
  const TCanvasReport report(
      *this, [&] { return TCanvasCall{.Op = TCanvasOp::SetPixels, .Args = {X, Y}, .Color = Color}; });
  if (FTarget == nullptr || !ClipRect().Contains({X, Y})) return;
  if (QImage* img = FTarget->Raster()) {
    if (!img->valid(X, Y)) return;
    const TColor c = ColorToRGB(Color);
    img->setPixel(X, Y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
  } else {
    TCanvasPaint p(*this, false);
    if (!p) return;
    p->resetTransform();
    p->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
  }
  Changed();
}

void TCanvas::TextOut(Integer X, Integer Y, std::string_view Text) {
  const TCanvasReport report(*this,
                             [&] { return TCanvasCall{.Op = TCanvasOp::TextOut, .Args = {X, Y}, .Text = Text}; });
  if (Text.empty()) return;
  TCanvasPaint p(*this, false);
  if (!p) return;
  const QFont font = detail::ToQFont(*FFont);
  const QFontMetrics fm(font);
  const QString s = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
  p->translate(X, Y);
  if (FFont->Orientation() != 0) p->rotate(-FFont->Orientation() / 10.0);
  if (FBrush->Style() != bsClear) p->fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), ToQBrush(*FBrush));
  p->setFont(font);
  p->setPen(ToQColor(FFont->Color()));
  p->drawText(0, fm.ascent(), s);
  FPenPos = {X + fm.horizontalAdvance(s), Y};
  Changed();
}

void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, std::string_view Text) {
  const TCanvasReport report(*this, [&] {
    return TCanvasCall{.Op = TCanvasOp::TextRect, .Args = {R.Left, R.Top, R.Right, R.Bottom, X, Y}, .Text = Text};
  });
  const bool wasClipped = FClipped;
  const TRect old = FClip;
  TRect clip = ClipRect();
  clip = {std::max(clip.Left, R.Left), std::max(clip.Top, R.Top), std::min(clip.Right, R.Right),
          std::min(clip.Bottom, R.Bottom)};
  SetClipRect(clip);
  TextOut(X, Y, Text);
  FClipped = wasClipped;
  FClip = old;
}

Integer TCanvas::TextWidth(std::string_view Text) const { return TextExtent(Text).X; }
Integer TCanvas::TextHeight(std::string_view Text) const { return TextExtent(Text).Y; }

TPoint TCanvas::TextExtent(std::string_view Text) const {
  const QFontMetrics fm(detail::ToQFont(*FFont));
  const QString s = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
  return {fm.horizontalAdvance(s), fm.height()};
}

namespace {
constexpr int WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
}

TPoint TCanvas::TextExtentWrapped(std::string_view Text, Integer MaxWidth) const {
  const QFontMetrics fm(detail::ToQFont(*FFont));
  const QString s = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
  const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, MaxWidth), 1 << 24), WrapFlags, s);
  return {r.width(), r.height()};
}

void TCanvas::TextRectWrapped(const TRect& R, std::string_view Text) {
  const TCanvasReport report(*this, [&] {
    TCanvasCall call = RectCall(TCanvasOp::TextRectWrapped, R);
    call.Text = Text;
    return call;
  });
  if (Text.empty() || R.Width() <= 0 || R.Height() <= 0) return;
  const bool wasClipped = FClipped;
  const TRect old = FClip;
  const TRect clip = ClipRect();
  SetClipRect({std::max(clip.Left, R.Left), std::max(clip.Top, R.Top), std::min(clip.Right, R.Right),
               std::min(clip.Bottom, R.Bottom)});
  {
    TCanvasPaint p(*this, false);
    if (p) {
      p->setFont(detail::ToQFont(*FFont));
      p->setPen(ToQColor(FFont->Color()));
      p->drawText(QRect(R.Left, R.Top, R.Width(), R.Height()), WrapFlags,
                  QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
    }
  }
  FClipped = wasClipped;
  FClip = old;
  Changed();
}

void TCanvas::Draw(Integer X, Integer Y, TBitmap* Graphic) {
  const TCanvasReport report(*this, [&] { return TCanvasCall{.Op = TCanvasOp::Draw, .Args = {X, Y}}; });
  if (Graphic == nullptr || Graphic->Empty()) return;
  StretchDraw(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::StretchDraw(const TRect& Dest, TBitmap* Graphic) {
  const TCanvasReport report(*this, [&] { return RectCall(TCanvasOp::StretchDraw, Dest); });
  if (Graphic == nullptr || Graphic->Empty()) return;
  CopyRect(Dest, Graphic->Canvas(), Rect(0, 0, Graphic->Width(), Graphic->Height()));
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  const TCanvasReport report(*this, [&] {
    return TCanvasCall{.Op = TCanvasOp::CopyRect,
                       .Args = {Dest.Left, Dest.Top, Dest.Right, Dest.Bottom, SourceRect.Left, SourceRect.Top,
                                SourceRect.Right, SourceRect.Bottom}};
  });
  if (Source == nullptr || Source->FTarget == nullptr || Dest.Width() == 0 || Dest.Height() == 0) return;
  QImage* src = Source->FTarget->Raster();
  if (src == nullptr) return;
  // A copy first: the source may be this canvas's own surface.
  const QImage part = src->copy(SourceRect.Left, SourceRect.Top, SourceRect.Width(), SourceRect.Height());
  TCanvasPaint p(*this, false);
  if (!p) return;
  p->setCompositionMode(CopyComposition(FCopyMode));
  p->drawImage(QRect(Dest.Left, Dest.Top, Dest.Width(), Dest.Height()), part);
  Changed();
}

TRect TCanvas::ClipRect() const {
  const QSize size = FTarget != nullptr ? FTarget->SurfaceSize() : QSize(0, 0);
  const TRect whole = Rect(0, 0, size.width(), size.height());
  if (!FClipped) return whole;
  return {std::max(whole.Left, FClip.Left), std::max(whole.Top, FClip.Top), std::min(whole.Right, FClip.Right),
          std::min(whole.Bottom, FClip.Bottom)};
}

void TCanvas::SetClipRect(const TRect& R) {
  FClipped = true;
  FClip = R;
}

void TCanvas::ResetClip() { FClipped = false; }

void TCanvas::SetMapping(double ScaleX, double ScaleY, Integer OriginX, Integer OriginY) {
  FScaleX = ScaleX;
  FScaleY = ScaleY;
  FOrigin = {OriginX, OriginY};
}
