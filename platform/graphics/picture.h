#pragma once
// A vector picture: what is drawn on its canvas between BeginDraw and EndDraw is kept as an SVG document. The
// canvas works in device pixels at PixelsPerInchX/Y (the screen's resolution), with the canvas's mapping and
// clip rectangle as on any other target; a clipped part of the drawing is clipped in the picture too. Reading
// pixels from the canvas gives black, as on the printer.

#include <memory>
#include <string>

#include "platform/graphics/canvas.h"

namespace detail {
class TPictureTarget;
}

class TVectorPicture : public TObject {
public:
  TVectorPicture();
  ~TVectorPicture() override;
  TVectorPicture(const TVectorPicture&) = delete;
  TVectorPicture& operator=(const TVectorPicture&) = delete;

  TCanvas* Canvas() const noexcept { return FCanvas.get(); }

  // Starts a new picture of AWidth x AHeight device pixels (negative sizes taken as 0), dropping the document
  // held so far; EInvalidGraphicOperation "Picture is being drawn" while one is open.
  void BeginDraw(Integer AWidth, Integer AHeight);
  // Finishes the picture: Svg() holds it from now on. Nothing when none is open.
  void EndDraw();
  bool Drawing() const noexcept { return FTarget != nullptr; }

  Integer Width() const noexcept { return FWidth; }
  Integer Height() const noexcept { return FHeight; }
  Integer PixelsPerInchX() const noexcept { return kResolution; }
  Integer PixelsPerInchY() const noexcept { return kResolution; }

  // The SVG document (UTF-8) of the last finished picture; empty before the first.
  const std::string& Svg() const noexcept { return FSvg; }

private:
  static constexpr Integer kResolution = 96;
  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<detail::TPictureTarget> FTarget;
  Integer FWidth = 0;
  Integer FHeight = 0;
  std::string FSvg;
};
