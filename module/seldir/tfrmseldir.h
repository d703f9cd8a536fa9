#pragma once
// The directory dialog: shows IniDir in a folder tree and lets the user choose a directory or create one below the
// selected one. Shown modally; the modal result mrOk means that FldTree's Directory is the chosen directory, any
// other result that the user cancelled. Its texts are translated by the host's translator GlobalTranslator when it
// is shown (not at all while there is none); the caller sets the caption.

#include <string>

#include "module/KRD_FolderTree.h"
#include "platform/gui/stdctrls.h"

class TFrmSelDir : public TForm {
public:
  explicit TFrmSelDir(TComponent* AOwner);

  std::string IniDir;  // the directory shown at the start

  TPanel* Panel1;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* LblCurrentWorkDir;
  TLabel* LblNewWorkDir;
  TFolderTree* FldTree;
  TPanel* Panel2;
  TEdit* EdNewFolder;
  TSpeedButton* SbutNewFolder;
  TBitBtn* BButOK;
  TBitBtn* BButCancel;

  // Translates the dialog and selects IniDir in the tree.
  void FormShow(TObject* Sender);
  // OK is enabled only for a directory that is not a root.
  void FldTreeChange(TObject* Sender, TTreeNode* Node);
  void BButOKClick(TObject* Sender);
  void BButCancelClick(TObject* Sender);
  // Esc closes the dialog while the setting EscClosesDialogs is on.
  void FormShortCut(Word Key, TShiftState Shift, bool& Handled);
  // Creates the folder named in EdNewFolder; a failure shows the host's message MSG_CANNOT_CREATE_FOLDER.
  void SbutNewFolderClick(TObject* Sender);

private:
  void CreateControls();
  // After the translation: the captions' column as wide as the widest caption, at least as designed.
  void FitCaptionColumn();
};

// The dialog's one instance, made by the entry point after the main window (or by the start-up's directory
// repair, through ShowDirectoryDialog, before it); nullptr before.
extern TFrmSelDir* FrmSelDir;

// Shows FrmSelDir (made first, owned by the application, when there is none yet) with IniDir := Dir and the
// caption Caption: true with Dir := FldTree's Directory when the user chose one, false when the user cancelled.
// The start-up's directory chooser (module/commdata/startup.h).
bool ShowDirectoryDialog(std::string& Dir, const std::string& Caption);
