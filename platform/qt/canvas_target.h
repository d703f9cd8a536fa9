#pragma once
// The Qt side of a canvas: what a TCanvas draws on. A bitmap target paints into its QImage with a painter
// made for each operation; the printer target keeps one painter open for the whole document.

#include <QImage>
#include <QPainter>

#include "platform/graphics/canvas.h"

namespace detail {

class TCanvasTarget {
public:
  virtual ~TCanvasTarget() = default;
  // The clip rectangle (device pixels, within the surface) of the operation about to begin; a target whose
  // painter cannot clip by itself records it.
  virtual void UseClip(const QRect& /*Clip*/) {}
  // A painter on the surface, valid until EndPaint.
  virtual QPainter* BeginPaint() = 0;
  virtual void EndPaint() = 0;
  // The pixels when the surface is a raster image, else nullptr.
  virtual QImage* Raster() { return nullptr; }
  virtual QSize SurfaceSize() const = 0;
};

class TBitmapImage : public TCanvasTarget {
public:
  QImage Image;

  QPainter* BeginPaint() override;
  void EndPaint() override;
  QImage* Raster() override { return &Image; }
  QSize SurfaceSize() const override { return Image.size(); }

private:
  QPainter FPainter;
};

QColor ToQColor(TColor Color);
TColor FromQRgb(QRgb Rgb);
// The Qt font that draws a TFont: DejaVu Sans when the name is not installed; pixel size |Height|.
QFont ToQFont(const TFont& Font);

}  // namespace detail
