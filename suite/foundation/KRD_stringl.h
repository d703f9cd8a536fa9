#pragma once
// Free functions on text used by the whole suite and the import module. Positions are 1-based
// and count bytes; case-insensitive comparison folds ASCII A-Z only; a blank is the character 32 only. No function
// raises for ordinary input: arguments out of range are clamped as each function states.
//
// These functions need no start-up of their own: the process-wide random generator already begins every run from the same
// fixed seed (platform/runtime/random.h), which is the repeatable start sequence the suite relies on.

#include "suite/foundation/stringl/charset.h"
#include "suite/foundation/stringl/fields.h"
#include "suite/foundation/stringl/numformat.h"
#include "suite/foundation/stringl/search.h"
#include "suite/foundation/stringl/split.h"
#include "suite/foundation/stringl/trimpad.h"
