// The display-list renderer (dodari_render.h): the items of a display list and the text labels drawn from a
// plain view on any canvas (the data-area bitmap, the printer's, a vector picture's), and the frame of the data
// area.

#include "suite/visual/dodari/dodari_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/printer.h"
#include "suite/foundation/krdbase/drawing.h"
#include "suite/visual/dodari/pixel_math.h"

namespace {

// Points per polyline call: the current point and 199 new ones.
constexpr std::size_t BatchSize = 200;
using detail::ItemPixelLimit;
using detail::PixelLimit;
using detail::RoundToPixel;
using detail::ScreenPixelsPerInch;
using detail::TDisplayListView;
using detail::TPoint64;

Int64 LimitItem(Int64 v) { return std::clamp(v, -ItemPixelLimit, ItemPixelLimit); }
// A 64-bit canvas coordinate narrowed to the pixel range.
Integer Narrow(Int64 v) { return static_cast<Integer>(std::clamp(v, -PixelLimit, PixelLimit)); }

bool Between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }
bool Overlaps(double lo, double hi, double a, double b) { return lo <= std::max(a, b) && hi >= std::min(a, b); }

class TDisplayListRenderer {
public:
  TDisplayListRenderer(const TDisplayListView& View, TCanvas* Canvas, Integer ox, Integer oy, bool BlkWhite)
      : V(View), C(Canvas), Ox(ox), Oy(oy), BlkWhite(BlkWhite), OnPrinter(IsPrinterCanvas(Canvas)) {}

  // The text labels alone; AnchorLayer 1..16 maps every data-attached anchor on that layer.
  void Labels(Integer AnchorLayer) {
    FAnchorLayer = AnchorLayer;
    C->Pen()->SetWidth(1);
    AllLabels();
  }

  void Run() {
    if (V.AvoidDupMarks) {
      FDupD = std::max<Integer>(V.DupMarksMinD, 0);
      FCellsW = Int64{std::max<Integer>(V.ControlWidth, 0)} + 2 * Int64{FDupD};
      FCellsH = Int64{std::max<Integer>(V.ControlHeight, 0)} + 2 * Int64{FDupD};
      FCells.assign(static_cast<std::size_t>(FCellsW * FCellsH), -1);
    }
    FPenWidth = V.LineWidth;
    C->Pen()->SetWidth(FPenWidth);
    FCur = {Ox, Oy};
    C->MoveTo(Ox, Oy);
    SetPenColorOutright(V.ChartColor);
    FPenStyle = psSolid;
    C->Pen()->SetStyle(psSolid);
    SetBrushColorOutright(V.ChartColor);

    FBatch.reserve(BatchSize);
    for (const TrcChartItem& It : V.Items) Item(It);
    FlushPolyline();
    C->Pen()->SetWidth(1);
    AllLabels();
  }

private:
  void AllLabels() {
    for (Integer n = MaxTextLabels; n >= 1; --n)
      if (const TCustomTextLabel* L = V.Labels[static_cast<std::size_t>(n - 1)]) Label(*L);
  }

  // Canvas attributes: set only when they differ from the value this rendering set last. The marker symbol
  // changes the font colour and the brush, so both are forgotten after every mark.
  void SetPenColor(TColor v) {
    if (v != FPenColor) SetPenColorOutright(v);
  }
  void SetPenColorOutright(TColor v) {
    FPenColor = v;
    C->Pen()->SetColor(v);
  }
  void SetPenStyle(TPenStyle v) {
    if (v == FPenStyle) return;
    FPenStyle = v;
    C->Pen()->SetStyle(v);
  }
  void SetBrushColor(TColor v) {
    if (v != FBrushColor) SetBrushColorOutright(v);
  }
  void SetBrushColorOutright(TColor v) {
    FBrushColor = v;
    C->Brush()->SetColor(v);
  }
  void SetFontColor(TColor v) {
    if (v == FFontColor) return;
    FFontColor = v;
    C->Font()->SetColor(v);
  }
  void ForgetMarkerAttributes() {
    FBrushColor.reset();
    FFontColor.reset();
  }

  // The world point (x, y) of a layer (1..16) in control pixels (limited to the pixel range, rounded).
  TPoint64 LayerToPixel(Integer Layer, double x, double y) const {
    Integer px = 0, py = 0;
    V.ToPixel(Layer, x, y, px, py);
    return {px, py};
  }
  // A control pixel on the canvas.
  TPoint Shifted(TPoint64 p) const { return {Narrow(p.X - V.Area.Left + Ox), Narrow(p.Y - V.Area.Top + Oy)}; }
  static TPoint64 Limited(TPoint64 p) { return {LimitItem(p.X), LimitItem(p.Y)}; }
  // P(x, y) of the item's layer, limited and shifted.
  TPoint Placed(const TrcChartItem& It, double x, double y) const {
    return Shifted(Limited(LayerToPixel(It.Layer, x, y)));
  }

  TColor ItemColor(const TrcChartItem& It) const { return BlkWhite ? clBlack : It.Color; }
  TColor FigureFill(const TrcChartItem& It) const { return BlkWhite ? clSilver : It.FillColor; }
  void FigureColors(const TrcChartItem& It) {
    SetPenColor(ItemColor(It));
    SetBrushColor(FigureFill(It));
    SetPenStyle(It.PenStyle);
  }
  void LineColors(const TrcChartItem& It) {
    SetPenColor(ItemColor(It));
    SetPenStyle(It.PenStyle);
    SetBrushColor(It.FillColor);
  }
  void FillByTransp(const TrcChartItem& It) {
    if (It.Transp) {
      C->Brush()->SetStyle(bsClear);
    } else {
      C->Brush()->SetStyle(bsSolid);
      SetBrushColorOutright(FigureFill(It));
    }
  }
  // Both corners on one pixel: that pixel in the pen colour, and True.
  bool OnePixel(TPoint a, TPoint b, TColor Color) {
    if (a != b) return false;
    C->SetPixels(a.X, a.Y, Color);
    return true;
  }
  // The larger x and the larger y one further, so that both edges lie inside the figure.
  static void Enlarge(TPoint& a, TPoint& b) {
    (a.X > b.X ? a.X : b.X) = Narrow(Int64{std::max(a.X, b.X)} + 1);
    (a.Y > b.Y ? a.Y : b.Y) = Narrow(Int64{std::max(a.Y, b.Y)} + 1);
  }
  void Line(TPoint a, TPoint b) {
    C->MoveTo(a.X, a.Y);
    C->LineTo(b.X, b.Y);
  }
  // The printer's canvas takes character marks and texts at their point size.
  void PrinterFontSize(Integer Size) {
    TFont* f = C->Font();
    f->SetPixelsPerInch(ScreenPixelsPerInch);
    f->SetSize(Size);
    f->SetPixelsPerInch(Printer()->PixelsPerInchY());
  }

  void AddPolylinePoint(TPoint p) {
    if (FBatch.empty()) FBatch.push_back(FCur);
    FBatch.push_back(p);
    if (FBatch.size() >= BatchSize) FlushPolyline();
  }
  void FlushPolyline() {
    if (FBatch.empty()) return;
    C->Polyline(FBatch);
    FCur = FBatch.back();
    C->MoveTo(FCur.X, FCur.Y);
    FBatch.clear();
  }

  void Item(const TrcChartItem& It) {
    if (!V.ClassVisible[It.ItemClass] || !V.LayerVisible.Valid(It.Layer) || !V.LayerVisible[It.Layer]) return;
    if (It.LWid != FPenWidth) {
      FlushPolyline();
      FPenWidth = It.LWid;
      C->Pen()->SetWidth(It.LWid);
    }
    switch (It.ItemKind) {
      case tkLineto: Lineto(It); return;
      case tkMarkAt: FlushPolyline(); Mark(It); return;
      case tkLine: FlushPolyline(); PlainLine(It, Placed(It, It.x, It.y), Placed(It, It.x2, It.y2)); return;
      case tkRect: FlushPolyline(); Rect(It); return;
      case tkRectFrame: FlushPolyline(); RectFrame(It); return;
      case tk3DBar: FlushPolyline(); Bar(It); return;
      case tkText: case tkTextOfs: FlushPolyline(); Text(It); return;
      case tkMoveTo:
        FlushPolyline();
        FCur = Placed(It, It.x, It.y);
        C->MoveTo(FCur.X, FCur.Y);
        return;
      case tkEllipse: FlushPolyline(); Ellipse(It); return;
      case tkMoveRelPix:
        FlushPolyline();
        FCur = RelPix(It);
        C->MoveTo(FCur.X, FCur.Y);
        return;
      case tkLineRelPix: FlushPolyline(); LineRelPix(It); return;
      case tkArrow: FlushPolyline(); Arrow(It); return;
      case tkRectRelPix: FlushPolyline(); RectRelPix(It); return;
      case tkMarkEBar: FlushPolyline(); ErrorBar(It); return;
      case tkLineOffs: FlushPolyline(); LineOffs(It); return;
      case tkArc: FlushPolyline(); Arc(It); return;
      default: return;
    }
  }

  void Lineto(const TrcChartItem& It) {
    const TColor c = ItemColor(It);
    if (c != FPenColor || It.PenStyle != FPenStyle || It.FillColor != FBrushColor) {
      FlushPolyline();
      LineColors(It);
    }
    AddPolylinePoint(Placed(It, It.x, It.y));
  }

  void PlainLine(const TrcChartItem& It, TPoint a, TPoint b) {
    LineColors(It);
    if (!OnePixel(a, b, ItemColor(It))) Line(a, b);
  }

  void LineOffs(const TrcChartItem& It) {
    auto end = [&](double x, double y) {
      const TPoint64 p = LayerToPixel(It.Layer, x, y);
      return Shifted(Limited({p.X + It.SizeOrAngle, p.Y + It.DepthOrAngle}));
    };
    PlainLine(It, end(It.x, It.y), end(It.x2, It.y2));
  }

  void Rect(const TrcChartItem& It) {
    FigureColors(It);
    FillByTransp(It);
    Figure(Placed(It, It.x, It.y), Placed(It, It.x2, It.y2), ItemColor(It), false);
  }
  void RectRelPix(const TrcChartItem& It) {
    FigureColors(It);
    FillByTransp(It);
    const TPoint64 c = LayerToPixel(It.Layer, It.x, It.y);
    const Int64 hx = RoundToPixel(It.x2);
    const Int64 hy = RoundToPixel(It.y2);
    Figure(Shifted(Limited({c.X - hx, c.Y - hy})), Shifted(Limited({c.X + hx, c.Y + hy})), ItemColor(It), false);
  }
  void Ellipse(const TrcChartItem& It) {
    FigureColors(It);
    FillByTransp(It);
    Figure(Placed(It, It.x - It.x2, It.y + It.y2), Placed(It, It.x + It.x2, It.y - It.y2), ItemColor(It), true);
  }
  // A rectangle or an ellipse on two corners: one pixel, or the figure enlarged.
  void Figure(TPoint a, TPoint b, TColor Color, bool IsEllipse) {
    if (OnePixel(a, b, Color)) return;
    Enlarge(a, b);
    if (IsEllipse)
      C->Ellipse(a.X, a.Y, b.X, b.Y);
    else
      C->Rectangle(a.X, a.Y, b.X, b.Y);
  }

  void RectFrame(const TrcChartItem& It) {
    const TColor f = BlkWhite ? clSilver : It.FillColor;
    SetPenStyle(It.PenStyle);
    SetPenColor(f);
    SetBrushColor(f);
    const TPoint a = Placed(It, It.x, It.y);
    const TPoint b = Placed(It, It.x2, It.y2);
    if (OnePixel(a, b, f)) return;
    const Integer x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
    const Integer y1 = std::max(a.Y, b.Y), y2 = std::min(a.Y, b.Y);
    C->Rectangle(x1, y1, x2, y2);
    auto to = [&](Int64 x, Int64 y) { C->LineTo(Narrow(x), Narrow(y)); };
    auto move = [&](Int64 x, Int64 y) { C->MoveTo(Narrow(x), Narrow(y)); };
    auto edges = [&](TColor first, TColor second) {
      SetPenColor(first);
      move(x1, y1);
      to(x1, y2);
      to(x2, y2);
      SetPenColor(second);
      to(x2, y1);
      to(x1, y1);
    };
    auto rims = [&](TColor first, TColor second) {
      SetPenColor(first);
      move(Int64{x1} + 1, y1);
      to(Int64{x1} + 1, Int64{y2} + 1);
      to(x2, Int64{y2} + 1);
      to(x2, y1);
      to(Int64{x1} + 1, y1);
      SetPenColor(second);
      move(x1, Int64{y1} - 1);
      to(x1, y2);
      to(Int64{x2} - 1, y2);
      to(Int64{x2} - 1, Int64{y1} - 1);
      to(x1, Int64{y1} - 1);
    };
    switch (It.FrameStyle) {
      case fsRaised: edges(It.HiLightColor, It.ShadowColor); break;
      case fsLowered: edges(It.ShadowColor, It.HiLightColor); break;
      case fsEmbossed: rims(It.ShadowColor, It.HiLightColor); break;
      case fsEngraved: rims(It.HiLightColor, It.ShadowColor); break;
      default: break;
    }
  }

  void Bar(const TrcChartItem& It) {
    FigureColors(It);
    const TPoint a = Placed(It, It.x, It.y);
    const TPoint b = Placed(It, It.x2, It.y2);
    Int64 x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
    const Int64 y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y);
    const double angle = It.SizeOrAngle * std::numbers::pi / 180;
    const Int64 dx = RoundToPixel(It.DepthOrAngle * std::cos(angle));
    const Int64 dy = -RoundToPixel(It.DepthOrAngle * std::sin(angle));
    if (It.SizeOrAngle > 90) std::swap(x1, x2);
    auto polygon = [&](std::initializer_list<TPoint64> Points) {
      FPolygon.clear();
      for (const TPoint64& p : Points) FPolygon.push_back({Narrow(p.X), Narrow(p.Y)});
      C->Polygon(FPolygon);
    };
    polygon({{x1, y1}, {x1 + dx, y1 + dy}, {x2 + dx, y1 + dy}, {x2, y1}});
    polygon({{x2 + dx, y1 + dy}, {x2, y1}, {x2, y2}, {x2 + dx, y2 + dy}});
    TPoint front1{Narrow(x1), Narrow(y1)};
    TPoint front2{Narrow(x2), Narrow(y2)};
    Enlarge(front1, front2);
    C->Rectangle(front1.X, front1.Y, front2.X, front2.Y);
  }

  void Text(const TrcChartItem& It) {
    SetFontColor(ItemColor(It));
    C->Font()->SetStyle(V.TextFontStyle);
    C->Font()->SetSize(It.SizeOrAngle);
    if (OnPrinter) PrinterFontSize(It.SizeOrAngle);
    SetBrushColor(V.TextBkColor);
    C->Brush()->SetStyle(V.TextBkStyle == tbClear ? bsClear : bsSolid);
    TPoint64 anchor;
    if (It.ItemKind == tkText) {
      anchor = Limited(LayerToPixel(It.Layer, It.x, It.y));
    } else {
      const TPoint64 p = LayerToPixel(It.Layer, It.x, It.y);
      anchor = Limited({RoundToPixel(double(p.X) + It.x2), RoundToPixel(double(p.Y) + It.y2)});
    }
    const TPoint extent = C->TextExtent(It.Text);
    anchor.Y -= extent.Y / 2;
    if (It.MarkOrAlign == 1) anchor.X -= extent.X;
    if (It.MarkOrAlign == 2) anchor.X -= extent.X / 2;
    const TPoint at = Shifted(anchor);
    C->TextOut(at.X, at.Y, It.Text);
  }

  TPoint RelPix(const TrcChartItem& It) const {
    const TPoint pen = C->PenPos();
    return {Narrow(pen.X + RoundToPixel(It.x)), Narrow(pen.Y + RoundToPixel(It.y))};
  }
  void LineRelPix(const TrcChartItem& It) {
    const TColor c = ItemColor(It);
    SetPenColor(c);
    SetPenStyle(It.PenStyle);
    SetBrushColor(It.FillColor);
    const TPoint p = RelPix(It);
    C->LineTo(p.X, p.Y);
    C->SetPixels(p.X, p.Y, c);
  }

  void Arrow(const TrcChartItem& It) {
    FigureColors(It);
    C->Brush()->SetStyle(It.Transp ? bsClear : bsSolid);
    const TPoint a = Placed(It, It.x, It.y);
    const TPoint b = Placed(It, It.x2, It.y2);
    if (OnePixel(a, b, ItemColor(It))) return;
    Line(a, b);
    if (It.SizeOrAngle <= 0) return;
    const double dx = double(b.X) - a.X;
    const double dy = double(b.Y) - a.Y;
    double phi = 0;
    if (dx == 0)
      phi = dy > 0 ? std::numbers::pi : 2 * std::numbers::pi;
    else if (dx < 0)
      phi = std::atan(dy / dx) + 3 * std::numbers::pi / 2;
    else
      phi = std::atan(dy / dx) + std::numbers::pi / 2;
    constexpr double Barb = 0.3490658503988659;
    const double len = It.SizeOrAngle;
    auto barb = [&](double beta) {
      return TPoint{Narrow(b.X - RoundToPixel(len * std::sin(beta))), Narrow(b.Y + RoundToPixel(len * std::cos(beta)))};
    };
    const TPoint b1 = barb(phi + Barb);
    const TPoint b2 = barb(phi - Barb);
    if (It.Transp) {
      C->LineTo(b1.X, b1.Y);
      C->MoveTo(b.X, b.Y);
      C->LineTo(b2.X, b2.Y);
    } else {
      FPolygon.assign({b, b1, b2});
      C->Polygon(FPolygon);
    }
  }

  void Arc(const TrcChartItem& It) {
    SetPenColor(ItemColor(It));
    const TPoint64 centre = Limited(LayerToPixel(It.Layer, It.x, It.y));
    TPoint a = Placed(It, It.x - It.x2, It.y + It.y2);
    TPoint b = Placed(It, It.x + It.x2, It.y - It.y2);
    if (OnePixel(a, b, ItemColor(It))) return;
    Enlarge(a, b);
    auto radial = [&](Integer s) {
      const double angle = s / 1e8;
      return TPoint{Narrow(RoundToPixel(1e8 * std::cos(angle)) - centre.X),
                    Narrow(RoundToPixel(1e8 * std::sin(angle)) - centre.Y)};
    };
    const TPoint s = radial(It.SizeOrAngle);
    const TPoint e = radial(It.DepthOrAngle);
    C->Arc(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y);
  }

  void Mark(const TrcChartItem& It) {
    const detail::TLayerView& l = V.Layers[It.Layer];
    if (!Between(It.x, l.LowX, l.HighX) || !Between(It.y, l.LowY, l.HighY)) return;
    SetPenColor(ItemColor(It));
    SetPenStyle(It.PenStyle);
    const TPoint p = Placed(It, It.x, It.y);
    if (OnPrinter && It.MarkOrAlign > 51) PrinterFontSize(It.SizeOrAngle);
    if (V.AvoidDupMarks && !Stamp(p, It.MarkOrAlign)) return;
    DrawMarkerSymbol(C, It.MarkOrAlign, p.X, p.Y);
    ForgetMarkerAttributes();
  }
  // The duplicate-mark grid: False when the cell of p already holds Kind; else the square p +- D takes Kind (its
  // part inside the grid) and True. A position outside the grid is never a duplicate.
  bool Stamp(TPoint p, Byte Kind) {
    const Int64 ci = Int64{p.X} + FDupD;
    const Int64 cj = Int64{p.Y} + FDupD;
    auto cell = [&](Int64 i, Int64 j) -> Integer& { return FCells[static_cast<std::size_t>(j * FCellsW + i)]; };
    if (ci >= 0 && ci < FCellsW && cj >= 0 && cj < FCellsH && cell(ci, cj) == Kind) return false;
    const Int64 i0 = std::max<Int64>(ci - FDupD, 0), i1 = std::min<Int64>(ci + FDupD, FCellsW - 1);
    const Int64 j0 = std::max<Int64>(cj - FDupD, 0), j1 = std::min<Int64>(cj + FDupD, FCellsH - 1);
    for (Int64 j = j0; j <= j1; ++j)
      for (Int64 i = i0; i <= i1; ++i) cell(i, j) = Kind;
    return true;
  }

  void ErrorBar(const TrcChartItem& It) {
    const double e1 = std::fabs(It.x2);
    const double e2 = std::fabs(It.y2);
    const detail::TLayerView& l = V.Layers[It.Layer];
    if (!Overlaps(It.x - e1, It.x + e2, l.LowX, l.HighX) || !Overlaps(It.y - e1, It.y + e2, l.LowY, l.HighY)) return;
    LineColors(It);
    const TPoint p = Placed(It, It.x, It.y);
    if (OnPrinter && It.MarkOrAlign > 51) PrinterFontSize(It.SizeOrAngle);
    const Int64 px = p.X, py = p.Y;
    for (const bool low : {true, false}) {
      if (It.SizeOrAngle == 0) {
        const Integer qy = Placed(It, It.x, low ? It.y - e1 : It.y + e2).Y;
        Line(p, {p.X, qy});
        Line({Narrow(px - 3), qy}, {Narrow(px + 4), qy});
      } else {
        const Integer qx = Placed(It, low ? It.x - e1 : It.x + e2, It.y).X;
        Line(p, {qx, p.Y});
        Line({qx, Narrow(py - 3)}, {qx, Narrow(py + 4)});
      }
    }
    DrawMarkerSymbol(C, It.MarkOrAlign, p.X, p.Y);
    ForgetMarkerAttributes();
  }

  void Label(const TCustomTextLabel& L) {
    if (L.Mode() == tlOff || !V.LayerVisible.Valid(L.Layer()) || !V.LayerVisible[L.Layer()] || !L.Visible()) return;
    const TPoint64 anchor = detail::TextLabelAnchor(V, L, FAnchorLayer);
    Int64 ax = anchor.X + Ox;
    Int64 ay = anchor.Y + Oy;
    C->SetFont(L.Font());
    if (OnPrinter) PrinterFontSize(L.Font()->Size());
    FFontColor.reset();
    SetPenColorOutright(L.ColorBorder());
    FPenStyle = psSolid;
    C->Pen()->SetStyle(psSolid);
    SetBrushColorOutright(L.ColorBkg());
    C->Brush()->SetStyle(L.Transparent() ? bsClear : bsSolid);

    const std::string_view caption = L.Caption();
    FLines.clear();
    for (std::size_t start = 0;;) {
      const std::size_t lf = caption.find('\n', start);
      FLines.push_back(caption.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start));
      if (lf == std::string_view::npos) break;
      start = lf + 1;
    }
    const Int64 lines = static_cast<Int64>(FLines.size());
    FWidths.clear();
    Int64 wmax = 0;
    for (const std::string_view line : FLines) {
      FWidths.push_back(C->TextWidth(line));
      wmax = std::max<Int64>(wmax, FWidths.back());
    }
    if (wmax == 0) wmax = C->TextWidth(caption);
    const Int64 h = C->TextHeight(caption);
    if (L.VerticalAlignment() == vaTop) ay += h * lines;
    if (L.VerticalAlignment() == vaCenter) ay += h * lines / 2;
    if (L.Alignment() == taRightJustify) ax -= wmax;
    if (L.Alignment() == taCenter) ax -= wmax / 2;

    const Int64 left = ax - V.Area.Left;
    const Int64 base = ay - V.Area.Top;
    auto box = [&](Int64 dx, Int64 dy) {
      C->Rectangle(Narrow(left - 4 + dx), Narrow(base - h * lines - 2 + dy), Narrow(left + wmax + 4 + dx),
                   Narrow(base + 2 + dy));
    };
    switch (L.Mode()) {
      case tlsimple:
      case tlUnderline:
        if (!L.Transparent()) {
          SetPenColorOutright(L.ColorBkg());
          box(0, 0);
        }
        if (L.Mode() == tlUnderline) {
          SetPenColorOutright(L.ColorBorder());
          Line({Narrow(left), Narrow(base)}, {Narrow(left + wmax), Narrow(base)});
        }
        break;
      case tlBox: box(0, 0); break;
      case tlShadow:
        SetPenColorOutright(L.ColorShadow());
        SetBrushColorOutright(L.ColorShadow());
        box(L.ShadowDx(), L.ShadowDy());
        SetPenColorOutright(L.ColorBorder());
        SetBrushColorOutright(L.ColorBkg());
        box(0, 0);
        break;
      default: break;
    }
    if (lines == 1) {
      C->TextOut(Narrow(left), Narrow(base - h), caption);
      return;
    }
    for (Int64 k = 0; k < lines; ++k) {
      const Int64 gap = wmax - FWidths[static_cast<std::size_t>(k)];
      const Int64 d = L.Alignment() == taRightJustify ? gap : L.Alignment() == taCenter ? gap / 2 : 0;
      C->TextOut(Narrow(left + d), Narrow(base - h * (lines - k)), FLines[static_cast<std::size_t>(k)]);
    }
  }

  const TDisplayListView& V;
  TCanvas* C;
  Integer Ox, Oy;
  bool BlkWhite;
  bool OnPrinter;
  // The layer of the data-attached label anchors; 0 for each label's own.
  Integer FAnchorLayer = 0;
  // The current point, where the next polyline batch starts, and the batch.
  TPoint FCur;
  std::vector<TPoint> FBatch;
  std::vector<TPoint> FPolygon;
  std::vector<std::string_view> FLines;
  std::vector<Integer> FWidths;
  // What this rendering set on the canvas last; an empty value is not known.
  TColor FPenColor = 0;
  TPenStyle FPenStyle = psSolid;
  Integer FPenWidth = 1;
  std::optional<TColor> FBrushColor;
  std::optional<TColor> FFontColor;
  // The duplicate-mark grid: FCellsW x FCellsH cells, cell (i, j) for canvas pixel (i - D, j - D).
  Integer FDupD = 0;
  Int64 FCellsW = 0, FCellsH = 0;
  std::vector<Integer> FCells;
};

}  // namespace

namespace detail {

void TDisplayListView::ToPixel(Integer Layer, double x, double y, Integer& px, Integer& py) const {
  const TLayerView& l = Layers[std::clamp(Layer, 1, MaxLayers)];
  px = l.MapX.ToPixel(x);
  py = l.MapY.ToPixel(y);
}

TPoint64 TextLabelAnchor(const TDisplayListView& View, const TCustomTextLabel& L, Integer AnchorLayer) {
  TPoint64 anchor{RoundToPixel(L.PosX()), RoundToPixel(L.PosY())};
  const TTxtLblAttachMode a = L.AttachToData();
  if (a == tlamNone) return anchor;
  Integer px = 0, py = 0;
  View.ToPixel(TextLabelMapLayer(L, AnchorLayer), L.PosX(), L.PosY(), px, py);
  if (a != tlamYOnly) anchor.X = px;
  if (a != tlamXOnly) anchor.Y = py;
  return anchor;
}

void RenderDisplayItems(const TDisplayListView& View, TCanvas* Canvas, Integer ox, Integer oy, bool BlkWhite) {
  if (Canvas == nullptr) return;
  TDisplayListRenderer(View, Canvas, ox, oy, BlkWhite).Run();
}

void RenderDisplayLabels(const TDisplayListView& View, TCanvas* Canvas, Integer ox, Integer oy, Integer AnchorLayer) {
  if (Canvas == nullptr) return;
  TDisplayListRenderer(View, Canvas, ox, oy, false).Labels(std::clamp(AnchorLayer, 0, MaxLayers));
}

void DrawDataAreaFrame(TCanvas* Canvas, Integer ox, Integer oy, const TDataArea& Area, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Pen()->SetStyle(psSolid);
  const Integer x1 = Narrow(ox + Area.SpanX());
  const Integer y1 = Narrow(oy + Area.SpanY());
  Canvas->MoveTo(ox, oy);
  Canvas->LineTo(x1, oy);
  Canvas->LineTo(x1, y1);
  Canvas->LineTo(ox, y1);
  Canvas->LineTo(ox, oy);
}

}  // namespace detail
