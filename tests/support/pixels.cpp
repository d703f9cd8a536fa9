#include "tests/support/pixels.h"

#include <algorithm>

namespace testsupport {

void Clear(TBitmap& Bitmap, Integer Width, Integer Height, TColor Background) {
  Bitmap.SetSize(Width, Height);
  Bitmap.Canvas()->Brush()->SetColor(Background);
  Bitmap.Canvas()->Brush()->SetStyle(bsSolid);
  Bitmap.Canvas()->FillRect(Rect(0, 0, Width, Height));
}

TColor PixelAt(const TBitmap& Bitmap, Integer X, Integer Y) {
  const Byte* row = Bitmap.ScanLine(Y);
  const Byte* px = row + 4 * X;
  return RGB(px[2], px[1], px[0]);
}

std::vector<TPoint> PixelsOf(const TBitmap& Bitmap, TColor Color) {
  std::vector<TPoint> found;
  for (Integer y = 0; y < Bitmap.Height(); ++y)
    for (Integer x = 0; x < Bitmap.Width(); ++x)
      if (PixelAt(Bitmap, x, y) == ColorToRGB(Color)) found.push_back({x, y});
  return found;
}

int CountPixels(const TBitmap& Bitmap, TColor Color) { return static_cast<int>(PixelsOf(Bitmap, Color).size()); }

TRect InkBounds(const TBitmap& Bitmap, TColor Background) {
  TRect r{Bitmap.Width(), Bitmap.Height(), 0, 0};
  for (Integer y = 0; y < Bitmap.Height(); ++y)
    for (Integer x = 0; x < Bitmap.Width(); ++x)
      if (PixelAt(Bitmap, x, y) != ColorToRGB(Background)) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r.Right == 0 ? TRect{} : r;
}

TRect DifferingBounds(const TBitmap& A, const TBitmap& B, const TRect& Region) {
  TRect r{Region.Right, Region.Bottom, Region.Left, Region.Top};
  auto inside = [](const TBitmap& M, Integer X, Integer Y) { return X >= 0 && Y >= 0 && X < M.Width() && Y < M.Height(); };
  for (Integer y = Region.Top; y < Region.Bottom; ++y)
    for (Integer x = Region.Left; x < Region.Right; ++x) {
      const bool same = inside(A, x, y) && inside(B, x, y) && PixelAt(A, x, y) == PixelAt(B, x, y);
      if (same) continue;
      r.Left = std::min(r.Left, x);
      r.Top = std::min(r.Top, y);
      r.Right = std::max(r.Right, x + 1);
      r.Bottom = std::max(r.Bottom, y + 1);
    }
  return r.Right <= r.Left ? TRect{} : r;
}

std::string Picture(const TBitmap& Bitmap, TColor Background) {
  std::string s;
  for (Integer y = 0; y < Bitmap.Height(); ++y) {
    for (Integer x = 0; x < Bitmap.Width(); ++x) s += PixelAt(Bitmap, x, y) == ColorToRGB(Background) ? '.' : '#';
    s += '\n';
  }
  return s;
}

}  // namespace testsupport
