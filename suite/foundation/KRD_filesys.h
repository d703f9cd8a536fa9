#pragma once
// The suite's file-system helpers: path texts, a file copy with progress report, file and drive
// listings, counting and appending text lines, the header of the ASCII data-table file and a pronounceable random
// name. Paths use "/" as separator; the path texts also accept "\" where they say so.

#include "suite/foundation/filesys/asciiheader.h"
#include "suite/foundation/filesys/copyprogress.h"
#include "suite/foundation/filesys/listing.h"
#include "suite/foundation/filesys/paths.h"
#include "suite/foundation/filesys/randname.h"
#include "suite/foundation/filesys/textlines.h"
