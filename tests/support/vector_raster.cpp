#include "tests/support/vector_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>

#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

namespace {

bool Run(const std::string& Command) {
  if (std::system(Command.c_str()) == 0) return true;
  ADD_FAILURE() << "failed: " << Command;
  return false;
}

bool Load(const std::string& FileName, TBitmap& Out) {
  try {
    Out.LoadImageFromFile(FileName);
  } catch (const std::exception& e) {
    ADD_FAILURE() << FileName << ": " << e.what();
    return false;
  }
  return true;
}

std::string Quoted(const std::string& S) { return "'" + S + "'"; }

}  // namespace

bool RasterizeSvg(const std::string& Svg, Integer Zoom, TBitmap& Out) {
  const TempDir dir;
  std::ofstream(dir.File("in.svg"), std::ios::binary) << Svg;
  return Run("rsvg-convert -b white -z " + std::to_string(Zoom) + " -o " + Quoted(dir.File("out.png")) + " " +
             Quoted(dir.File("in.svg"))) &&
         Load(dir.File("out.png"), Out);
}

bool RasterizePdf(const std::string& FileName, Integer Dpi, const TRect& Crop, TBitmap& Out) {
  const TempDir dir;
  return Run("pdftoppm -png -singlefile -r " + std::to_string(Dpi) + " -x " + std::to_string(Crop.Left) + " -y " +
             std::to_string(Crop.Top) + " -W " + std::to_string(Crop.Width()) + " -H " +
             std::to_string(Crop.Height()) + " " + Quoted(FileName) + " " + Quoted(dir.File("out"))) &&
         Load(dir.File("out.png"), Out);
}

bool NearColor(TColor A, TColor B, int Tolerance) {
  return std::abs(GetRValue(A) - GetRValue(B)) <= Tolerance && std::abs(GetGValue(A) - GetGValue(B)) <= Tolerance &&
         std::abs(GetBValue(A) - GetBValue(B)) <= Tolerance;
}

int Mismatches(const TBitmap& Screen, const TRect& Region, const TBitmap& Raster, const TRasterPlacement& At,
               int Tolerance, std::string* Report) {
  // The screen pixel that raster pixel X lies in along one axis, or -1 when it crosses a screen pixel's edge or
  // comes within the margin of one.
  auto within = [&](Integer X, double Origin) {
    const double from = (X - At.Margin - Origin) / At.Scale, to = (X + 1 + At.Margin - Origin) / At.Scale;
    const double cell = std::floor(from);
    return to <= cell + 1 + 1e-9 ? static_cast<Integer>(cell) : -1;
  };
  int count = 0;
  std::set<std::pair<Integer, Integer>> listed;
  for (Integer Y = 0; Y < Raster.Height(); ++Y) {
    const Integer y = within(Y, At.OriginY);
    if (y < Region.Top || y >= Region.Bottom || y >= Screen.Height()) continue;
    for (Integer X = 0; X < Raster.Width(); ++X) {
      const Integer x = within(X, At.OriginX);
      if (x < Region.Left || x >= Region.Right || x >= Screen.Width()) continue;
      const TColor want = PixelAt(Screen, x, y), got = PixelAt(Raster, X, Y);
      if (NearColor(want, got, Tolerance)) continue;
      ++count;
      if (Report != nullptr && listed.size() < 20 && listed.insert({x, y}).second) {
        char line[96];
        std::snprintf(line, sizeof line, "screen (%d, %d) %06X, raster (%d, %d) %06X\n", x, y, unsigned(want), X, Y,
                      unsigned(got));
        *Report += line;
      }
    }
  }
  return count;
}

}  // namespace testsupport
