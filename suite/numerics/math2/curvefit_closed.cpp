// The fits of TCurveFit that work on the running sums alone, and the summaries taken from them.

#include <cmath>

#include "platform/runtime/exceptions.h"
#include "suite/foundation/krdbase/constants.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/math2/curvefit_support.h"

namespace detail {
void RaiseZeroDivide() { throw EInvalidOp("Floating point division by zero"); }
}  // namespace detail

namespace {

[[noreturn]] void Fail(const char* Method, const char* Reason) {
  throw EKRDMath2Error(std::string(Method) + ": " + Reason);
}

// The sums of the linearised model u = a + b v.
struct TLinearSums {
  double Sv, Svv, Su, Suv, Suu;
};

// Solves the normal equations of u = a + b v; a zero determinant raises EInvalidOp.
void SolveLinearised(double n, const TLinearSums& L, double& a, double& b, double& FitQual) {
  const double D = n * L.Svv - L.Sv * L.Sv;
  a = detail::CheckedQuotient(L.Svv * L.Su - L.Sv * L.Suv, D);
  b = detail::CheckedQuotient(n * L.Suv - L.Sv * L.Su, D);
  FitQual = detail::DeterminationOf(a * L.Su + b * L.Suv, L.Su, L.Suu, n);
}

}  // namespace

void TCurveFit::CalcReciLinFit(double& k0, double& k1, double& FitQual) {
  k0 = k1 = FitQual = 0;
  if (FNumData < 3) Fail("CalcReciLinFit", "not enough data points");
  if (HasIndicator(eiYNearZero)) Fail("CalcReciLinFit", "y values must not be zero");
  SolveLinearised(FNumData, {S.sumx, S.sumxq, S.sum1byy, S.sumxbyy, S.sum1byyq}, k0, k1, FitQual);
}

void TCurveFit::CalcHyperbolFit(double& k0, double& k1, double& FitQual) {
  k0 = k1 = FitQual = 0;
  if (FNumData < 3) Fail("CalcHyperbolFit", "not enough data points");
  if (HasIndicator(eiXNearZero)) Fail("CalcHyperbolFit", "x values must not be zero");
  SolveLinearised(FNumData, {S.sum1byx, S.sum1byxq, S.sumy, S.sumybyx, S.sumyq}, k0, k1, FitQual);
}

void TCurveFit::CalcReciHyperbolFit(double& k0, double& k1, double& FitQual) {
  k0 = k1 = FitQual = 0;
  if (FNumData < 3) Fail("CalcReciHyperbolFit", "not enough data points");
  if (HasIndicator(eiYNearZero)) Fail("CalcReciHyperbolFit", "y values must not be zero");
  if (HasIndicator(eiXNearZero)) Fail("CalcReciHyperbolFit", "x values must not be zero");
  SolveLinearised(FNumData, {S.sum1byx, S.sum1byxq, S.sum1byy, S.sum1byxy, S.sum1byyq}, k0, k1, FitQual);
}

void TCurveFit::CalcLogFit(double& k0, double& k1, double& FitQual) {
  k0 = k1 = FitQual = 0;
  if (FNumData < 3) Fail("CalcLogFit", "not enough data points");
  if (HasIndicator(eiXNotPositive)) Fail("CalcLogFit", "x values must not be negative or zero");
  SolveLinearised(FNumData, {S.sumlnx, S.sumlnxq, S.sumy, S.sumylnx, S.sumyq}, k0, k1, FitQual);
}

void TCurveFit::CalcReciLogFit(double& k0, double& k1, double& FitQual) {
  k0 = k1 = FitQual = 0;
  if (FNumData < 3) Fail("CalcReciLogFit", "not enough data points");
  if (HasIndicator(eiYNearZero) || HasIndicator(eiYNotPositive))
    Fail("CalcReciLogFit", "y values must not be negative or zero");
  if (HasIndicator(eiXNotPositive)) Fail("CalcReciLogFit", "x values must not be negative or zero");
  SolveLinearised(FNumData, {S.sumlnx, S.sumlnxq, S.sum1byy, S.sumlnxbyy, S.sum1byyq}, k0, k1, FitQual);
}

void TCurveFit::CalcPowerFit(double& k0, double& k1, double& FitQual) {
  k0 = k1 = FitQual = 0;
  if (FNumData < 3) Fail("CalcPowerFit", "not enough data points");
  if (HasIndicator(eiYNotPositive)) Fail("CalcPowerFit", "y values must not be negative or zero");
  if (HasIndicator(eiXNotPositive)) Fail("CalcPowerFit", "x values must not be negative or zero");
  double a = 0, b = 0, quality = 0;
  SolveLinearised(FNumData, {S.sumlnx, S.sumlnxq, S.sumlny, S.sumlnxlny, S.sumlnyq}, a, b, quality);
  k1 = b;
  if (a < LnMinDouble) Fail("CalcPowerFit", "cannot fit function");
  k0 = std::exp(a);
  FitQual = quality;
}

void TCurveFit::CalcExponentialFit(double& k0, double& k1, double& FitQual) {
  k0 = k1 = FitQual = 0;
  if (FNumData < 3) Fail("CalcExponentialFit", "not enough data points");
  if (HasIndicator(eiYNotPositive)) Fail("CalcExponentialFit", "y values must not be negative or zero");
  if (HasIndicator(eiXNotPositive)) Fail("CalcExponentialFit", "x values must not be negative or zero");
  double a = 0, b = 0, quality = 0;
  SolveLinearised(FNumData, {S.sumx, S.sumxq, S.sumlny, S.sumxlny, S.sumlnyq}, a, b, quality);
  k1 = b;
  if (a < LnMinDouble) Fail("CalcExponentialFit", "cannot fit function");
  k0 = std::exp(a);
  FitQual = quality;
}

void TCurveFit::CalcHoerlFit(double& k0, double& k1, double& k2, double& FitQual) {
  k0 = k1 = k2 = FitQual = 0;
  if (FNumData < 3) Fail("CalcHoerlFit", "not enough data points");
  if (HasIndicator(eiYNotPositive)) Fail("CalcHoerlFit", "y values must not be negative or zero");
  if (HasIndicator(eiXNotPositive)) Fail("CalcHoerlFit", "x values must not be negative or zero");
  // ln y = a + b x + c ln x by the normal equations, the x terms eliminated first.
  const double n = FNumData;
  const double A = n * S.sumxq - S.sumx * S.sumx;
  const double B = n * S.sumlnxlny - S.sumlnx * S.sumlny;
  const double C = n * S.sumxlnx - S.sumx * S.sumlnx;
  const double E = n * S.sumxlny - S.sumx * S.sumlny;
  const double F = n * S.sumlnxq - S.sumlnx * S.sumlnx;
  const double c = detail::CheckedQuotient(A * B - C * E, A * F - C * C);
  k2 = c;
  const double b = detail::CheckedQuotient(E - C * c, A);
  const double a = (S.sumlny - b * S.sumx - c * S.sumlnx) / n;
  if (a < LnMinDouble) Fail("CalcHoerlFit", "cannot fit function");
  k0 = std::exp(a);
  k1 = std::exp(b);
  FitQual = detail::DeterminationOf(a * S.sumlny + b * S.sumxlny + c * S.sumlnxlny, S.sumlny, S.sumlnyq, n);
}

void TCurveFit::CalcCircleFit(double& r, double& dx, double& dy) {
  r = dx = dy = 0;
  if (FNumData < 3) Fail("CalcCircleFit", "not enough data points");
  const double n = FNumData;
  const double a = n * S.sumxy - S.sumx * S.sumy;
  const double b = (S.sumxq + S.sumyq) * S.sumy - (S.sumx2y + S.sumy3) * n;
  const double c = S.sumy * S.sumy - n * S.sumyq;
  const double d = (S.sumxq + S.sumyq) * S.sumx - (S.sumxy2 + S.sumx3) * n;
  const double e = S.sumx * S.sumx - n * S.sumxq;
  const double D = c * e - a * a;
  if (D == 0) Fail("CalcCircleFit", "radius is infinite");
  dx = (a * b + c * d) / 2 / D;
  dy = (a * d + b * e) / 2 / D;
  r = std::sqrt((S.sumxq + S.sumyq - 2 * (dx * S.sumx + dy * S.sumy) + (dx * dx + dy * dy) * n) / n);
}

void TCurveFit::CalcAnovaReg(Integer NumVars, bool IncludeConst, Integer& dfreg, Integer& dfres, Integer& dftotal,
                             double& SSE, double& SSR, double& SST, double& MSE, double& MSR, double& F) const {
  const double n = FNumData;
  dfreg = NumVars;
  double m = 0;
  if (IncludeConst) {
    dftotal = FNumData - 1;
    m = detail::CheckedQuotient(S.sumx, n);
  } else {
    dftotal = FNumData;
  }
  dfres = dftotal - dfreg;
  SSE = S.SumDiffq;
  SSR = S.sumyq - 2 * m * S.sumy + n * m * m;
  SST = S.sumxq - 2 * m * S.sumx + n * m * m;
  MSE = detail::CheckedQuotient(SSE, dfres);
  MSR = detail::CheckedQuotient(SSR, dfreg);
  if (MSR == 0)
    F = 0;
  else if (MSE == 0)
    F = 1e10;
  else
    F = MSR / MSE;
}

void TCurveFit::CalcStatistics(Integer& NumData, double& MeanX, double& MeanY, double& StdevX, double& StdevY,
                               double& MeanDiff, double& StdevDiff, double& rxy) const {
  MeanX = MeanY = StdevX = StdevY = MeanDiff = StdevDiff = rxy = 0;
  NumData = FNumData;
  if (FNumData <= 0) return;
  MeanX = this->MeanX();
  MeanY = this->MeanY();
  MeanDiff = this->MeanDiff();
  if (FNumData < 3) return;
  StdevX = StdDevX();
  StdevY = StdDevY();
  StdevDiff = StdDevDiff();
  rxy = CorrCoeff();
}
