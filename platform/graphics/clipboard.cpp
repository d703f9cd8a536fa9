#include "platform/graphics/clipboard.h"

#include "platform/graphics/clipboard_backend.h"

namespace detail {

namespace {
TClipboardBackend* InstalledClipboardBackend = nullptr;
}

TClipboardBackend* ClipboardBackend() noexcept { return InstalledClipboardBackend; }
void SetClipboardBackend(TClipboardBackend* Value) noexcept { InstalledClipboardBackend = Value; }

}  // namespace detail

using detail::ClipboardBackend;

std::string TClipboard::AsText() const { return ClipboardBackend() != nullptr ? ClipboardBackend()->AsText() : ""; }

void TClipboard::SetAsText(const std::string& Value) {
  if (ClipboardBackend() != nullptr) ClipboardBackend()->SetAsText(Value);
}

void TClipboard::Assign(const TBitmap& Bitmap) {
  if (ClipboardBackend() != nullptr) ClipboardBackend()->Assign(Bitmap);
}

bool TClipboard::GetBitmap(TBitmap& Bitmap) const {
  return ClipboardBackend() != nullptr && ClipboardBackend()->GetBitmap(Bitmap);
}

void TClipboard::Assign(const TVectorPicture& Picture) {
  if (ClipboardBackend() != nullptr) ClipboardBackend()->Assign(Picture);
}

std::string TClipboard::AsSvg() const { return ClipboardBackend() != nullptr ? ClipboardBackend()->AsSvg() : ""; }

bool TClipboard::HasFormat(TClipboardFormat Format) const {
  return ClipboardBackend() != nullptr && ClipboardBackend()->HasFormat(Format);
}

void TClipboard::Clear() {
  if (ClipboardBackend() != nullptr) ClipboardBackend()->Clear();
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}
