#pragma once
// The colour palette TColorArray, the colour helpers it is built on, and the tables of the
// default key colours and the standard colours.

#include "suite/foundation/krdcolors/colorarray.h"
#include "suite/foundation/krdcolors/colorhelpers.h"
#include "suite/foundation/krdcolors/colortables.h"
