#pragma once
// HTML character references, written and read.

#include "suite/foundation/htmlsupport/htmlentities.h"
