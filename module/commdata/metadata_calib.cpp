// The per-index calibration of TMetaData: index -> world value by each index's own polynomial, and the inverse.

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "module/commdata/metadata.h"
#include "platform/runtime/rounding.h"
#include "suite/numerics/KRD_math2.h"

namespace {

constexpr double MaxIndexValue = 2147483647.0;

// Offset + sum n = 1..6 of Coeffs[n, Row] * t^n, the powers by running multiplication.
double Polynomial(double Offset, const TMatrix& Coeffs, Integer Row, double t) {
  double result = Offset;
  double power = 1.0;
  for (Integer n = 1; n <= NumCoeffs; ++n) {
    power *= t;
    result += Coeffs.GetVal(n, Row) * power;
  }
  return result;
}

}  // namespace

double TMetaData::IndexToWorld(TDims dim, Integer index) const {
  Integer i = index;
  if (i < 1) i = 1;
  if (i > SclFactor[dim]->NrOfElem()) i = SclFactor[dim]->NrOfElem();
  const Integer a = dim == dimL ? FirstIndexOfGroup(GroupNr->GetVal(i)) : 1;
  const double t = static_cast<double>(i - a + 1) * SclFactor[dim]->GetVal(i) - SclXShift[dim]->GetVal(i);
  return Polynomial(SclOffset[dim]->GetVal(i), *SclCoeffs[dim], i, t);
}

double TMetaData::InversePolynomial(TDims dim, Integer e, double coord) const {
  const double t = coord * SclFactorInv[dim]->GetVal(e) - SclXShiftInv[dim]->GetVal(e);
  return Polynomial(SclOffsetInv[dim]->GetVal(e), *SclCoeffsInv[dim], e, t);
}

Integer TMetaData::WorldToIndex(TDims dim, double coord, Integer grp) const {
  double resid = 0.0;
  return WorldToIndex(dim, coord, grp, resid);
}

Integer TMetaData::WorldToIndex(TDims dim, double coord, Integer grp, double& resid) const {
  resid = 0.0;
  if (dim == dimL) {
    if (grp <= 0) return -1;
    const Integer e = FirstIndexOfGroup(grp);
    if (e == 0) return -1;
    const double v = InversePolynomial(dimL, e, coord);
    if (v < -MaxIndexValue) return -2147483647;
    if (v > MaxIndexValue) return 2147483647;
    resid = v - std::trunc(v);
    // e + trunc(v) - 1 can leave the 32-bit range near its ends; a NaN counts as 0.
    return detail::ClampInt32(static_cast<Int64>(e) + detail::TruncClampInt32(v) - 1);
  }
  const double v = InversePolynomial(dim, 1, coord);
  resid = v - std::trunc(v);
  return detail::TruncClampInt32(v);
}

bool TMetaData::CalcInverseCalib(TDims dd) {
  if (dd != dimX && dd != dimY) return false;
  const Integer n = dd == dimX ? SizeX : SizeY;
  const double factor = SclFactorInv[dd]->GetVal(1);
  TCurveFit fit(nullptr);
  for (Integer i = 1; i <= n; ++i) fit.EnterStatValue(factor * IndexToWorld(dd, i), static_cast<double>(i));
  std::array<double, NumCoeffs + 1> k{};
  double XShift = 0.0;
  double FitQual = 0.0;
  bool NearSingular = false;
  if (!fit.CalcCenteredPolyFit(NumCoeffs, k, XShift, FitQual, NearSingular)) return false;
  if (std::fabs(XShift) < 1e-10) XShift = 0.0;
  for (Integer i = 1; i <= n; ++i) {
    SclXShiftInv[dd]->SetVal(i, XShift);
    SclOffsetInv[dd]->SetVal(i, k[0]);
    for (Integer m = 1; m <= NumCoeffs; ++m) {
      const double c = k[static_cast<std::size_t>(m)];
      SclCoeffsInv[dd]->SetVal(m, i, std::fabs(c) < 1e-10 ? 0.0 : c);
    }
  }
  return true;
}
