#pragma once
// What the meta data needs of the curve-fitting component: the centred polynomial fit and the squared
// correlation of a fit. The polynomial fit is not part of this build yet and reports failure, so that
// CalcInverseCalib keeps the stored inverse calibration. The call sites go through these functions only.

#include <vector>

#include "platform/runtime/types.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"

namespace detail {

// Least-squares polynomial y = k[0] + sum n = 1..nOrder of k[n] * (x - XShift)^n through the pairs (X[i], Y[i]).
// XShift 0 on entry is replaced by the mean of X. FitQual: the squared correlation of fitted and observed y.
// k receives nOrder + 1 coefficients. True when the linear solution succeeded.
bool FitCenteredPolynomial(const std::vector<double>& X, const std::vector<double>& Y, Byte nOrder,
                           std::vector<double>& k, double& XShift, double& FitQual, bool& NearSingular);

// The squared Pearson correlation of the pairs (Observed[i], Predicted[i]); 0 for fewer than three pairs or
// when either variance is zero.
double SquaredCorrelation(const std::vector<double>& Observed, const std::vector<double>& Predicted);

}  // namespace detail
