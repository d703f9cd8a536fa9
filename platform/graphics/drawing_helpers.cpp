#include "platform/graphics/drawing_helpers.h"

void DrawLine(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

void SetSolid(TCanvas* Canvas, TColor Pen, TColor Brush) {
  Canvas->Pen()->SetColor(Pen);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Brush);
}

void SetSolid(TCanvas* Canvas, TColor Color) { SetSolid(Canvas, Color, Color); }

void DrawRim(TCanvas* Canvas, const TRect& R, TColor Light, TColor Dark) {
  Canvas->Pen()->SetColor(Light);
  Canvas->MoveTo(R.Left, R.Bottom - 1);
  Canvas->LineTo(R.Left, R.Top);
  Canvas->LineTo(R.Right - 1, R.Top);
  Canvas->Pen()->SetColor(Dark);
  Canvas->LineTo(R.Right - 1, R.Bottom - 1);
  Canvas->LineTo(R.Left - 1, R.Bottom - 1);
}

void DrawDoubleRim(TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom, TColor OuterTopLeft,
                   TColor OuterBottomRight, TColor InnerTopLeft, TColor InnerBottomRight) {
  const Integer L = Left, T = Top, R = Right, B = Bottom;
  Canvas->Pen()->SetColor(OuterTopLeft);
  Canvas->MoveTo(L, B);
  Canvas->LineTo(L, T);
  Canvas->LineTo(R + 1, T);
  Canvas->MoveTo(R, T + 1);
  Canvas->Pen()->SetColor(OuterBottomRight);
  Canvas->LineTo(R, B);
  Canvas->LineTo(L - 1, B);
  Canvas->Pen()->SetColor(InnerTopLeft);
  Canvas->MoveTo(L + 1, B - 1);
  Canvas->LineTo(L + 1, T + 1);
  Canvas->LineTo(R, T + 1);
  Canvas->MoveTo(R - 1, T + 2);
  Canvas->Pen()->SetColor(InnerBottomRight);
  Canvas->LineTo(R - 1, B - 1);
  Canvas->LineTo(L, B - 1);
}
