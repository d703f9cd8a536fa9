#pragma once
// The window system's clipboard behind TClipboard: the same operations (see TClipboard), carried out by the
// backend.

#include <string>

#include "platform/graphics/clipboard.h"

namespace detail {

class TClipboardBackend {
public:
  virtual ~TClipboardBackend() = default;
  virtual std::string AsText() const = 0;
  virtual void SetAsText(const std::string& Value) = 0;
  virtual void Assign(const TBitmap& Bitmap) = 0;
  virtual bool GetBitmap(TBitmap& Bitmap) const = 0;
  virtual void Assign(const TVectorPicture& Picture) = 0;
  virtual std::string AsSvg() const = 0;
  virtual bool HasFormat(TClipboardFormat Format) const = 0;
  virtual void Clear() = 0;
};

// The process's clipboard backend, installed by the window-system backend (not owned; it lives to the end of
// the process). Without one the clipboard is empty and drops what is put on it.
TClipboardBackend* ClipboardBackend() noexcept;
void SetClipboardBackend(TClipboardBackend* Value) noexcept;

}  // namespace detail
