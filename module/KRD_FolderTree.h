#pragma once
// A tree control of the file system's directories.

#include "module/foldertree/tfoldertree.h"
