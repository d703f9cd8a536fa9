#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/graphics/canvas_report.h"
#include "platform/graphics/canvas_target.h"

namespace detail {

namespace {
const TTextMetrics* InstalledMetrics = nullptr;
}

const TTextMetrics* TextMetrics() noexcept { return InstalledMetrics; }
void SetTextMetrics(const TTextMetrics* Value) noexcept { InstalledMetrics = Value; }

TPoint LastPixelOfLine(TPoint A, TPoint B) {
  const Int64 dx = Int64{B.X} - A.X, dy = Int64{B.Y} - A.Y;
  const Int64 steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return A;
  auto along = [&](Int64 d) {
    // Round(d * (steps - 1) / steps), halves away from zero, in integers.
    const Int64 num = d * (steps - 1);
    const Int64 q = (2 * std::abs(num) + steps) / (2 * steps);
    return static_cast<Integer>(num < 0 ? -q : q);
  };
  return {A.X + along(dx), A.Y + along(dy)};
}

}  // namespace detail

namespace {

using detail::RectCall;
using detail::TargetSize;

// The rectangle with the corners in any order, as Left <= Right and Top <= Bottom.
TRect Normalized(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

bool IsEmpty(const TRect& R) { return R.Width() <= 0 || R.Height() <= 0; }

// The pixels that both rectangles cover (empty, with Right < Left or Bottom < Top, when none).
TRect Intersection(const TRect& A, const TRect& B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
}

}  // namespace

// One drawing operation on the canvas's target, set up with the canvas's clip rectangle and mapping; nothing
// when the canvas has no target, the clip rectangle is empty or the pen mode draws nothing.
class TCanvasPaint {
public:
  TCanvasPaint(const TCanvas& Canvas, bool UsesPen) : FTarget(Canvas.Target()) {
    if (FTarget == nullptr || (UsesPen && Canvas.Pen()->Mode() == pmNop)) return;
    detail::TPaintSetup setup;
    setup.Clip = Canvas.ClipRect();
    if (IsEmpty(setup.Clip)) return;
    setup.ScaleX = Canvas.MappingScaleX();
    setup.ScaleY = Canvas.MappingScaleY();
    setup.Origin = Canvas.MappingOrigin();
    setup.Mode = UsesPen ? Canvas.Pen()->Mode() : pmCopy;
    FActive = FTarget->BeginPaint(setup);
  }
  ~TCanvasPaint() {
    if (FActive) FTarget->EndPaint();
  }
  TCanvasPaint(const TCanvasPaint&) = delete;
  TCanvasPaint& operator=(const TCanvasPaint&) = delete;

  detail::TCanvasTarget* operator->() const { return FTarget; }
  explicit operator bool() const { return FActive; }

private:
  detail::TCanvasTarget* FTarget;
  bool FActive = false;
};

// Limits the canvas's clip rectangle to R for its lifetime and puts the old one back at the end.
class TCanvasClipScope {
public:
  TCanvasClipScope(TCanvas& Canvas, const TRect& R, bool& Clipped, TRect& Clip)
      : FClipped(Clipped), FClip(Clip), FWasClipped(Clipped), FOld(Clip) {
    Canvas.SetClipRect(Intersection(Canvas.ClipRect(), R));
  }
  ~TCanvasClipScope() {
    FClipped = FWasClipped;
    FClip = FOld;
  }
  TCanvasClipScope(const TCanvasClipScope&) = delete;
  TCanvasClipScope& operator=(const TCanvasClipScope&) = delete;

private:
  bool& FClipped;
  TRect& FClip;
  bool FWasClipped;
  TRect FOld;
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
  const TPoint line[] = {from, FPenPos};
  p->Polyline(*FPen, line);
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  const TCanvasReport report(*this, [&] { return TCanvasCall{.Op = TCanvasOp::Polyline, .Points = Points}; });
  if (Points.empty()) return;
  FPenPos = Points.back();
  // One run through the points, so that a vector target draws one connected line; points that repeat their
  // predecessor add no segment.
  std::vector<TPoint> run;
  run.reserve(Points.size());
  for (const TPoint& pt : Points)
    if (run.empty() || run.back() != pt) run.push_back(pt);
  if (run.size() < 2 || FPen->Style() == psClear) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  p->Polyline(*FPen, run);
  Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  const TCanvasReport report(*this, [&] { return TCanvasCall{.Op = TCanvasOp::Polygon, .Points = Points}; });
  if (Points.empty()) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  p->Polygon(*FPen, *FBrush, Points);
  Changed();
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  const TCanvasReport report(*this,
                             [&] { return TCanvasCall{.Op = TCanvasOp::Rectangle, .Args = {X1, Y1, X2, Y2}}; });
  const TRect r = Normalized(X1, Y1, X2, Y2);
  if (IsEmpty(r)) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  const bool pen = FPen->Style() != psClear;
  // The fill leaves the outline's pixels alone, so that a raster mode such as XOR touches every pixel once.
  if (FBrush->Style() != bsClear) {
    const TRect inner = pen ? TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1} : r;
    if (!IsEmpty(inner)) p->Fill(inner, *FBrush);
  }
  if (pen) {
    if (r.Width() == 1 || r.Height() == 1)
      p->Fill(r, FPen->Color());
    else
      p->Outline(r, *FPen);
  }
  Changed();
}

void TCanvas::FillRect(const TRect& R) {
  const TCanvasReport report(*this, [&] { return RectCall(TCanvasOp::FillRect, R); });
  const TRect r = Normalized(R.Left, R.Top, R.Right, R.Bottom);
  if (IsEmpty(r) || FBrush->Style() == bsClear) return;
  TCanvasPaint p(*this, false);
  if (!p) return;
  p->Fill(r, *FBrush);
  Changed();
}

void TCanvas::FrameRect(const TRect& R) {
  const TCanvasReport report(*this, [&] { return RectCall(TCanvasOp::FrameRect, R); });
  const TRect r = Normalized(R.Left, R.Top, R.Right, R.Bottom);
  if (IsEmpty(r)) return;
  TCanvasPaint p(*this, false);
  if (!p) return;
  const TColor c = FBrush->Color();
  p->Fill({r.Left, r.Top, r.Right, r.Top + 1}, c);
  p->Fill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, c);
  p->Fill({r.Left, r.Top, r.Left + 1, r.Bottom}, c);
  p->Fill({r.Right - 1, r.Top, r.Right, r.Bottom}, c);
  Changed();
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  const TCanvasReport report(*this,
                             [&] { return TCanvasCall{.Op = TCanvasOp::Ellipse, .Args = {X1, Y1, X2, Y2}}; });
  const TRect r = Normalized(X1, Y1, X2, Y2);
  if (IsEmpty(r)) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  p->Ellipse(r, *FPen, *FBrush);
  Changed();
}

void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  const TCanvasReport report(
      *this, [&] { return TCanvasCall{.Op = TCanvasOp::Arc, .Args = {X1, Y1, X2, Y2, X3, Y3, X4, Y4}}; });
  const TRect r = Normalized(X1, Y1, X2, Y2);
  if (IsEmpty(r) || FPen->Style() == psClear) return;
  TCanvasPaint p(*this, true);
  if (!p) return;
  const double cx = r.Left + r.Width() / 2.0;
  const double cy = r.Top + r.Height() / 2.0;
  // Angles counter-clockwise from the positive x axis; y grows downward on the canvas.
  auto angle = [&](Integer x, Integer y) { return std::atan2(cy - y, x - cx) * 180.0 / std::numbers::pi; };
  const double start = angle(X3, Y3);
  double span = angle(X4, Y4) - start;
  if (span <= 0) span += 360.0;
  p->Arc(r, *FPen, start, span);
  Changed();
}

TColor TCanvas::Pixels(Integer X, Integer Y) const {
  if (FTarget == nullptr || !FTarget->HasRaster()) return clBlack;
  const TPoint size = FTarget->SurfaceSize();
  if (!Rect(0, 0, size.X, size.Y).Contains({X, Y})) return clBlack;
  return FTarget->Pixel(X, Y);
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Color) {
  const TCanvasReport report(
      *this, [&] { return TCanvasCall{.Op = TCanvasOp::SetPixels, .Args = {X, Y}, .Color = Color}; });
  if (FTarget == nullptr) return;
  if (FTarget->HasRaster()) {
    if (!ClipRect().Contains({X, Y})) return;
    FTarget->SetPixel(X, Y, ColorToRGB(Color));
  } else {
    TCanvasPaint p(*this, false);
    if (!p) return;
    p->Fill(Bounds(X, Y, 1, 1), Color);
  }
  Changed();
}

void TCanvas::TextOut(Integer X, Integer Y, std::string_view Text) {
  const TCanvasReport report(*this,
                             [&] { return TCanvasCall{.Op = TCanvasOp::TextOut, .Args = {X, Y}, .Text = Text}; });
  if (Text.empty()) return;
  TCanvasPaint p(*this, false);
  if (!p) return;
  p->Text({X, Y}, *FFont, FBrush->Style() != bsClear ? FBrush.get() : nullptr, Text);
  FPenPos = {X + TextWidth(Text), Y};
  Changed();
}

void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, std::string_view Text) {
  const TCanvasReport report(*this, [&] {
    return TCanvasCall{.Op = TCanvasOp::TextRect, .Args = {R.Left, R.Top, R.Right, R.Bottom, X, Y}, .Text = Text};
  });
  const TCanvasClipScope clip(*this, R, FClipped, FClip);
  TextOut(X, Y, Text);
}

Integer TCanvas::TextWidth(std::string_view Text) const { return TextExtent(Text).X; }
Integer TCanvas::TextHeight(std::string_view Text) const { return TextExtent(Text).Y; }

TPoint TCanvas::TextExtent(std::string_view Text) const {
  const detail::TTextMetrics* metrics = detail::TextMetrics();
  return metrics != nullptr ? metrics->TextExtent(*FFont, Text) : TPoint{};
}

TPoint TCanvas::TextExtentWrapped(std::string_view Text, Integer MaxWidth) const {
  const detail::TTextMetrics* metrics = detail::TextMetrics();
  return metrics != nullptr ? metrics->TextExtentWrapped(*FFont, Text, MaxWidth) : TPoint{};
}

void TCanvas::TextRectWrapped(const TRect& R, std::string_view Text) {
  const TCanvasReport report(*this, [&] {
    TCanvasCall call = RectCall(TCanvasOp::TextRectWrapped, R);
    call.Text = Text;
    return call;
  });
  if (Text.empty() || IsEmpty(R)) return;
  {
    const TCanvasClipScope clip(*this, R, FClipped, FClip);
    TCanvasPaint p(*this, false);
    if (p) p->WrappedText(R, *FFont, Text);
  }
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  const TCanvasReport report(*this, [&] {
    return TCanvasCall{.Op = TCanvasOp::CopyRect,
                       .Args = {Dest.Left, Dest.Top, Dest.Right, Dest.Bottom, SourceRect.Left, SourceRect.Top,
                                SourceRect.Right, SourceRect.Bottom}};
  });
  if (Source == nullptr || Source->FTarget == nullptr || Dest.Width() == 0 || Dest.Height() == 0) return;
  // A copy first: the source may be this canvas's own surface.
  const std::unique_ptr<detail::TRasterCopy> part = Source->FTarget->CopyPart(SourceRect);
  if (part == nullptr) return;
  TCanvasPaint p(*this, false);
  if (!p) return;
  p->DrawCopy(Dest, *part, FCopyMode);
  Changed();
}

TRect TCanvas::ClipRect() const {
  const TPoint size = TargetSize(FTarget);
  const TRect whole = Rect(0, 0, size.X, size.Y);
  return FClipped ? Intersection(whole, FClip) : whole;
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
