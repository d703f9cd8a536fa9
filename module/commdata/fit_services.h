#pragma once
// The two least-squares solvers that the meta data needs of the numerics: the centred polynomial fit of the
// curve-fitting component and the least-squares solution by singular value decomposition. Neither solver is part
// of this build yet, so both report failure: CalcInverseCalib then keeps the stored inverse calibration and
// CalcPhotoTransform keeps every transform row. The call sites go through these two functions only.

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

// Least-squares solution of Design * Coefficients = Y, one design row per observation; singular values below
// 1e-14 of the largest count as zero and set NearSingular. Coefficients and StdErrors get one element per design
// column. True on success, False when the decomposition fails.
bool SolveLeastSquaresBySVD(const TMatrix& Design, const TVector& Y, TVector& Coefficients, TVector& StdErrors,
                            bool& NearSingular);

// The squared Pearson correlation of the pairs (Observed[i], Predicted[i]); 0 for fewer than three pairs or
// when either variance is zero.
double SquaredCorrelation(const std::vector<double>& Observed, const std::vector<double>& Predicted);

}  // namespace detail
