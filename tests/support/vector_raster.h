#pragma once
// The vector outputs rasterised by the renderers of common viewers (rsvg-convert for SVG, pdftoppm for PDF), and
// their pixels compared with a screen picture: a vector output is the screen picture in another form, so each of
// its raster pixels that lies within one screen pixel has that pixel's colour.

#include <string>

#include "platform/graphics/bitmap.h"

namespace testsupport {

// The SVG document on white at Zoom times its size. False, with a test failure, when the renderer fails.
bool RasterizeSvg(const std::string& Svg, Integer Zoom, TBitmap& Out);

// The part Crop (in pixels at Dpi) of the first page of a PDF file at Dpi dots per inch. False, with a test
// failure, when the renderer fails.
bool RasterizePdf(const std::string& FileName, Integer Dpi, const TRect& Crop, TBitmap& Out);

// Colours whose red, green and blue each differ by at most Tolerance.
bool NearColor(TColor A, TColor B, int Tolerance);

// How a raster of a vector output lies over the screen picture: raster pixel X covers the screen's x from
// (X - OriginX) / Scale to (X + 1 - OriginX) / Scale, likewise in y. Raster pixels closer than Margin raster
// pixels to a screen pixel's edge are left out of comparisons (a renderer may widen images by a pixel).
struct TRasterPlacement {
  double Scale = 1;
  double OriginX = 0;
  double OriginY = 0;
  double Margin = 0;
};

// The raster pixels over Region of the screen (screen pixels, Right and Bottom exclusive) whose colour is not
// within Tolerance of the screen pixel they lie in; raster pixels across a screen pixel's edge, or within the
// margin of one, are not compared.
// Each mismatch is listed once per screen pixel in Report (at most 20 lines).
int Mismatches(const TBitmap& Screen, const TRect& Region, const TBitmap& Raster, const TRasterPlacement& At,
               int Tolerance, std::string* Report = nullptr);

}  // namespace testsupport
