// The fits of TCurveFit that pass over the stored pairs, centred on the mean of x for accuracy: the straight line,
// the parabola and the Gaussian peak.

#include <cmath>

#include "suite/foundation/krdbase/constants.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/math2/curvefit_support.h"
#include "suite/numerics/matrix/tmatrix.h"

double TCurveFit::MeanOfColumn(Integer Col) const {
  double mean = 0, variance = 0;
  FData->MeanVar(Col, 1, Col, FNumData, mean, variance);
  return mean;
}

void TCurveFit::CalcLinFit(double& k, double& d, double& FitQual) {
  k = d = FitQual = 0;
  if (FNumData < 2) throw EKRDMath2Error("CalcLinFit: not enough data points");
  const double mx = MeanOfColumn(1);
  const double my = MeanOfColumn(2);
  double Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
  for (Integer i = 1; i <= FNumData; ++i) {
    const double dx = FData->GetVal(1, i) - mx;
    const double dy = FData->GetVal(2, i) - my;
    Sx += dx;
    Sy += dy;
    Sxx += dx * dx;
    Syy += dy * dy;
    Sxy += dx * dy;
  }
  const double n = FNumData;
  const double Den = Sxx * n - Sx * Sx;
  if (Den == 0) return;
  k = (Sxy * n - Sx * Sy) / Den;
  d = (Sxx * Sy - Sx * Sxy) / Den - k * mx + my;
  FitQual = detail::DeterminationOf(d * Sy + k * Sxy, Sy, Syy, n);
}

void TCurveFit::CalcParabolFit(double& k0, double& k1, double& k2, double& FitQual) {
  k0 = k1 = k2 = FitQual = 0;
  if (FNumData < 3) throw EKRDMath2Error("CalcParabolFit: not enough data points");
  const double mx = MeanOfColumn(1);
  const double my = MeanOfColumn(2);
  double Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0, Sx2y = 0, Sx3 = 0, Sx4 = 0;
  for (Integer i = 1; i <= FNumData; ++i) {
    const double dx = FData->GetVal(1, i) - mx;
    const double dy = FData->GetVal(2, i) - my;
    const double dxq = dx * dx;
    Sx += dx;
    Sy += dy;
    Sxx += dxq;
    Syy += dy * dy;
    Sxy += dx * dy;
    Sx2y += dxq * dy;
    Sx3 += dxq * dx;
    Sx4 += dxq * dxq;
  }
  const double n = FNumData;
  const double f = Sxx * n - Sx * Sx;
  const double g = f * (n * Sx4 - Sxx * Sxx);
  const double h = n * Sx3 - Sx * Sxx;
  const double l = Sxy * n - Sx * Sy;
  const double c2 = g == h * h ? 0 : (f * (n * Sx2y - Sxx * Sy) - h * l) / (g - h * h);
  const double c1 = f == 0 ? 0 : (l - h * c2) / f;
  const double c0 = (Sy - c1 * Sx - c2 * Sxx) / n;
  k2 = c2;
  k1 = c1 - 2 * c2 * mx;
  k0 = c0 + c2 * mx * mx - c1 * mx + my;
  FitQual = detail::DeterminationOf(c0 * Sy + c1 * Sxy + c2 * Sx2y, Sy, Syy, n);
}

void TCurveFit::CalcGaussFit(double& k0, double& k1, double& k2, double& FitQual) {
  k0 = k1 = FitQual = 0;
  k2 = MaxReal;
  if (FNumData < 3) throw EKRDMath2Error("CalcGaussFit: not enough data points");
  if (HasIndicator(eiYNotPositive)) throw EKRDMath2Error("CalcGaussFit: y values must not be negative");
  // A parabola ln y = a + b dx + c dx^2 over dx = x - mean of x.
  const double mx = MeanOfColumn(1);
  double S1 = 0, S2 = 0, S3 = 0, S4 = 0, L = 0, LL = 0, XL = 0, X2L = 0;
  for (Integer i = 1; i <= FNumData; ++i) {
    const double dx = FData->GetVal(1, i) - mx;
    const double dxq = dx * dx;
    S1 += dx;
    S2 += dxq;
    S3 += dxq * dx;
    S4 += dxq * dxq;
    const double y = FData->GetVal(2, i);
    if (y > 0) {
      const double lny = std::log(y);
      L += lny;
      LL += lny * lny;
      XL += dx * lny;
      X2L += dxq * lny;
    }
  }
  const double n = FNumData;
  const double f = S2 * n - S1 * S1;
  const double q = n * S4 - S2 * S2;
  const double h = n * S3 - S1 * S2;
  const double l = XL * n - S1 * L;
  const double m = n * X2L - S2 * L;
  const double c = f * q == h * h ? MaxReal : (f * m - h * l) / (f * q - h * h);
  const double b = f == 0 ? MaxReal : (l - h * c) / f;
  const double a = (L - b * S1 - c * S2) / n;
  FitQual = detail::DeterminationOf(a * L + b * XL + c * X2L, L, LL, n);
  if (c != 0) {
    k0 = std::exp(a - b * b / 4 / c);
    k1 = -b / 2 / c + mx;
    k2 = -1 / c;
  } else {
    k2 = -MaxReal;
    k1 = 0;
    k0 = 0;
  }
}
