#pragma once
// The suite's 1-based matrices of two to four dimensions (TMatrix, TMat3D, TMat4D) and the
// dense or sparse integer matrix TIntMatrix.

#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmat3d.h"
#include "suite/numerics/matrix/tmat4d.h"
#include "suite/numerics/matrix/tmatrix.h"
