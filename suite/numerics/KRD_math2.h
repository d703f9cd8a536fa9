#pragma once
// Linear least squares through the singular value decomposition, the curve-fitting and statistics
// component TCurveFit and the smoothing spline routine.

#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/math2/penalized_spline.h"
#include "suite/numerics/matrix/svd.h"
