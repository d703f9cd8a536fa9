#pragma once
// The desktop's services behind the Qt-free functions of the GUI platform: the application object's start, the
// user's locale, the warning sound, the default viewer of documents, and the look and language of the window
// system's own dialogs. The functions keep their rules (gui_init.h, system_locale.h, shell.h, dialogs.h); the
// backend only carries them out.

#include <string>

#include "platform/graphics/pixel_buffer.h"

enum TMessageIconKind : Byte;

namespace detail {

// The font of the window system's message boxes: a pixel size, or 0 when it is given in points only.
struct TSystemFont {
  std::string Family;
  Integer PixelSize = 0;
  double PointSize = 0;
};

class TDesktopBackend {
public:
  virtual ~TDesktopBackend() = default;
  // Makes the window system's application object from the command line when there is none yet.
  virtual void StartApplication(int& argc, char** argv) = 0;
  // The decimal point of the user's locale ('.' or ',').
  virtual char DecimalSeparator() = 0;
  virtual void Beep() = 0;
  // Shows FileName with the desktop's default viewer; false when the desktop refuses.
  virtual bool OpenDocument(const std::string& FileName) = 0;
  // Drops the translation of the system's dialogs installed before and, unless Code is empty, installs the one
  // into the language of Code; false when the system has none (the dialogs then speak the built-in English).
  virtual bool UseDialogTranslation(const std::string& Code) = 0;
  // Paints the icon of Kind, scaled to the whole image, over Pixels (which have pixels).
  virtual void PaintMessageIcon(TMessageIconKind Kind, TPixelBuffer& Pixels) = 0;
  virtual TSystemFont MessageFont() = 0;
};

// The process's desktop backend, installed by the window-system backend (not owned; it lives to the end of the
// process); nullptr when there is none (see each function for what it does then).
TDesktopBackend* DesktopBackend() noexcept;
void SetDesktopBackend(TDesktopBackend* Value) noexcept;

}  // namespace detail
