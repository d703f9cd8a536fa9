#pragma once
// Message boxes, the file-open dialog and modal forms all go through the dialog provider. The default
// provider shows the window system's dialogs; tests install their own (SetDialogProvider) to answer at once.

#include <memory>
#include <string>

#include "platform/gui/forms.h"

// Flags of MessageBox: one button set, one icon.
constexpr Integer MB_OK = 0x00, MB_OKCANCEL = 0x01, MB_ABORTRETRYIGNORE = 0x02, MB_YESNOCANCEL = 0x03,
                  MB_YESNO = 0x04, MB_RETRYCANCEL = 0x05, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
                  MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
// Results of MessageBox.
constexpr Integer IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

class TOpenDialog;

class TDialogProvider {
public:
  virtual ~TDialogProvider() = default;
  // Shows Text with the buttons and icon of Flags; returns the ID of the button pressed. On the offscreen window
  // system, where nobody can answer it, the text goes to standard error and the first button counts as pressed.
  virtual Integer MessageBox(const std::string& Text, const std::string& Caption, Integer Flags);
  // Lets the user pick a file; on True Dialog's FileName holds it.
  virtual bool ExecuteOpenDialog(TOpenDialog& Dialog);
  // Shows Form modally; returns its modal result.
  virtual TModalResult ShowModal(TForm& Form);
};

TDialogProvider* DialogProvider();
// Installs Provider (nullptr restores the default) and returns the previous one, which the caller owns
// again when it was its own.
std::unique_ptr<TDialogProvider> SetDialogProvider(std::unique_ptr<TDialogProvider> Provider);

// A message box with the application's title.
void ShowMessage(const std::string& Msg);

// The language of the window system's own dialogs (the file dialog's buttons, columns and hints, the message
// boxes' buttons): Code is the ISO 639-1 code of a language ("de", "fr", "es"); "en" or "" gives the built-in
// English. False, with English, when the system has no translation for Code.
bool SetSystemDialogLanguage(const std::string& Code);
// The code of the language that the system's dialogs speak: "en" until another one was set.
std::string SystemDialogLanguage();

// The window system's icons of the message kinds.
enum TMessageIconKind : Byte { mikWarning, mikError, mikInformation, mikQuestion };
// Makes Target a Size x Size picture of the icon of Kind on the button face.
void LoadMessageIcon(TMessageIconKind Kind, Integer Size, TBitmap& Target);
// Sets Font to the font of the window system's message boxes (name and height).
void GetMessageFont(TFont& Font);

// The file-open dialog component. Filter is "Description|*.ext;*.ext2|Description|mask" pairs; FilterIndex is
// 1-based.
class TOpenDialog : public TComponent {
public:
  using TComponent::TComponent;

  const std::string& FileName() const noexcept { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  const std::string& Filter() const noexcept { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  Integer FilterIndex() const noexcept { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  const std::string& InitialDir() const noexcept { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
  const std::string& Title() const noexcept { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  const std::string& DefaultExt() const noexcept { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }

  bool Execute() { return DialogProvider()->ExecuteOpenDialog(*this); }

private:
  std::string FFileName;
  std::string FFilter;
  Integer FFilterIndex = 1;
  std::string FInitialDir;
  std::string FTitle;
  std::string FDefaultExt;
};
