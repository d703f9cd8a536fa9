#include "module/seldir/tfrmseldir.h"

TFrmSelDir* FrmSelDir = nullptr;

TFrmSelDir::TFrmSelDir(TComponent* AOwner) : TForm(AOwner), FldTree(new TFolderTree(this)) {}
