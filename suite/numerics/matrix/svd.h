#pragma once
// Singular value decomposition of a TMatrix and the least-squares solver built on it.
//
// All indices are 1-based; a[i][j] below means row i, column j, the TMatrix cell (j, i). Every cell and element
// is read and written through GetVal / SetVal, so reads outside a container give 0, writes there are dropped,
// and each write fires the container's OnChange. None of the routines resizes what it is given.
//
// Progress: SVDecomposition counts one step (ProgressStep) at the start of each of the n passes of each of its
// four phases (4 n steps in a full run) and tests AbortComputation straight after each step.

class TMatrix;
class TVector;

// Factors the m x n matrix A into U diag(W) V^T (Householder reduction to bidiagonal form, then implicitly
// shifted QR sweeps). U replaces A; V must already be n x n and W hold n elements. The singular values are not
// sorted; on success each is >= 0, and column j of U and of V belongs to W[j]. False, with A, V and W partly
// transformed, when the abort flag was seen, when a singular value needed a 30th sweep, or when a value that
// is not finite (an infinite or NaN input, or an overflow) reached the factors; also when a container is
// nullptr. Hypotenuses are taken with std::hypot, which does not overflow where its result fits.
bool SVDecomposition(TMatrix* A, TMatrix* V, TVector* W);

// Solves A x = b in the least-squares sense from the factors of SVDecomposition (U with m rows and n columns,
// V, W), leaving out the directions whose singular value is 0. errors, when not nullptr, receives the standard
// error of each x[j] for unit measurement errors: the square root of the diagonal of V diag(1 / w^2) V^T,
// not scaled by the residual variance. True; False, nothing written, only when a container other than errors
// is nullptr.
bool SVBackSubstitution(const TMatrix* U, const TMatrix* V, const TVector* W, const TVector* b, TVector* x,
                        TVector* errors);

// The least-squares solution of A c = y for the design matrix A (m observations x n parameters), in the
// column order of A: decomposes A (which then holds U, or a partly transformed A), sets every singular value
// below 1e-14 times the largest one to 0 and sets NearSingular for it, then back-substitutes into the
// coefficients (elements 1..n) and, when not nullptr, the errors. The result is that of the decomposition; on
// False the coefficients, the errors and NearSingular (False) are left as they were. A, y or coefficients
// nullptr: False before anything is done.
bool SVDLeastSquares(TMatrix* A, const TVector* y, TVector* coefficients, TVector* errors, bool& NearSingular);
