#pragma once
// The system clipboard: text, pictures (bitmaps) and vector pictures (SVG documents, "image/svg+xml"). Clipboard() is the process's one clipboard object.

#include <string>

class TBitmap;
class TVectorPicture;

enum TClipboardFormat { CF_TEXT = 1, CF_BITMAP = 2, CF_SVG = 3 };

class TClipboard {
public:
  std::string AsText() const;
  void SetAsText(const std::string& Value);
  // Puts a copy of the bitmap's picture on the clipboard.
  void Assign(const TBitmap& Bitmap);
  // Copies the clipboard's picture into Bitmap; False (Bitmap unchanged) when there is none.
  bool GetBitmap(TBitmap& Bitmap) const;
  // Puts the picture's SVG document on the clipboard (nothing else).
  void Assign(const TVectorPicture& Picture);
  // The SVG document on the clipboard; empty when there is none.
  std::string AsSvg() const;
  bool HasFormat(TClipboardFormat Format) const;
  void Clear();
};

TClipboard* Clipboard();
