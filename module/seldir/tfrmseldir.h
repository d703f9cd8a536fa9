#pragma once
// The directory dialog: shows IniDir in a folder tree and lets the user choose a directory or create one. Shown
// modally; the modal result mrOk means that FldTree's Directory is the chosen directory.

#include <string>

#include "module/KRD_FolderTree.h"
#include "platform/gui/forms.h"

class TFrmSelDir : public TForm {
public:
  explicit TFrmSelDir(TComponent* AOwner);

  std::string IniDir;  // the directory shown at the start
  TFolderTree* FldTree;
};

// The dialog's one instance, made by the entry point after the main window; nullptr before.
extern TFrmSelDir* FrmSelDir;
