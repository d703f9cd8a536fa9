#include "platform/graphics/bitmap.h"
#include "platform/gui/desktop_backend.h"
#include "platform/gui/dialogs.h"

namespace {
std::string InstalledDialogLanguage = "en";
}  // namespace

bool SetSystemDialogLanguage(const std::string& Code) {
  InstalledDialogLanguage = "en";
  const bool english = Code.empty() || Code == "en";
  detail::TDesktopBackend* desktop = detail::DesktopBackend();
  if (desktop == nullptr) return english;
  if (!desktop->UseDialogTranslation(english ? std::string() : Code)) return false;
  if (!english) InstalledDialogLanguage = Code;
  return true;
}

std::string SystemDialogLanguage() { return InstalledDialogLanguage; }

void LoadMessageIcon(TMessageIconKind Kind, Integer Size, TBitmap& Target) {
  Target.SetSize(Size, Size);
  Target.Canvas()->Brush()->SetColor(clBtnFace);
  Target.Canvas()->FillRect(Rect(0, 0, Size, Size));
  detail::TDesktopBackend* desktop = detail::DesktopBackend();
  if (Target.Empty() || desktop == nullptr) return;
  detail::TPixelBuffer picture = Target.Pixels();
  desktop->PaintMessageIcon(Kind, picture);
  Target.AssignPixels(std::move(picture));
}

void GetMessageFont(TFont& Font) {
  detail::TDesktopBackend* desktop = detail::DesktopBackend();
  if (desktop == nullptr) return;
  const detail::TSystemFont f = desktop->MessageFont();
  Font.SetName(f.Family);
  const int px = f.PixelSize > 0 ? f.PixelSize : static_cast<int>(f.PointSize * Font.PixelsPerInch() / 72 + 0.5);
  if (px > 0) Font.SetHeight(-px);
}
