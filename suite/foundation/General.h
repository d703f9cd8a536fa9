#pragma once
// A plain file copy and string values of the registry.

#include "suite/foundation/general/general.h"
