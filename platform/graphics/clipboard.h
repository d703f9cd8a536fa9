#pragma once
// The system clipboard: text and pictures (bitmaps). Clipboard() is the process's one clipboard object.

#include <string>

class TBitmap;

enum TClipboardFormat { CF_TEXT = 1, CF_BITMAP = 2 };

class TClipboard {
public:
  std::string AsText() const;
  void SetAsText(const std::string& Value);
  // Puts a copy of the bitmap's picture on the clipboard.
  void Assign(const TBitmap& Bitmap);
  // Copies the clipboard's picture into Bitmap; False (Bitmap unchanged) when there is none.
  bool GetBitmap(TBitmap& Bitmap) const;
  bool HasFormat(TClipboardFormat Format) const;
  void Clear();
};

TClipboard* Clipboard();
