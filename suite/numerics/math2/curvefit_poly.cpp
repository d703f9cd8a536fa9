// The polynomial fits of TCurveFit, solved by the singular value decomposition of the design matrix.

#include <cmath>

#include "suite/foundation/krdbase/progress.h"
#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/matrix/svd.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tvector.h"

namespace {

// r^2 of the observations and the fitted values from their sums; 0 when either has no spread.
double SquaredCorrelation(double n, double Sy, double Syy, double Sf, double Sff, double Syf) {
  if (!(Syy > 0 && Sff > 0)) return 0;
  const double vy = Syy - Sy * Sy / n;
  const double vf = Sff - Sf * Sf / n;
  if (vy == 0 || vf == 0) return 0;
  const double r = (Syf - Sy * Sf / n) / std::sqrt(std::fabs(vy * vf));
  return r * r;
}

// Writes the coefficients of powers 0..nOrder, as far as kArray reaches.
void StoreCoefficient(std::span<double> kArray, std::size_t Power, double Value) {
  if (Power < kArray.size()) kArray[Power] = Value;
}

}  // namespace

bool TCurveFit::SolvePolynomial(Byte nOrder, double Shift, double Scale, double YShift, TVector& c, double& FitQual,
                                bool& NearSingular) {
  AbortComputation = false;
  const Integer n = FNumData;
  const Integer cols = nOrder + 1;
  TMatrix design(nullptr);
  TVector y(nullptr);
  TVector errors(nullptr);
  design.Resize(cols, n);
  y.Resize(n);
  c.Resize(cols);
  errors.Resize(cols);
  for (Integer i = 1; i <= n; ++i) {
    const double v = (FData->GetVal(1, i) - Shift) / Scale;
    double p = 1;
    for (Integer j = 1; j <= nOrder; ++j) {
      p *= v;
      design.CellRef(j, i) = p;
    }
    design.CellRef(cols, i) = 1;
    y.SetVal(i, FData->GetVal(2, i) - YShift);
  }
  const bool result = SVDLeastSquares(&design, &y, &c, &errors, NearSingular);

  double Sy = 0, Syy = 0, Sf = 0, Sff = 0, Syf = 0;
  for (Integer i = 1; i <= n; ++i) {
    const double v = (FData->GetVal(1, i) - Shift) / Scale;
    double f = c.GetVal(cols);
    double p = 1;
    for (Integer j = 1; j <= nOrder; ++j) {
      p *= v;
      f += c.GetVal(j) * p;
    }
    const double yi = y.GetVal(i);
    Sy += yi;
    Syy += yi * yi;
    Sf += f;
    Sff += f * f;
    Syf += yi * f;
  }
  FitQual = SquaredCorrelation(n, Sy, Syy, Sf, Sff, Syf);
  return result;
}

bool TCurveFit::CalcPolyFit(Byte nOrder, std::span<double> kArray, double& FitQual, bool& NearSingular) {
  FitQual = 0;
  NearSingular = false;
  TVector c(nullptr);
  const bool result = SolvePolynomial(nOrder, 0, 1, 0, c, FitQual, NearSingular);
  for (Integer j = 1; j <= nOrder; ++j) StoreCoefficient(kArray, static_cast<std::size_t>(j), c.GetVal(j));
  StoreCoefficient(kArray, 0, c.GetVal(nOrder + 1));
  return result;
}

bool TCurveFit::CalcCenteredPolyFit(Byte nOrder, std::span<double> kArray, double& XShift, double& FitQual,
                                    bool& NearSingular) {
  FitQual = 0;
  NearSingular = false;
  double mx = 0, variance = 0;
  FData->MeanVar(1, 1, 1, FNumData, mx, variance);
  if (XShift == 0) XShift = mx;
  // A variance of 0, or one that rounding made slightly negative, means x has no spread: no scaling then.
  const double s = variance > 0 ? std::sqrt(variance) : 1;
  const double my = MeanOfColumn(2);
  TVector c(nullptr);
  const bool result = SolvePolynomial(nOrder, XShift, s, my, c, FitQual, NearSingular);
  double scale = 1;
  for (Integer j = 1; j <= nOrder; ++j) {
    scale *= s;
    StoreCoefficient(kArray, static_cast<std::size_t>(j), c.GetVal(j) / scale);
  }
  StoreCoefficient(kArray, 0, c.GetVal(nOrder + 1) + my);
  return result;
}
