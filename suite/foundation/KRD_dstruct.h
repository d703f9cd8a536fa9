#pragma once
// Small container components: the byte matrix and the bit field with their logical operations,
// and the string array.

#include "suite/foundation/dstruct/bitfld.h"
#include "suite/foundation/dstruct/bytematrix.h"
#include "suite/foundation/dstruct/logicop.h"
#include "suite/foundation/dstruct/stringarray.h"
