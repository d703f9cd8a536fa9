#pragma once
// Unit KRD_FolderTree: a tree control of the file system's directories.

#include "module/foldertree/tfoldertree.h"
