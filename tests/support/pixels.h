#pragma once
// Pixel probes for drawing tests: colours are compared by their colour bytes only.

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace testsupport {

// A bitmap of the given size filled with Background.
void Clear(TBitmap& Bitmap, Integer Width, Integer Height, TColor Background = clWhite);

// The colour of pixel (X, Y) as $00BBGGRR, read from the scan line.
TColor PixelAt(const TBitmap& Bitmap, Integer X, Integer Y);

// The number of pixels of the given colour.
int CountPixels(const TBitmap& Bitmap, TColor Color);

// The pixels of the given colour, in rows from the top, each row left to right.
std::vector<TPoint> PixelsOf(const TBitmap& Bitmap, TColor Color);

// The smallest rectangle (Right and Bottom exclusive) that holds every pixel not of colour Background; an
// empty rectangle when there is none.
TRect InkBounds(const TBitmap& Bitmap, TColor Background = clWhite);

// The smallest rectangle (Right and Bottom exclusive) that holds every pixel of Region where A and B differ; an
// empty rectangle when they agree. Pixels outside either bitmap count as different.
TRect DifferingBounds(const TBitmap& A, const TBitmap& B, const TRect& Region);

// True when the rectangle holds no pixel.
inline bool Empty(const TRect& R) { return R.Width() <= 0 || R.Height() <= 0; }

// A picture of the bitmap, one text line per row: '.' for Background, '#' for any other colour. Handy in
// failure messages.
std::string Picture(const TBitmap& Bitmap, TColor Background = clWhite);

}  // namespace testsupport
