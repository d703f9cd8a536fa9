#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "platform/graphics/printer.h"
#include "suite/foundation/KRD_krdbase.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::Clear;
using testsupport::CountPixels;
using testsupport::InkBounds;
using testsupport::PixelAt;
using testsupport::Picture;

constexpr TColor kHighlight = 0xFFFFFF, kLight = 0xC0C0C0, kShadow = 0x808080, kDark = 0x000000;
constexpr TColor kLine = 0x0000FF, kBack = 0x00FF00;

TColor FramePixel(TFrameStyle Style, Integer X, Integer Y) {
  TBitmap bmp;
  Clear(bmp, 12, 12, kBack);
  DrawStyledFrame(bmp.Canvas(), Style, 1, 1, 10, 10, kHighlight, kLight, kShadow, kDark, kLine);
  return PixelAt(bmp, X, Y);
}

TEST(DrawStyledFrame, EachStyleColoursItsFourEdges) {
  // Rectangle (1, 1, 10, 10): outer edges at 1 and 10, inner edges at 2 and 9; probes away from the corners.
  struct Case {
    TFrameStyle Style;
    TColor OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
  } cases[] = {
      {fsLowered, kShadow, kHighlight, kDark, kLight},
      {fsRaised, kHighlight, kDark, kLight, kShadow},
      {fsEmbossed, kHighlight, kShadow, kShadow, kHighlight},
      {fsEngraved, kShadow, kHighlight, kHighlight, kShadow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Style));
    EXPECT_EQ(FramePixel(c.Style, 5, 1), c.OuterTopLeft);
    EXPECT_EQ(FramePixel(c.Style, 1, 5), c.OuterTopLeft);
    EXPECT_EQ(FramePixel(c.Style, 5, 10), c.OuterBottomRight);
    EXPECT_EQ(FramePixel(c.Style, 10, 5), c.OuterBottomRight);
    EXPECT_EQ(FramePixel(c.Style, 5, 2), c.InnerTopLeft);
    EXPECT_EQ(FramePixel(c.Style, 2, 5), c.InnerTopLeft);
    EXPECT_EQ(FramePixel(c.Style, 5, 9), c.InnerBottomRight);
    EXPECT_EQ(FramePixel(c.Style, 9, 5), c.InnerBottomRight);
    EXPECT_EQ(FramePixel(c.Style, 5, 5), kBack) << "the inside is not drawn";
    EXPECT_EQ(FramePixel(c.Style, 0, 0), kBack);
    EXPECT_EQ(FramePixel(c.Style, 11, 11), kBack);
  }
}

TEST(DrawStyledFrame, LoweredRimCornersAndPenAsTheStrokesLeaveThem) {
  TBitmap bmp;
  Clear(bmp, 12, 12, kBack);
  DrawStyledFrame(bmp.Canvas(), fsLowered, 0, 0, 9, 9, kHighlight, kLight, kShadow, kDark, kLine);
  EXPECT_EQ(PixelAt(bmp, 0, 0), kShadow);
  EXPECT_EQ(PixelAt(bmp, 9, 0), kShadow) << "the top stroke runs to R + 1";
  EXPECT_EQ(PixelAt(bmp, 9, 9), kHighlight);
  EXPECT_EQ(PixelAt(bmp, 0, 9), kHighlight) << "the bottom stroke runs to L - 1 over the left one";
  EXPECT_EQ(PixelAt(bmp, 1, 1), kDark);
  EXPECT_EQ(PixelAt(bmp, 8, 8), kLight);
  EXPECT_EQ(PixelAt(bmp, 10, 0), kBack);
  EXPECT_EQ(bmp.Canvas()->Pen()->Color(), kLight);
}

TEST(DrawStyledFrame, SimpleIsAClosedOutlineAndNoneOrUnknownDrawNothing) {
  TBitmap bmp;
  Clear(bmp, 12, 12, kBack);
  DrawStyledFrame(bmp.Canvas(), fsSimple, 1, 1, 10, 10, kHighlight, kLight, kShadow, kDark, kLine);
  EXPECT_EQ(CountPixels(bmp, kLine), 36);
  EXPECT_EQ(InkBounds(bmp, kBack), Rect(1, 1, 11, 11));
  for (int style : {0, 6, 200}) {
    Clear(bmp, 12, 12, kBack);
    DrawStyledFrame(bmp.Canvas(), static_cast<TFrameStyle>(style), 1, 1, 10, 10, kHighlight, kLight, kShadow, kDark,
                    kLine);
    EXPECT_EQ(CountPixels(bmp, kBack), 144) << style;
  }
}

struct MarkerCase {
  Byte Kind;
  int Pixels;   // pixels set on a screen canvas around (8, 8)
  TRect Ink;    // their bounds
};

TEST(DrawMarkerSymbol, ScreenMarkersSetTheirPixelsInThePenColour) {
  const MarkerCase cases[] = {
      {0, 1, Rect(8, 8, 9, 9)},     {1, 5, Rect(7, 7, 10, 10)},    {2, 9, Rect(6, 6, 11, 11)},
      {3, 13, Rect(5, 5, 12, 12)},  {4, 5, Rect(7, 7, 10, 10)},    {6, 13, Rect(5, 5, 12, 12)},
      {7, 9, Rect(7, 7, 10, 10)},   {8, 25, Rect(6, 6, 11, 11)},   {9, 49, Rect(5, 5, 12, 12)},
      {10, 8, Rect(7, 7, 10, 10)},  {12, 24, Rect(5, 5, 12, 12)},  {13, 13, Rect(5, 5, 12, 12)},
      {18, 25, Rect(5, 5, 12, 12)}, {19, 12, Rect(5, 5, 12, 12)},  {20, 5, Rect(6, 8, 11, 11)},
      {22, 5, Rect(6, 6, 11, 9)},   {37, 14, Rect(5, 1, 12, 9)},   {38, 17, Rect(5, 6, 12, 11)},
      {48, 33, Rect(5, 5, 12, 12)}, {49, 29, Rect(4, 4, 13, 13)},  {50, 29, Rect(4, 4, 13, 13)},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    TBitmap bmp;
    Clear(bmp, 17, 17, kBack);
    bmp.Canvas()->Pen()->SetColor(kLine);
    DrawMarkerSymbol(bmp.Canvas(), c.Kind, 8, 8);
    EXPECT_EQ(CountPixels(bmp, kLine), c.Pixels) << Picture(bmp, kBack);
    EXPECT_EQ(InkBounds(bmp, kBack), c.Ink) << Picture(bmp, kBack);
  }
}

TEST(DrawMarkerSymbol, FilledShapesFillInThePenColourAndRestoreTheBrushColour) {
  for (Byte kind : {Byte{7}, Byte{14}, Byte{24}, Byte{30}, Byte{36}, Byte{41}, Byte{45}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBitmap bmp;
    Clear(bmp, 17, 17, kBack);
    TCanvas* cv = bmp.Canvas();
    cv->Pen()->SetColor(kLine);
    cv->Brush()->SetColor(0x123456);
    DrawMarkerSymbol(cv, kind, 8, 8);
    EXPECT_EQ(PixelAt(bmp, 8, kind == 30 ? 9 : 8), kLine) << Picture(bmp, kBack);
    EXPECT_EQ(CountPixels(bmp, 0x123456), 0);
    EXPECT_EQ(cv->Brush()->Color(), 0x123456);
  }
}

TEST(DrawMarkerSymbol, OpenShapesLeaveTheirInsideAndASolidBrush) {
  for (Byte kind : {Byte{17}, Byte{33}, Byte{35}, Byte{42}, Byte{46}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBitmap bmp;
    Clear(bmp, 17, 17, kBack);
    TCanvas* cv = bmp.Canvas();
    cv->Pen()->SetColor(kLine);
    cv->Brush()->SetColor(0x123456);
    DrawMarkerSymbol(cv, kind, 8, 8);
    EXPECT_EQ(PixelAt(bmp, 8, 8), kBack) << Picture(bmp, kBack);
    EXPECT_GT(CountPixels(bmp, kLine), 8);
    EXPECT_EQ(cv->Brush()->Style(), bsSolid);
  }
}

TEST(DrawMarkerSymbol, ThickCrossReachesOnePixelFurtherOnTheScreen) {
  TBitmap bmp;
  Clear(bmp, 17, 17, kBack);
  bmp.Canvas()->Pen()->SetColor(kLine);
  DrawMarkerSymbol(bmp.Canvas(), 25, 8, 8);
  EXPECT_EQ(InkBounds(bmp, kBack), Rect(5, 5, 12, 12)) << Picture(bmp, kBack);
  EXPECT_EQ(PixelAt(bmp, 11, 11), kLine);
  EXPECT_EQ(PixelAt(bmp, 11, 5), kLine);
}

TEST(DrawMarkerSymbol, CharactersAreCentredInThePenColourWithAClearBrush) {
  for (Byte kind : {Byte{65}, Byte{203}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBitmap bmp;
    Clear(bmp, 40, 40, kBack);
    TCanvas* cv = bmp.Canvas();
    cv->Pen()->SetColor(kLine);
    cv->Brush()->SetColor(0x123456);
    DrawMarkerSymbol(cv, kind, 20, 20);
    EXPECT_EQ(cv->Font()->Color(), kLine);
    EXPECT_EQ(cv->Brush()->Style(), bsClear);
    EXPECT_EQ(CountPixels(bmp, 0x123456), 0);
    const std::string text = kind == 65 ? "A" : "3";
    const TPoint ext = cv->TextExtent(text);
    const TRect ink = InkBounds(bmp, kBack);
    EXPECT_GE(ink.Left, 20 - ext.X / 2);
    EXPECT_LE(ink.Right, 20 - ext.X / 2 + ext.X);
    EXPECT_GE(ink.Top, 20 - ext.Y / 2);
    EXPECT_LE(ink.Bottom, 20 - ext.Y / 2 + ext.Y);
  }
}

TEST(DrawMarkerSymbol, OnThePrinterCanvasCrossesAreVectorLines) {
  TPrinter* prn = Printer();
  const testsupport::TempDir dir;
  prn->SetFileName(dir.File("markers.pdf"));
  prn->BeginDoc();
  // Kind 2 on the printer: two lines of length 6 from the pen position; the pen ends at the last end point.
  DrawMarkerSymbol(prn->Canvas(), 2, 100, 100);
  EXPECT_EQ(prn->Canvas()->PenPos(), Point(100, 103));
  DrawMarkerSymbol(prn->Canvas(), 5, 100, 100);
  EXPECT_EQ(prn->Canvas()->PenPos(), Point(103, 97));
  prn->EndDoc();
}

}  // namespace
