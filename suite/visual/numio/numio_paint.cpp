// The picture of the numeric input control: captions, box with the number, caret and selection, up/down
// buttons, gauge bar, frames, warning colours and the disabled look, drawn on the control's off-screen canvas,
// which the screen receives in one copy. Nothing is cached between paints.

#include <algorithm>
#include <cmath>

#include "platform/graphics/drawing_helpers.h"
#include "platform/runtime/rounding.h"
#include "suite/visual/numio/numio.h"

namespace {


// Tall glyphs of the font: the height of a text row.
constexpr const char* RowHeightSample = "(8g]}\xC3\x9C\xC3\x84\xC2\xA7";

// The inner (A) and outer (B) line colours of the 3-D frame styles.
struct TBevel {
  TColor A, B;
};

}  // namespace

Integer TNumIO2::GaugeBand() const { return FGaugeVisible ? FGaugeHeight + FGaugeTopMargin + 1 : 0; }

void TNumIO2::PaintCaption(TCanvas* C, const std::string& Text, Integer X, Integer Y) {
  if (FEnabled) {
    C->Font()->SetColor(FColorOutText);
    C->TextOut(X, Y, Text);
    return;
  }
  C->Brush()->SetStyle(bsClear);
  C->Font()->SetColor(clWhite);
  C->TextOut(X + 1, Y + 1, Text);
  C->Font()->SetColor(clGray);
  C->TextOut(X, Y, Text);
}

void TNumIO2::PaintButtons(TCanvas* C, Integer X0) {
  const Integer bw = FButWidth;
  const Integer hb = FButHeight / 2;
  SetSolid(C, clGray, FButColor);
  C->Rectangle(X0, 0, X0 + bw + 1, 2 * hb - 1);
  DrawLine(C, X0, hb - 1, X0 + bw, hb - 1);
  if (FBut3D) {
    C->Pen()->SetColor(clWhite);
    C->Polyline({Point(X0 + 1, 2 * hb - 3), Point(X0 + 1, hb), Point(X0 + bw, hb)});
    C->Polyline({Point(X0 + 1, hb - 2), Point(X0 + 1, 1), Point(X0 + bw, 1)});
    C->Pen()->SetColor(clBlack);
    C->Polyline({Point(X0 + 1, 2 * hb - 1), Point(X0 + bw + 1, 2 * hb - 1), Point(X0 + bw + 1, 1)});
  }
  C->Pen()->SetColor(FEnabled ? clBlack : clGray);
  const Integer cx = X0 + bw / 2;
  const Integer a = hb / 2;
  for (Integer k = 0; k < 3; ++k) {
    DrawLine(C, cx - k, a - 1 + k, cx + 2 + k, a - 1 + k);
    DrawLine(C, cx - k, a + hb - k, cx + 2 + k, a + hb - k);
  }
}

void TNumIO2::PaintGauge(TCanvas* C, Integer Height) {
  const Integer gl = FGaugeLeftMargin, gw = FGaugeWidth;
  const Integer t = Height - GaugeBand() + FGaugeTopMargin;
  const Integer b = t + FGaugeHeight;
  SetSolid(C, FGaugeFrameStyle != fsNone ? FGaugeColorFrame : FGaugeColorBg, FGaugeColorBg);
  C->Rectangle(gl, t, gl + gw, b);

  double f = 1;
  if (FRangeHigh != FRangeLow) f = (Value() - FRangeLow) / (FRangeHigh - FRangeLow);
  f = std::isnan(f) ? 0 : std::clamp(f, 0.0, 1.0);
  const TColor fill = FEnabled ? FGaugeColor : clGray;
  SetSolid(C, fill, fill);
  C->Rectangle(gl, t, gl + static_cast<Integer>(Round(f * gw)), b);

  if (FGaugeFrameStyle == fsNone) return;
  C->Brush()->SetStyle(bsClear);
  C->Pen()->SetColor(FGaugeFrameStyle == fsSimple     ? FGaugeColorFrame
                     : FGaugeFrameStyle == fsEmbossed ? FColWhiteLine
                                                      : FColGrayLine);
  C->Rectangle(gl, t, gl + gw, b);
  if (FGaugeFrameStyle == fsSimple) return;
  const TBevel bevel = FGaugeFrameStyle == fsLowered  ? TBevel{FColBlackLine, FColWhiteLine}
                       : FGaugeFrameStyle == fsRaised ? TBevel{FColWhiteLine, FColBlackLine}
                       : FGaugeFrameStyle == fsEmbossed ? TBevel{FColGrayLine, FColGrayLine}
                                                        : TBevel{FColWhiteLine, FColWhiteLine};
  C->Pen()->SetColor(bevel.A);
  C->Polyline({Point(gl + 1, b - 2), Point(gl + 1, t + 1), Point(gl + gw - 1, t + 1)});
  C->Pen()->SetColor(bevel.B);
  C->Polyline({Point(gl + 1, b), Point(gl + gw, b), Point(gl + gw, t)});
}

void TNumIO2::PaintBox(TCanvas* C, Integer Height, Integer InnerHeight, bool Warn) {
  const Integer l = FLeftSpace, bx = FTextBoxWidth, g = GaugeBand();
  TColor pen = FFrameStyle == fsNone ? (FEnabled ? FColorBoxBG : clSilver)
               : FFrameStyle == fsEmbossed ? FColWhiteLine
                                           : FColGrayLine;
  TColor brush = FColorBoxBG;
  if (Warn) {
    brush = FColorWarnBG;
    if (FFrameStyle == fsNone && FEnabled) pen = FColorWarnBG;
  }
  if (!FEnabled) brush = clSilver;
  SetSolid(C, pen, brush);
  if (FFrameStyle == fsNone || FFrameStyle == fsSimple) {
    C->Rectangle(l, 0, l + bx + 2, Height - g);
    return;
  }
  C->Rectangle(l, 0, l + bx + 2, Height - g - 1);
  const TBevel bevel = FFrameStyle == fsLowered    ? TBevel{FColBlackLine, FColWhiteLine}
                       : FFrameStyle == fsRaised   ? TBevel{FColWhiteLine, FColBlackLine}
                       : FFrameStyle == fsEmbossed ? TBevel{FColGrayLine, FColGrayLine}
                                                   : TBevel{FColWhiteLine, FColWhiteLine};
  C->Pen()->SetColor(bevel.A);
  C->Polyline({Point(l + 1, InnerHeight + 1), Point(l + 1, 1), Point(l + bx + 1, 1)});
  C->Pen()->SetColor(bevel.B);
  C->Polyline({Point(l + 1, InnerHeight + 3), Point(l + bx + 2, InnerHeight + 3), Point(l + bx + 2, 0)});
}

void TNumIO2::Paint() {
  if (FSuppressPaint || !Visible()) return;
  TCanvas* c = Canvas();
  c->SetFont(Font());
  const Integer th = c->TextHeight(RowHeightSample);
  const Integer g = GaugeBand();
  const Integer ib = Height() - g - 4;
  if (FAutoSize) {
    // The platform's own height writer: the 18-pixel minimum of SetBounds does not apply here.
    const Integer h = c->TextHeight("E0") + 6;
    if (h != Height()) TCustomControl::SetBounds(Left(), Top(), Width(), h);
    c = Canvas();
  }
  const Integer w = Width(), h = Height();
  const Integer l = FLeftSpace, bx = FTextBoxWidth;
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
  c->SetCopyMode(cmSrcCopy);
  SetSolid(c, FColorOutBG, FColorOutBG);
  c->Rectangle(0, 0, w, h);

  const Integer y = (h - g - th) / 2;
  const Integer lw = c->TextWidth(FLeftText);
  PaintCaption(c, FLeftText,
               FLeftTextAlignment == taLeftJustify    ? 7
               : FLeftTextAlignment == taRightJustify ? l - lw - 5
                                                      : (l - lw) / 2,
               y);

  Integer bw = 0;
  if (FButVisible) {
    bw = FButWidth + FButSpace;
    PaintButtons(c, l + bx + FButSpace);
  }

  const Integer rw = c->TextWidth(FRightText);
  SetSolid(c, FColorOutBG, FColorOutBG);
  PaintCaption(c, FRightText,
               FRightTextAlignment == taLeftJustify    ? l + bw + bx + 7
               : FRightTextAlignment == taRightJustify ? w - rw - 6
                                                       : l + bw + bx + (w - l - bw - bx - rw) / 2 + 1,
               y);

  if (FGaugeVisible) PaintGauge(c, h);

  const double v = Value();
  const bool warn = v < FRangeLow || v > FRangeHigh;
  PaintBox(c, h, ib, warn);

  const Integer tw = c->TextWidth(FInBuffer);
  const Integer caret = std::clamp(FCaretPos, 0, static_cast<Integer>(FInBuffer.size()));
  const Integer cw = c->TextWidth(std::string_view(FInBuffer).substr(0, static_cast<std::size_t>(caret)));
  c->Font()->SetColor(!FEnabled ? clGray : warn ? FColorWarnText : FColorBoxText);
  const TRect inner = Rect(l + 3, 2, l + bx - 1, ib + 1);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(inner);
  Integer x = 0, co = 0;
  switch (FAlignment) {
    case taLeftJustify: x = l + 4; co = cw + 3; break;
    case taRightJustify: x = l + bx - tw - 2; co = bx + cw - tw - 3; break;
    case taCenter: x = l + (bx - tw) / 2 + 2; co = (bx - tw) / 2 + cw + 1; break;
  }
  c->TextRect(inner, x, (h - g - th) / 2, FInBuffer);

  if (co > 0 && co < bx && FCaretVisib) {
    c->Pen()->SetColor(clBlack);
    DrawLine(c, l + co, 3, l + co, h - g - 3);
  }

  if (FSelBegin < FSelEnd && (HasFocus() || !FHideSelection)) {
    const Integer x1 = std::clamp(CaretXOfIndex(FSelBegin), l, l + bx);
    const Integer x2 = std::clamp(CaretXOfIndex(FSelEnd), l, l + bx);
    const TRect sel = Rect(x1, 3, x2, h - g - 3);
    c->SetCopyMode(cmDstInvert);
    c->CopyRect(sel, c, sel);
    c->SetCopyMode(cmSrcCopy);
  }
}

Integer TNumIO2::CaretXOfIndex(Integer Index) {
  TCanvas* c = Canvas();
  c->SetFont(Font());
  const Integer i = std::clamp(Index, 0, static_cast<Integer>(FInBuffer.size()));
  const Integer tw = c->TextWidth(FInBuffer);
  const Integer w = c->TextWidth(std::string_view(FInBuffer).substr(0, static_cast<std::size_t>(i)));
  switch (FAlignment) {
    case taLeftJustify: return w + FLeftSpace + 4;
    case taRightJustify: return FLeftSpace + FTextBoxWidth + w - tw - 2;
    case taCenter: break;
  }
  return w + FLeftSpace + (FTextBoxWidth - tw) / 2 + 2;
}

Integer TNumIO2::IndexAtX(Integer X) {
  if (FInBuffer.empty()) return 0;
  TCanvas* c = Canvas();
  c->SetFont(Font());
  const Integer tw = c->TextWidth(FInBuffer);
  // The average glyph width; at least one pixel, so that a font narrower than that still maps.
  const Integer a = std::max<Integer>(1, tw / static_cast<Integer>(FInBuffer.size()));
  Integer r = 0;
  switch (FAlignment) {
    case taLeftJustify: r = X - FLeftSpace - 3; break;
    case taRightJustify: r = X + tw - FLeftSpace - FTextBoxWidth + 3; break;
    case taCenter: r = X - FLeftSpace - (FTextBoxWidth - tw) / 2 - 1; break;
  }
  r = std::clamp(r, 0, tw);
  return (r + a / 2) / a;
}
