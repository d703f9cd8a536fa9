#pragma once
// Unit KRD_sline: the straight line in the plane.

#include "suite/foundation/sline/tsline.h"
