#pragma once
// Unit KRD_math2: linear least squares through the singular value decomposition.

#include "suite/numerics/math2/svd.h"
