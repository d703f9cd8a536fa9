#include "module/foldertree/tfoldertree.h"

TFolderTree::TFolderTree(TComponent* AOwner) : TWinControl(AOwner) {}
