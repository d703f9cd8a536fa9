#pragma once
// Unit seldir: the modal dialog in which the user picks or creates a directory.

#include "module/seldir/tfrmseldir.h"
