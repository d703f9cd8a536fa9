#pragma once
// A 32-bit off-screen bitmap. Each scan line holds Width pixels of four bytes: blue, green, red and a fourth
// byte that drawing leaves alone and that colour reads ignore. A new bitmap is 0 x 0; resizing keeps the
// pixels that still fit and makes the new ones white. The memory of the pixels is taken when they are first drawn
// on or read.

#include <memory>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/pixel_buffer.h"

enum TPixelFormat : Byte { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap : public TPersistent {
public:
  TBitmap();
  TBitmap(Integer AWidth, Integer AHeight);
  ~TBitmap() override;

  Integer Width() const noexcept { return FPixels.Width(); }
  Integer Height() const noexcept { return FPixels.Height(); }
  void SetWidth(Integer Value) { SetSize(Value, Height()); }
  void SetHeight(Integer Value) { SetSize(Width(), Value); }
  // Negative sizes are taken as 0.
  void SetSize(Integer AWidth, Integer AHeight);
  bool Empty() const { return Width() == 0 || Height() == 0; }

  // Always pf32bit; other formats are accepted and ignored.
  TPixelFormat PixelFormat() const noexcept { return pf32bit; }
  void SetPixelFormat(TPixelFormat) {}

  TCanvas* Canvas() const noexcept { return FCanvas.get(); }

  // The bytes of row Row (0 = top); EInvalidGraphicOperation "Scan line index out of range" outside.
  Byte* ScanLine(Integer Row);
  const Byte* ScanLine(Integer Row) const;

  // BMP files, told by their content whatever their name. Loading raises EInvalidGraphicOperation when the file
  // is no BMP file, cannot be read as one, is shorter than the pixels its header announces or is beyond the size
  // bound of image_header.h, and leaves the bitmap as it was; saving raises EInOutError when the file cannot be
  // written.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;
  // An image file in the BMP, PNG or JPEG format, told apart by its content. Raises EInvalidGraphicOperation when
  // the file is none of them or cannot be read (as LoadFromFile for a BMP file), and leaves the bitmap as it was.
  void LoadImageFromFile(const std::string& FileName);

  // From another bitmap: size and pixels (the canvas tools stay this bitmap's own).
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

  // The pixels, for the window-system backend.
  const detail::TPixelBuffer& Pixels() const { return FPixels.Get(); }
  // Makes Value the size and pixels of the bitmap and runs OnChange.
  void AssignPixels(detail::TPixelBuffer Value);

private:
  // Reads FileName through the raster backend (see ReadImage); raises EInvalidGraphicOperation Error when it fails.
  void Load(const std::string& FileName, bool AnyKind, const char* Error);

  // Made at their first use (see TDeferredPixels); the canvas draws on them through FTarget.
  detail::TDeferredPixels FPixels;
  std::unique_ptr<detail::TCanvasTarget> FTarget;
  std::unique_ptr<TCanvas> FCanvas;
};
