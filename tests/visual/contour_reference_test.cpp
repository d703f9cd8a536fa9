// The contour plot's shaded and flat surfaces against a reference that follows the rendering rules literally,
// pixel by pixel through the plot's public mapping (R2M) and colour rule (ColorOf), mask overlay included:
// grids from coarse to finer than the pixels, reversed and logarithmic axes, offsets, masks and palettes with
// repeated colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/visual/contour_support.h"

namespace {

using testsupport::PixelAt;

class TRefPlot : public TProbePlot {
public:
  TRefPlot(Integer W, Integer H) : TProbePlot(W, H, false) {}
};

// A picture of W x H colours, written only inside.
class TPicture {
public:
  TPicture(const TBitmap& B) : W(B.Width()), H(B.Height()), P(static_cast<std::size_t>(W * H)) {
    for (Integer r = 0; r < H; ++r)
      for (Integer c = 0; c < W; ++c) At(c, r) = PixelAt(B, c, r);
  }
  TColor& At(Integer c, Integer r) { return P[static_cast<std::size_t>(r * W + c)]; }
  // Every pixel between the two corners, both included, clipped.
  void Fill(long long c1, long long r1, long long c2, long long r2, const std::function<TColor(TColor)>& Paint) {
    for (long long r = std::max(std::min(r1, r2), 0LL); r <= std::min<long long>(std::max(r1, r2), H - 1); ++r)
      for (long long c = std::max(std::min(c1, c2), 0LL); c <= std::min<long long>(std::max(c1, c2), W - 1); ++c)
        At(Integer(c), Integer(r)) = Paint(At(Integer(c), Integer(r)));
  }
  void Fill(long long c1, long long r1, long long c2, long long r2, TColor Color) {
    Fill(c1, r1, c2, r2, [Color](TColor) { return Color; });
  }
  Integer W, H;
  std::vector<TColor> P;
};

void Reference(const TContourPlot& Plot, TPicture& Pic, Integer ox, Integer oy) {
  const Integer nx = Plot.NumPivotsX(), ny = Plot.NumPivotsY();
  const double xlo = Plot.ScaleX()->RangeLow(), xhi = Plot.ScaleX()->RangeHigh();
  const double ylo = Plot.ScaleY()->RangeLow(), yhi = Plot.ScaleY()->RangeHigh();
  const double dx = (xhi - xlo) / (nx - 1), dy = (yhi - ylo) / (ny - 1);
  auto pivotX = [&](Integer i) { return xlo + ((xhi - xlo) * (i - 1)) / (nx - 1); };
  auto pivotY = [&](Integer i) { return ylo + ((yhi - ylo) * (i - 1)) / (ny - 1); };
  auto pixel = [&](double x, double y, long long& c, long long& r) {
    Integer px = 0, py = 0;
    Plot.R2M(x, y, px, py);
    c = px - Plot.MarginLeft() + ox;
    r = py - Plot.MarginTop() + oy;
  };
  auto rect = [&](double x1, double y1, double x2, double y2, TColor Color) {
    long long c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    pixel(x1, y1, c1, r1);
    pixel(x2, y2, c2, r2);
    Pic.Fill(c1, r1, c2, r2, Color);
  };
  const bool flat = Plot.PlotMode() == cpmColorSurfNoIp;
  for (Integer px = 1; px <= (flat ? nx : nx - 1); ++px)
    for (Integer py = 1; py <= (flat ? ny : ny - 1); ++py) {
      bool drawn = false;
      for (const Byte m : {Plot.Mask(px, py), Plot.Mask(px + 1, py), Plot.Mask(px, py + 1), Plot.Mask(px + 1, py + 1)})
        drawn = drawn || m == 0 || m == 255;
      if (!drawn) continue;
      const double x = pivotX(px), y = pivotY(py);
      const double z00 = Plot.PivotMat(px, py), z10 = Plot.PivotMat(px + 1, py);
      const double z01 = Plot.PivotMat(px, py + 1), z11 = Plot.PivotMat(px + 1, py + 1);
      if (flat) {
        long long c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        pixel(x - dx / 2, y - dy / 2, c1, r1);
        pixel(x + dx / 2, y + dy / 2, c2, r2);
        auto col = [&](long long c) { return std::clamp<long long>(c, 0, Pic.W - 1); };
        auto row = [&](long long r) { return std::clamp<long long>(r, 0, Pic.H - 1); };
        Pic.Fill(col(c1), row(r1), col(c2), row(r2), Plot.ColorOf(z00));
        continue;
      }
      const TColor c = Plot.ColorOf(z00);
      if (c == Plot.ColorOf(z10) && c == Plot.ColorOf(z01) && c == Plot.ColorOf(z11)) {
        rect(x, y, x + dx, y + dy, c);
        continue;
      }
      long long c1 = 0, r1 = 0, c2 = 0, r2 = 0;
      pixel(x, y, c1, r1);
      pixel(x + dx, y + dy, c2, r2);
      const long long sx = std::clamp<long long>(std::llabs(c2 - c1), 1, 5);
      const long long sy = std::clamp<long long>(std::llabs(r2 - r1), 1, 5);
      for (long long s = 0; s < sx; ++s)
        for (long long t = 0; t < sy; ++t) {
          const double zb = z00 + (z10 - z00) / sx * s;
          const double zt = z01 + (z11 - z01) / sx * s;
          const double z = zb + (zt - zb) / sy * t;
          rect(x + dx / sx * s, y + dy / sy * t, x + dx / sx * s + dx / sx, y + dy / sy * t + dy / sy, Plot.ColorOf(z));
        }
    }
  // The mask layers: AND black and the palette colour for 1..254, XOR white for 255, then composed.
  TBitmap blank;
  testsupport::Clear(blank, Pic.W, Pic.H, clWhite);
  TPicture andLayer(blank), colorLayer(blank), xorLayer(blank);
  std::fill(colorLayer.P.begin(), colorLayer.P.end(), clBlack);
  std::fill(xorLayer.P.begin(), xorLayer.P.end(), clBlack);
  for (Integer px = 1; px <= nx; ++px)
    for (Integer py = 1; py <= ny; ++py) {
      const Byte m = Plot.Mask(px, py);
      if (m == 0) continue;
      long long c1 = 0, r1 = 0, c2 = 0, r2 = 0;
      pixel(pivotX(px) - dx / 2, pivotY(py) - dy / 2, c1, r1);
      pixel(pivotX(px) + dx / 2, pivotY(py) + dy / 2, c2, r2);
      if (m == 255) {
        xorLayer.Fill(c1, r1, c2, r2, clWhite);
      } else {
        andLayer.Fill(c1, r1, c2, r2, clBlack);
        colorLayer.Fill(c1, r1, c2, r2, Plot.MaskPalette->GetColorElem(m));
      }
    }
  for (std::size_t i = 0; i < Pic.P.size(); ++i)
    Pic.P[i] = ((Pic.P[i] & andLayer.P[i]) | colorLayer.P[i]) ^ xorLayer.P[i];
}

TEST(ContourReference, SurfacesMatchThePixelByPixelRules) {
  using TZ = std::function<void(double x, double y, Integer pivx, Integer pivy, double& z, Byte& m)>;
  const TZ smooth = [](double x, double y, Integer, Integer, double& z, Byte&) { z = std::sin(x) * std::cos(y); };
  const TZ masked = [](double x, double y, Integer px, Integer py, double& z, Byte& m) {
    z = (x - y) / 8;
    m = (px + 2 * py) % 7 == 0 ? 255 : (px * py) % 5 == 1 ? Byte(3 + px % 4) : 0;
  };
  const TZ steps = [](double, double, Integer px, Integer py, double& z, Byte&) {
    z = px % 3 == 0 ? std::nan("") : (px * 7 + py * 3) % 11 / 5.0 - 1;
  };
  // On the iso range -1 .. 2.3: shares at and a few units of the last place around the halves between two
  // entries of the default palette.
  const TZ halves = [](double, double, Integer px, Integer py, double& z, Byte&) {
    z = -1 + ((px * 37 + py * 11) % 1000 + 0.5) * 3.3 / 1000;
    for (int k = py % 7 - 3; k != 0; k += k > 0 ? -1 : 1) z = std::nextafter(z, k > 0 ? 3.0 : -3.0);
  };
  struct {
    const char* Name;
    Integer W, H, Nx, Ny;
    TContourPlotMode Mode;
    TZ Z;
    bool LogY = false, Reversed = false, Repeats = false;
    Integer ox = 0, oy = 0, BmpW = 0, BmpH = 0;
    double IsoHigh = 1;
  } const cases[] = {
      {"coarse", 300, 200, 7, 5, cpmColorSurface, smooth},
      {"preview", 280, 260, 128, 128, cpmColorSurface, smooth},
      {"finer than the pixels", 300, 120, 301, 150, cpmColorSurface, masked},
      {"masks", 500, 400, 40, 33, cpmColorSurface, masked},
      {"NaN and steps", 400, 300, 37, 29, cpmColorSurface, steps, false, true},
      {"reversed, offsets", 400, 300, 23, 31, cpmColorSurface, masked, false, true, false, 13, -7, 300, 250},
      {"logarithmic Y", 400, 300, 25, 19, cpmColorSurface, smooth, true},
      {"repeated colours", 400, 300, 31, 27, cpmColorSurface, smooth, false, false, true},
      {"flat", 400, 300, 17, 13, cpmColorSurfNoIp, masked},
      {"flat, halves", 600, 500, 150, 120, cpmColorSurfNoIp, halves, false, false, false, 0, 0, 0, 0, 2.3},
      {"halves", 600, 500, 150, 120, cpmColorSurface, halves, false, false, false, 0, 0, 0, 0, 2.3},
      {"flat, offsets", 400, 300, 41, 20, cpmColorSurfNoIp, steps, false, true, false, -9, 5, 350, 330},
  };
  for (const auto& c : cases) {
    TRefPlot plot(c.W, c.H);
    plot.Setup(c.Nx, c.Ny, 0);
    if (c.LogY) {
      plot.SetRange(-3, 0.5, 4, 300);
      plot.ScaleY()->SetLogarithmic(true);
    } else if (c.Reversed) {
      plot.SetRange(5, -2, -4, 6);
    } else {
      plot.SetRange(-3, -2, 4, 6);
    }
    plot.SetPlotMode(c.Mode);
    plot.SetIsoParams(-1, c.IsoHigh, 0.1);
    if (c.Repeats)
      for (Integer i = 1; i <= plot.IsoColors->Size(); ++i)
        plot.IsoColors->SetColorElem(i, i % 50 < 25 ? TColor{0x0000FF} : static_cast<TColor>((i / 7) * 0x010203));
    plot.Z = c.Z;
    plot.CalculatePivotPoints(false);
    TBitmap bmp;
    if (c.BmpW > 0)
      testsupport::Clear(bmp, c.BmpW, c.BmpH, TColor{0x123456});
    else
      testsupport::Clear(bmp, plot.DataBitmap().Width(), plot.DataBitmap().Height(), TColor{0x123456});
    TPicture expected(bmp);
    Reference(plot, expected, c.ox, c.oy);
    plot.RenderSurface(&bmp, c.ox, c.oy);
    TPicture found(bmp);
    long long differing = 0;
    std::string first;
    for (Integer r = 0; r < found.H; ++r)
      for (Integer col = 0; col < found.W; ++col)
        if (found.At(col, r) != expected.At(col, r) && differing++ == 0)
          first = std::to_string(col) + "," + std::to_string(r);
    EXPECT_EQ(differing, 0) << c.Name << ", first at " << first;
  }
}

}  // namespace
