// The vector targets (the picture's SVG, the printer's PDF) cover the pixels that a bitmap's canvas covers:
// rasterised by common viewers' renderers, at 1:1 and magnified, they give the bitmap's picture.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/printer.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vector_raster.h"

namespace {

using testsupport::TRasterPlacement;

constexpr Integer W = 64, H = 44;
// The printer draws every pixel as a square of 8 x 8 dots at its 600 dots per inch.
constexpr double PrintScale = 8;

using TDrawing = std::function<void(TCanvas&)>;

// Drawing on a white canvas of W x H pixels.
void OnWhite(TCanvas& C, const TDrawing& Draw) {
  C.Brush()->SetStyle(bsSolid);
  C.Brush()->SetColor(clWhite);
  C.FillRect(Rect(0, 0, W, H));
  C.Pen()->SetWidth(1);
  C.Pen()->SetStyle(psSolid);
  Draw(C);
}

struct TVectorRaster {
  const char* Name;
  Integer Zoom;  // screen pixels are Zoom x Zoom raster pixels
  std::function<bool(const TDrawing&, TBitmap&)> Make;
};

bool Svg(const TDrawing& Draw, Integer Zoom, TBitmap& Out) {
  TVectorPicture pic;
  pic.BeginDraw(W, H);
  OnWhite(*pic.Canvas(), Draw);
  pic.EndDraw();
  return testsupport::RasterizeSvg(pic.Svg(), Zoom, Out);
}

bool Pdf(const TDrawing& Draw, TBitmap& Out) {
  const testsupport::TempDir dir;
  TPrinter& prn = *Printer();
  prn.SetFileName(dir.File("page.pdf"));
  prn.BeginDoc();
  prn.Canvas()->SetMapping(PrintScale, PrintScale, 0, 0);
  OnWhite(*prn.Canvas(), Draw);
  prn.Canvas()->ResetMapping();
  prn.EndDoc();
  return testsupport::RasterizePdf(dir.File("page.pdf"), prn.PixelsPerInchX(),
                                   Rect(0, 0, W * Integer(PrintScale), H * Integer(PrintScale)), Out);
}

const TVectorRaster Rasters[] = {
    {"SVG at 1:1", 1, [](const TDrawing& D, TBitmap& B) { return Svg(D, 1, B); }},
    {"SVG at 8:1", 8, [](const TDrawing& D, TBitmap& B) { return Svg(D, 8, B); }},
    {"PDF at 600 dpi", 8, [](const TDrawing& D, TBitmap& B) { return Pdf(D, B); }},
};

// Outlined and filled rectangles and polygons, frames, lines in all four directions, runs of one-pixel steps
// and single pixels: everything on pixel edges, so that the vector pictures must give the same colours.
void AxisAlignedShapes(TCanvas& C) {
  C.Pen()->SetColor(clBlue);
  C.Brush()->SetColor(clYellow);
  C.Rectangle(3, 3, 23, 18);
  C.Brush()->SetStyle(bsClear);
  C.Pen()->SetColor(clMaroon);
  C.Rectangle(6, 6, 12, 10);
  C.Brush()->SetStyle(bsSolid);
  C.Brush()->SetColor(clAqua);
  C.FrameRect(Rect(14, 6, 20, 14));
  C.Pen()->SetColor(clGreen);
  C.MoveTo(27, 3);
  C.LineTo(45, 3);
  C.LineTo(45, 16);
  C.LineTo(27, 16);
  C.LineTo(27, 3);
  C.Pen()->SetColor(clRed);
  C.MoveTo(3, 22);
  C.LineTo(30, 22);
  C.MoveTo(30, 25);
  C.LineTo(3, 25);
  C.MoveTo(50, 3);
  C.LineTo(50, 40);
  C.MoveTo(53, 40);
  C.LineTo(53, 3);
  std::vector<TPoint> run;
  for (Integer x = 3; x <= 30; ++x) run.push_back({x, 29});
  for (Integer y = 30; y <= 40; ++y) run.push_back({30, y});
  C.Pen()->SetColor(clNavy);
  C.Polyline(run);
  C.Pen()->SetColor(clPurple);
  C.Brush()->SetColor(clLime);
  C.Polygon({{34, 22}, {46, 22}, {46, 38}, {34, 38}});
  C.SetPixels(40, 41, clTeal);
  C.SetPixels(60, 2, clTeal);
}

TEST(VectorCanvas, AxisAlignedShapesCoverTheBitmapsPixelsAtEveryScale) {
  TBitmap screen(W, H);
  OnWhite(*screen.Canvas(), AxisAlignedShapes);
  for (const TVectorRaster& r : Rasters) {
    TBitmap raster;
    ASSERT_TRUE(r.Make(AxisAlignedShapes, raster)) << r.Name;
    ASSERT_EQ(raster.Width(), W * r.Zoom) << r.Name;
    std::string report;
    EXPECT_EQ(testsupport::Mismatches(screen, Rect(0, 0, W, H), raster, TRasterPlacement{double(r.Zoom)}, 8, &report),
              0)
        << r.Name << "\n" << report;
  }
}

// A run of one-pixel steps, diagonal or straight, drawn as one polyline or as a LineTo per step, is one line
// along the pixel centres from the first point up to the last one, which it leaves out as the bitmap does.
TEST(VectorCanvas, RunsOfOnePixelStepsAreConnectedLinesThroughThePixelCentres) {
  struct TRun {
    const char* Name;
    TPoint Step;
    Integer Points;
    bool Polyline;
    // Separate lines that meet end to end leave a faint antialiasing seam where they meet aslant.
    int Tolerance;
  } const runs[] = {
      {"horizontal polyline", {1, 0}, 50, true, 40},
      {"diagonal polyline", {1, 1}, 30, true, 40},
      {"diagonal LineTo steps", {1, -1}, 30, false, 100},
      {"vertical polyline", {0, 1}, 35, true, 40},
  };
  for (const TRun& run : runs) {
    std::vector<TPoint> pts;
    const TPoint start{6, run.Step.Y < 0 ? 36 : 4};
    for (Integer i = 0; i < run.Points; ++i) pts.push_back({start.X + run.Step.X * i, start.Y + run.Step.Y * i});
    const TDrawing draw = [&](TCanvas& C) {
      C.Pen()->SetColor(clBlack);
      if (run.Polyline) {
        C.Polyline(pts);
        return;
      }
      C.MoveTo(pts[0].X, pts[0].Y);
      for (std::size_t i = 1; i < pts.size(); ++i) C.LineTo(pts[i].X, pts[i].Y);
    };
    for (const TVectorRaster& r : Rasters) {
      if (r.Zoom == 1) continue;
      TBitmap raster;
      ASSERT_TRUE(r.Make(draw, raster)) << r.Name;
      auto at = [&](double x, double y) {
        return testsupport::PixelAt(raster, static_cast<Integer>(std::floor(x * r.Zoom)),
                                    static_cast<Integer>(std::floor(y * r.Zoom)));
      };
      // Across the line, 0.3 pixels either side of its axis, the whole way from centre to centre.
      const double len = std::hypot(run.Step.X, run.Step.Y);
      const double nx = -run.Step.Y / len, ny = run.Step.X / len;
      int gaps = 0;
      for (std::size_t i = 0; i + 2 < pts.size(); ++i)
        for (double t = 0; t < 1; t += 0.125)
          for (double off : {-0.3, 0.0, 0.3}) {
            const double x = pts[i].X + 0.5 + t * run.Step.X + off * nx;
            const double y = pts[i].Y + 0.5 + t * run.Step.Y + off * ny;
            gaps += !testsupport::NearColor(at(x, y), clBlack, run.Tolerance);
          }
      EXPECT_EQ(gaps, 0) << run.Name << ", " << r.Name;
      const TPoint last = pts.back();
      EXPECT_EQ(at(last.X + 0.5, last.Y + 0.5), clWhite) << run.Name << ", " << r.Name;
      const TPoint first = pts.front();
      EXPECT_EQ(at(first.X + 0.5 - 0.3 * run.Step.X, first.Y + 0.5 - 0.3 * run.Step.Y), clBlack)
          << run.Name << ", " << r.Name << ": the first pixel is covered";
    }
  }
}

}  // namespace
