#pragma once
// The modal dialog in which the user picks or creates a directory.

#include "module/seldir/tfrmseldir.h"
