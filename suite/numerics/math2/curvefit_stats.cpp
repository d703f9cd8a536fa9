// The descriptive statistics of TCurveFit: from the running sums where they suffice, else from the stored pairs.

#include <cmath>
#include <numbers>

#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/math2/curvefit_support.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

double MeanOf(double Sum, Integer n) { return n > 0 ? Sum / n : 0.0; }

// The sample standard deviation from the sum and the sum of squares; 0 for fewer than three values.
double StdDevOf(double Sum, double SumSq, Integer n) {
  if (n < 3) return 0;
  return std::sqrt(std::fabs((SumSq - Sum * Sum / n) / (n - 1)));
}

}  // namespace

double TCurveFit::MeanX() const { return MeanOf(S.sumx, FNumData); }
double TCurveFit::MeanY() const { return MeanOf(S.sumy, FNumData); }
double TCurveFit::MeanDiff() const { return MeanOf(S.sumDiff, FNumData); }
double TCurveFit::StdDevX() const { return StdDevOf(S.sumx, S.sumxq, FNumData); }
double TCurveFit::StdDevY() const { return StdDevOf(S.sumy, S.sumyq, FNumData); }
double TCurveFit::StdDevDiff() const { return StdDevOf(S.sumDiff, S.SumDiffq, FNumData); }

double TCurveFit::SkewnessX() const {
  double skewness = 0, kurtosis = 0;
  FData->SkewKurtSample(1, 1, 1, FNumData, skewness, kurtosis);
  return skewness;
}

double TCurveFit::SkewnessY() const {
  double skewness = 0, kurtosis = 0;
  FData->SkewKurtSample(2, 1, 2, FNumData, skewness, kurtosis);
  return skewness;
}

double TCurveFit::KurtosisX() const {
  double skewness = 0, kurtosis = 0;
  FData->SkewKurtSample(1, 1, 1, FNumData, skewness, kurtosis);
  return kurtosis;
}

double TCurveFit::KurtosisY() const {
  double skewness = 0, kurtosis = 0;
  FData->SkewKurtSample(2, 1, 2, FNumData, skewness, kurtosis);
  return kurtosis;
}

bool TCurveFit::QuartilesX(double& q1, double& q2, double& q3) const {
  return FData->Quartiles(1, 1, 1, FNumData, q1, q2, q3);
}

bool TCurveFit::QuartilesY(double& q1, double& q2, double& q3) const {
  return FData->Quartiles(2, 1, 2, FNumData, q1, q2, q3);
}

double TCurveFit::CorrCoeff() const {
  const double n = FNumData;
  if (!(FNumData > 2 && S.sumxq > 0 && S.sumyq > 0)) return 0;
  const double Sxx = S.sumxq - S.sumx * S.sumx / n;
  const double Syy = S.sumyq - S.sumy * S.sumy / n;
  if (Sxx == 0 || Syy == 0) return 0;
  return (S.sumxy - S.sumx * S.sumy / n) / std::sqrt(std::fabs(Sxx * Syy));
}

// The direction of the sum of the unit vectors, in degrees from 0 to 360. Opposite directions that cancel the
// cosines exactly (C = 0) have no quadrant and raise EInvalidOp.
double TCurveFit::CalcMeanAngle(Integer Col) const {
  constexpr double ToRadians = std::numbers::pi / 180;
  double Sin = 0, Cos = 0;
  for (Integer i = 1; i <= FNumData; ++i) {
    const double v = FData->GetVal(Col, i) * ToRadians;
    Sin += std::sin(v);
    Cos += std::cos(v);
  }
  const double m = std::atan(detail::CheckedQuotient(Sin, Cos)) / ToRadians;
  if (Cos < 0) return m + 180;
  if (Sin < 0) return m + 360;
  return m;
}

double TCurveFit::MeanAngleX() const { return CalcMeanAngle(1); }
double TCurveFit::MeanAngleY() const { return CalcMeanAngle(2); }
