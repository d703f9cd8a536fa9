#pragma once
// The straight line in the plane.

#include "suite/foundation/sline/tsline.h"
