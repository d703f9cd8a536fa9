#pragma once
// What a bitmap needs of the window system: a painter for its pixels and the image file formats. The bitmap
// keeps its pixels itself (platform/graphics/pixel_buffer.h); the backend draws on them and reads and writes
// the files.

#include <memory>
#include <string>

#include "platform/graphics/canvas_target.h"
#include "platform/graphics/pixel_buffer.h"

namespace detail {

class TRasterBackend {
public:
  virtual ~TRasterBackend() = default;
  // A canvas target that carries out the drawing primitives on Pixels, which outlive it. Pixels may change
  // size between two operations; an image without pixels cannot be drawn on (BeginPaint gives false).
  virtual std::unique_ptr<TCanvasTarget> NewPainter(TPixelBuffer& Pixels) = 0;
  // Reads an image file into Pixels: a BMP file only, or, with AnyKind, a BMP, PNG or JPEG file told apart by
  // its content (image_header.h). False, with Pixels left alone, when the file cannot be read as such an image,
  // when a BMP file is shorter than the pixels it announces, and when the image is beyond the size bound.
  virtual bool ReadImage(const std::string& FileName, bool AnyKind, TPixelBuffer& Pixels) = 0;
  // The bytes of a BMP file of Pixels (which have pixels); empty when the image cannot be encoded.
  virtual std::string EncodeBmp(const TPixelBuffer& Pixels) = 0;
};

// The process's raster backend, installed by the window-system backend (not owned; it lives to the end of the
// process). Without one a bitmap keeps, reads and sets its pixels, but drawing on it draws nothing and image
// files can be neither read nor written.
TRasterBackend* RasterBackend() noexcept;
void SetRasterBackend(TRasterBackend* Value) noexcept;

}  // namespace detail
