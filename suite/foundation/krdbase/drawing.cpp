#include "suite/foundation/krdbase/drawing.h"

#include <array>
#include <string>
#include <vector>

#include "platform/graphics/drawing_helpers.h"
#include "platform/graphics/printer.h"

namespace {

// 7 x 7 pixel glyphs, one byte per row from Y-3 to Y+3; bit 6 is the pixel at X-3, bit 0 the one at X+3.
using TGlyph = std::array<Byte, 7>;
constexpr TGlyph kGlyphPlus1 = {0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00};
constexpr TGlyph kGlyphPlus2 = {0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00};
constexpr TGlyph kGlyphPlus3 = {0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08};
constexpr TGlyph kGlyphCross1 = {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00};
constexpr TGlyph kGlyphCross2 = {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00};
constexpr TGlyph kGlyphCross3 = {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41};
constexpr TGlyph kGlyphChecker = {0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55};

void DrawGlyph(TCanvas* C, const TGlyph& G, Integer X, Integer Y) {
  const TColor color = C->Pen()->Color();
  for (int row = 0; row < 7; ++row) {
    if (G[row] == 0) continue;
    for (int bit = 0; bit < 7; ++bit)
      if (G[row] & (1 << bit)) C->SetPixels(X + 3 - bit, Y - 3 + row, color);
  }
}

void Polyline(TCanvas* C, std::initializer_list<TPoint> Points) { C->Polyline(std::vector<TPoint>(Points)); }

// Square outline through the corners at +-d, drawn as a polyline.
void OpenSquare(TCanvas* C, Integer X, Integer Y, Integer d) {
  Polyline(C, {{X - d, Y - d}, {X - d, Y + d}, {X + d, Y + d}, {X + d, Y - d}, {X - d, Y - d}});
}

void Diamond(TCanvas* C, Integer X, Integer Y) {
  Polyline(C, {{X - 3, Y}, {X, Y + 3}, {X + 3, Y}, {X, Y - 3}, {X - 3, Y}});
}

// Shape drawing with the brush either in the pen colour (filled) or clear and then solid again (open).
void Filled(TCanvas* C) { C->Brush()->SetColor(C->Pen()->Color()); }
void Open(TCanvas* C) { C->Brush()->SetStyle(bsClear); }
void EndOpen(TCanvas* C) { C->Brush()->SetStyle(bsSolid); }

void FilledPolygon(TCanvas* C, std::vector<TPoint> P) {
  Filled(C);
  C->Polygon(P);
}
void OpenPolygon(TCanvas* C, std::vector<TPoint> P) {
  Open(C);
  C->Polygon(P);
  EndOpen(C);
}

void DrawCharacter(TCanvas* C, Byte Kind, Integer X, Integer Y) {
  const int code = Kind >= 200 && Kind <= 209 ? Kind - 152 : Kind;
  const std::string text(1, static_cast<char>(code));
  C->Font()->SetColor(C->Pen()->Color());
  C->Brush()->SetStyle(bsClear);
  const TPoint ext = C->TextExtent(text);
  C->TextOut(X - ext.X / 2, Y - ext.Y / 2, text);
}

void DrawSymbol(TCanvas* C, Byte Kind, Integer X, Integer Y, bool Printer) {
  switch (Kind) {
    case 0: C->SetPixels(X, Y, C->Pen()->Color()); break;
    case 1:
    case 2:
    case 3:
      if (Printer) {
        const Integer d = Kind + 1;
        DrawLine(C, X - d, Y, X + d, Y);
        DrawLine(C, X, Y - d, X, Y + d);
      } else {
        DrawGlyph(C, Kind == 1 ? kGlyphPlus1 : Kind == 2 ? kGlyphPlus2 : kGlyphPlus3, X, Y);
      }
      break;
    case 4:
    case 5:
    case 6:
      if (Printer) {
        const Integer d = Kind - 2;
        DrawLine(C, X - d, Y - d, X + d, Y + d);
        DrawLine(C, X - d, Y + d, X + d, Y - d);
      } else {
        DrawGlyph(C, Kind == 4 ? kGlyphCross1 : Kind == 5 ? kGlyphCross2 : kGlyphCross3, X, Y);
      }
      break;
    case 7: Filled(C); C->Rectangle(X - 1, Y - 1, X + 2, Y + 2); break;
    case 8: Filled(C); C->Rectangle(X - 2, Y - 2, X + 3, Y + 3); break;
    case 9: Filled(C); C->Rectangle(X - 3, Y - 3, X + 4, Y + 4); break;
    case 10: OpenSquare(C, X, Y, 1); break;
    case 11: OpenSquare(C, X, Y, 2); break;
    case 12: OpenSquare(C, X, Y, 3); break;
    case 13:
      Diamond(C, X, Y);
      C->SetPixels(X, Y, C->Pen()->Color());
      break;
    case 14: FilledPolygon(C, {{X - 2, Y}, {X, Y + 2}, {X + 2, Y}, {X, Y - 2}}); break;
    case 15: FilledPolygon(C, {{X - 3, Y}, {X, Y + 3}, {X + 3, Y}, {X, Y - 3}}); break;
    case 16: Open(C); C->Ellipse(X - 2, Y - 2, X + 3, Y + 3); EndOpen(C); break;
    case 17: Open(C); C->Ellipse(X - 3, Y - 3, X + 4, Y + 4); EndOpen(C); break;
    case 18:
      if (Printer) {
        for (Integer i = 1; i <= 7; ++i)
          for (Integer j = 1; j <= 7; ++j)
            if ((i % 2) + (j % 2) != 1) DrawLine(C, X + i - 4, Y + j - 4, X + i - 4, Y + j - 4);
      } else {
        DrawGlyph(C, kGlyphChecker, X, Y);
      }
      break;
    case 19: Diamond(C, X, Y); break;
    case 20:
    case 21: {
      const Integer d = Kind == 20 ? 3 : 4;
      DrawLine(C, X, Y, X - d, Y + d);
      DrawLine(C, X, Y, X + d, Y + d);
      break;
    }
    case 22:
    case 23: {
      const Integer d = Kind == 22 ? 3 : 4;
      DrawLine(C, X, Y, X - d, Y - d);
      DrawLine(C, X, Y, X + d, Y - d);
      break;
    }
    case 24: Filled(C); C->Ellipse(X - 3, Y - 3, X + 4, Y + 4); break;
    case 25: {
      // On the screen the lines reach one pixel further, since their end pixels are left out there.
      const Integer e = Printer ? 0 : 1;
      DrawLine(C, X - 3, Y - 3, X + 3 + e, Y + 3 + e);
      DrawLine(C, X - 3, Y - 2, X + 2 + e, Y + 3 + e);
      DrawLine(C, X - 2, Y - 3, X + 3 + e, Y + 2 + e);
      DrawLine(C, X - 3, Y + 3, X + 3 + e, Y - 3 - e);
      DrawLine(C, X - 3, Y + 2, X + 2 + e, Y - 3 - e);
      DrawLine(C, X - 2, Y + 3, X + 3 + e, Y - 2 - e);
      break;
    }
    case 26: Filled(C); C->Ellipse(X - 2, Y - 2, X + 3, Y + 3); break;
    case 27: Open(C); C->Ellipse(X - 2, Y - 2, X + 2, Y + 2); EndOpen(C); break;
    case 28: Filled(C); C->Ellipse(X - 2, Y - 2, X + 2, Y + 2); break;
    case 29: FilledPolygon(C, {{X - 2, Y}, {X, Y + 2}, {X + 2, Y}}); break;
    case 30: FilledPolygon(C, {{X - 3, Y}, {X, Y + 3}, {X + 3, Y}}); break;
    case 31: OpenPolygon(C, {{X - 2, Y}, {X, Y + 2}, {X + 2, Y}}); break;
    case 32: OpenPolygon(C, {{X - 3, Y}, {X, Y + 3}, {X + 3, Y}}); break;
    case 33: OpenPolygon(C, {{X - 4, Y - 3}, {X, Y + 4}, {X + 4, Y - 3}}); break;
    case 34: FilledPolygon(C, {{X - 4, Y - 3}, {X, Y + 4}, {X + 4, Y - 3}}); break;
    case 35: OpenPolygon(C, {{X - 4, Y + 3}, {X, Y - 4}, {X + 4, Y + 3}}); break;
    case 36: FilledPolygon(C, {{X - 4, Y + 3}, {X, Y - 4}, {X + 4, Y + 3}}); break;
    case 37:
      DrawLine(C, X - 3, Y, X + 4, Y);
      DrawLine(C, X, Y, X, Y - 8);
      break;
    case 38:
      DrawLine(C, X - 3, Y - 2, X + 4, Y - 2);
      DrawLine(C, X - 3, Y + 2, X + 4, Y + 2);
      DrawLine(C, X, Y - 2, X, Y + 2);
      break;
    case 39:
      Open(C);
      C->Ellipse(X - 3, Y - 3, X + 4, Y + 4);
      EndOpen(C);
      DrawLine(C, X - 3, Y, X + 4, Y);
      DrawLine(C, X, Y - 3, X, Y + 4);
      break;
    case 40: OpenPolygon(C, {{X + 3, Y - 2}, {X - 2, Y}, {X + 3, Y + 2}}); break;
    case 41: FilledPolygon(C, {{X + 3, Y - 2}, {X - 2, Y}, {X + 3, Y + 2}}); break;
    case 42: OpenPolygon(C, {{X + 4, Y - 3}, {X - 3, Y}, {X + 4, Y + 3}}); break;
    case 43: FilledPolygon(C, {{X + 4, Y - 3}, {X - 3, Y}, {X + 4, Y + 3}}); break;
    case 44: OpenPolygon(C, {{X - 3, Y - 2}, {X + 2, Y}, {X - 3, Y + 2}}); break;
    case 45: FilledPolygon(C, {{X - 3, Y - 2}, {X + 2, Y}, {X - 3, Y + 2}}); break;
    case 46: OpenPolygon(C, {{X - 4, Y - 3}, {X + 3, Y}, {X - 4, Y + 3}}); break;
    case 47: FilledPolygon(C, {{X - 4, Y - 3}, {X + 3, Y}, {X - 4, Y + 3}}); break;
    case 48:
      Open(C);
      C->Rectangle(X - 3, Y - 3, X + 4, Y + 4);
      EndOpen(C);
      DrawLine(C, X - 3, Y, X + 4, Y);
      DrawLine(C, X, Y - 3, X, Y + 4);
      break;
    case 49:
      Open(C);
      C->Rectangle(X - 2, Y - 2, X + 3, Y + 3);
      EndOpen(C);
      DrawLine(C, X - 4, Y, X + 5, Y);
      DrawLine(C, X, Y - 4, X, Y + 5);
      break;
    case 50:
      C->Brush()->SetStyle(bsSolid);
      DrawLine(C, X - 4, Y, X + 5, Y);
      DrawLine(C, X, Y - 4, X, Y + 5);
      DrawLine(C, X - 3, Y - 3, X + 4, Y + 4);
      DrawLine(C, X - 3, Y + 3, X + 4, Y - 4);
      break;
    case 51:
      C->Brush()->SetStyle(bsSolid);
      DrawLine(C, X - 4, Y, X + 5, Y);
      DrawLine(C, X, Y - 4, X, Y + 5);
      DrawLine(C, X - 1, Y - 3, X + 2, Y - 3);
      DrawLine(C, X - 1, Y + 3, X + 2, Y + 3);
      DrawLine(C, X - 3, Y - 1, X - 3, Y + 2);
      DrawLine(C, X + 3, Y - 1, X + 3, Y + 2);
      break;
    default: break;
  }
}

}  // namespace

void DrawStyledFrame(TCanvas* Canvas, TFrameStyle FrameStyle, Integer Left, Integer Top, Integer Right,
                     Integer Bottom, TColor ColorLight, TColor ColorSilver, TColor ColorShadow, TColor ColorDark,
                     TColor ColorOutline) {
  const Integer L = Left, T = Top, R = Right, B = Bottom;
  switch (FrameStyle) {
    case fsSimple:
      Canvas->Pen()->SetColor(ColorOutline);
      Canvas->MoveTo(L, T);
      Canvas->LineTo(L, B);
      Canvas->LineTo(R, B);
      Canvas->LineTo(R, T);
      Canvas->LineTo(L, T);
      break;
    case fsLowered: DrawDoubleRim(Canvas, L, T, R, B, ColorShadow, ColorLight, ColorDark, ColorSilver); break;
    case fsRaised: DrawDoubleRim(Canvas, L, T, R, B, ColorLight, ColorDark, ColorSilver, ColorShadow); break;
    case fsEmbossed: DrawDoubleRim(Canvas, L, T, R, B, ColorLight, ColorShadow, ColorShadow, ColorLight); break;
    case fsEngraved: DrawDoubleRim(Canvas, L, T, R, B, ColorShadow, ColorLight, ColorLight, ColorShadow); break;
    default: break;
  }
}

void DrawMarkerSymbol(TCanvas* Canvas, Byte Kind, Integer X, Integer Y) {
  if (Kind >= 52) {
    DrawCharacter(Canvas, Kind, X, Y);
    return;
  }
  const TColor brush = Canvas->Brush()->Color();
  DrawSymbol(Canvas, Kind, X, Y, IsPrinterCanvas(Canvas));
  Canvas->Brush()->SetColor(brush);
}
