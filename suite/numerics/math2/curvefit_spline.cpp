// The two splines of TCurveFit through its pairs sorted by x: the interpolating cubic spline with natural or
// clamped ends and the smoothing spline.

#include <cmath>
#include <utility>

#include "suite/foundation/krdbase/constants.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/math2/penalized_spline.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tvector.h"

void TCurveFit::SplineSortExchange(TObject* /*Sender*/, std::uint8_t /*ExchgWhat*/, std::int32_t index1,
                                   std::int32_t index2, std::int32_t /*first*/, std::int32_t /*last*/) {
  const double y1 = SplSortedY->GetVal(index1);
  SplSortedY->SetVal(index1, SplSortedY->GetVal(index2));
  SplSortedY->SetVal(index2, y1);
}

void TCurveFit::SortPairsForSpline() {
  Spl2Deriv = std::make_unique<TVector>(nullptr);
  SplSortedX = std::make_unique<TVector>(nullptr);
  SplSortedY = std::make_unique<TVector>(nullptr);
  Spl2Deriv->Resize(FNumData);
  SplSortedX->Resize(FNumData);
  SplSortedY->Resize(FNumData);
  for (Integer i = 1; i <= FNumData; ++i) {
    SplSortedX->SetVal(i, FData->GetVal(1, i));
    SplSortedY->SetVal(i, FData->GetVal(2, i));
  }
  SplSortedX->OnSortExchange = [this](TObject* Sender, std::uint8_t ExchgWhat, std::int32_t index1,
                                      std::int32_t index2, std::int32_t first, std::int32_t last) {
    SplineSortExchange(Sender, ExchgWhat, index1, index2, first, last);
  };
  SplSortedX->SortElems(true, 1, FNumData);
}

void TCurveFit::PrepareCubicSpline() {
  SortPairsForSpline();
  const Integer n = FNumData;
  auto x = [this](Integer i) { return SplSortedX->GetVal(i); };
  auto y = [this](Integer i) { return SplSortedY->GetVal(i); };
  for (Integer i = 1; i < n; ++i)
    if (x(i) == x(i + 1)) throw EKRDMath2Error("CubicSpline: two or more x-values are identical");

  TVector& y2 = *Spl2Deriv;
  TVector u(nullptr);
  u.Resize(n);
  if (FNatural1) {
    y2.SetVal(1, 0);
    u.SetVal(1, 0);
  } else {
    y2.SetVal(1, -0.5);
    u.SetVal(1, 3 / (x(2) - x(1)) * ((y(2) - y(1)) / (x(2) - x(1)) - FY1Dash));
  }
  for (Integer i = 2; i <= n - 1; ++i) {
    const double sig = (x(i) - x(i - 1)) / (x(i + 1) - x(i - 1));
    const double p = sig * y2.GetVal(i - 1) + 2;
    y2.SetVal(i, (sig - 1) / p);
    const double ui = (((y(i + 1) - y(i)) / (x(i + 1) - x(i)) - (y(i) - y(i - 1)) / (x(i) - x(i - 1))) * 6 /
                           (x(i + 1) - x(i - 1)) -
                       sig * u.GetVal(i - 1)) /
                      p;
    // An overflow or a zero divisor stands for an infinite curvature.
    u.SetVal(i, std::isfinite(ui) ? ui : MaxReal);
  }
  double qn = 0, un = 0;
  if (!FNaturalN) {
    qn = 0.5;
    un = 3 / (x(n) - x(n - 1)) * (FYNDash - (y(n) - y(n - 1)) / (x(n) - x(n - 1)));
  }
  y2.SetVal(n, (un - qn * u.GetVal(n - 1)) / (qn * y2.GetVal(n - 1) + 1));
  for (Integer k = n - 1; k >= 1; --k) y2.SetVal(k, y2.GetVal(k) * y2.GetVal(k + 1) + u.GetVal(k));
  FPenSplineValid = false;
  FSplineValid = true;
}

double TCurveFit::CubicSpline(double x) {
  if (!FSplineValid) PrepareCubicSpline();
  Integer lo = 1;
  Integer hi = FNumData;
  while (hi - lo > 1) {
    const Integer mid = (lo + hi) / 2;
    if (x < SplSortedX->GetVal(mid))
      hi = mid;
    else
      lo = mid;
  }
  const double xlo = SplSortedX->GetVal(lo);
  const double xhi = SplSortedX->GetVal(hi);
  const double h = xhi - xlo;
  if (h < 1e-100) detail::RaiseComponentError<EKRDMath2Error>(this, "the tabulated values are not distinct");
  const double A = (xhi - x) / h;
  const double B = (x - xlo) / h;
  return A * SplSortedY->GetVal(lo) + B * SplSortedY->GetVal(hi) +
         ((A * A * A - A) * Spl2Deriv->GetVal(lo) + (B * B * B - B) * Spl2Deriv->GetVal(hi)) * h * h / 6;
}

void TCurveFit::PreparePenalizedSpline() {
  SortPairsForSpline();
  const Integer n = FNumData;
  const auto size = static_cast<std::size_t>(n > 0 ? n + 1 : 1);
  PSplA.assign(size, 0.0);
  PSplB.assign(size, 0.0);
  PSplC.assign(size, 0.0);
  PSplD.assign(size, 0.0);
  TDoubleArray X(size, 0.0), Y(size, 0.0), W(size, 1.0);
  for (Integer i = 1; i <= n; ++i) {
    X[static_cast<std::size_t>(i)] = SplSortedX->GetVal(i);
    Y[static_cast<std::size_t>(i)] = SplSortedY->GetVal(i);
  }
  // The residual of the straight line sets the scale of the smoothing bound.
  double k = 0, d = 0, lineQuality = 0;
  CalcLinFit(k, d, lineQuality);
  double R = 0;
  for (Integer i = 1; i <= n; ++i) {
    const double e = Y[static_cast<std::size_t>(i)] - k * X[static_cast<std::size_t>(i)] - d;
    R += e * e;
  }
  PenalizedCubicSpline(1, n, R * std::sqrt(FPSplineSmooth), X, Y, W, PSplA, PSplB, PSplC, PSplD);
  const double meanY = MeanY();
  double RSS = 0, T = 0;
  for (Integer i = 1; i <= n; ++i) {
    const auto ix = static_cast<std::size_t>(i);
    RSS += (Y[ix] - PSplA[ix]) * (Y[ix] - PSplA[ix]);
    T += (Y[ix] - meanY) * (Y[ix] - meanY);
  }
  FPSplineFQ = T != 0 ? (T - RSS) / T : RSS;
  FPenSplineValid = true;
  FSplineValid = false;
}

double TCurveFit::SmoothedSpline(double x, double& FitQual, bool& valid) {
  if (!FPenSplineValid) PreparePenalizedSpline();
  valid = false;
  double result = 0;
  const Integer n = FNumData;
  if (x >= SplSortedX->GetVal(1) && x <= SplSortedX->GetVal(n)) {
    valid = true;
    Integer i = n;
    while (i > 1 && SplSortedX->GetVal(i) > x) --i;
    const auto ix = static_cast<std::size_t>(i);
    const double t = x - SplSortedX->GetVal(i);
    result = ((PSplD[ix] * t + PSplC[ix]) * t + PSplB[ix]) * t + PSplA[ix];
  }
  FitQual = FPSplineFQ;
  return result;
}
