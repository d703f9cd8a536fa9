#pragma once
// The backend's side of a vector picture: a surface that writes what is drawn on it as one SVG document. The
// writer does not clip; the picture (platform/graphics/picture.h) cuts its drawing into runs of one clip
// rectangle each and joins the runs' documents.

#include <memory>
#include <string>

#include "platform/graphics/canvas_target.h"

namespace detail {

class TSvgWriter {
public:
  virtual ~TSvgWriter() = default;
  // The document's surface (device pixels); it lives as long as the writer.
  virtual TCanvasTarget* Surface() = 0;
  // Ends the document and gives its bytes (UTF-8); nothing is drawn after it.
  virtual std::string Finish() = 0;
};

// Starts an SVG document of Size device pixels at Resolution pixels per inch, with that view box.
using TSvgWriterFactory = std::unique_ptr<TSvgWriter> (*)(TPoint Size, Integer Resolution);

// The process's factory of SVG writers, installed by the window-system backend; without one a picture's canvas
// draws nothing and the finished picture is empty.
TSvgWriterFactory SvgWriterFactory() noexcept;
void SetSvgWriterFactory(TSvgWriterFactory Value) noexcept;

}  // namespace detail
