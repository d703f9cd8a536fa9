#include <cmath>
#include <limits>
#include <utility>

#include "suite/foundation/krdbase/constants.h"
#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/tvector.h"

namespace {

constexpr Integer RoomStep = 1000;
constexpr double LargestDouble = std::numeric_limits<double>::max();

// A value whose reciprocal is replaced by MaxReal.
bool NearZero(double v) { return std::fabs(v) <= 1e-30; }

}  // namespace

TCurveFit::TCurveFit(TComponent* AOwner) : TComponent(AOwner), FData(std::make_unique<TMatrix>(nullptr)) {
  FData->Resize(2, RoomStep);
  Init();
}

TCurveFit::~TCurveFit() = default;

void TCurveFit::ResetSums() {
  S = TSums{};
  FMinX = FMinY = LargestDouble;
  FMaxX = FMaxY = -LargestDouble;
  FErrIndic = 0;
}

void TCurveFit::InvalidateCaches() noexcept {
  FSplineValid = false;
  FKendallValid = false;
  FPenSplineValid = false;
}

void TCurveFit::Init() {
  ResetSums();
  FNumData = 0;
  FPSplineFQ = 0;
  FData->Fill(0);
  InvalidateCaches();
}

void TCurveFit::Accumulate(double x, double y, double Sign) {
  const bool adding = Sign > 0;
  auto mark = [this, adding](Byte Bit) {
    if (adding) FErrIndic |= Bit;
  };
  if (adding) {
    if (x < FMinX) FMinX = x;
    if (y < FMinY) FMinY = y;
    if (x > FMaxX) FMaxX = x;
    if (y > FMaxY) FMaxY = y;
  }
  const double xq = x * x;
  const double yq = y * y;
  S.sumx += Sign * x;
  S.sumy += Sign * y;
  S.sumxq += Sign * xq;
  S.sumyq += Sign * yq;
  S.sumDiff += Sign * (x - y);
  S.SumDiffq += Sign * (x - y) * (x - y);
  S.sumxy += Sign * x * y;
  S.sumx2y += Sign * xq * y;
  S.sumxy2 += Sign * x * yq;
  S.sumx3 += Sign * xq * x;
  S.sumy3 += Sign * yq * y;
  S.sumx4 += Sign * xq * xq;
  S.sumy4 += Sign * yq * yq;

  if (!NearZero(y)) {
    S.sum1byy += Sign / y;
    S.sum1byyq += Sign / yq;
    S.sumxbyy += Sign * x / y;
    if (!NearZero(x)) {
      S.sum1byxy += Sign / x / y;
    } else {
      S.sum1byxy += Sign * MaxReal / y;
      mark(eiXNearZero);
    }
  } else {
    mark(eiYNearZero);
    S.sum1byy += Sign * MaxReal;
    S.sum1byyq += Sign * MaxReal * MaxReal;
    S.sumxbyy += Sign * x * MaxReal;
    if (!NearZero(x)) {
      S.sum1byxy += Sign * MaxReal / x;
    } else {
      S.sum1byxy += Sign * MaxReal;
      mark(eiXNearZero);
    }
  }
  if (!NearZero(x)) {
    S.sum1byx += Sign / x;
    S.sum1byxq += Sign / xq;
    S.sumybyx += Sign * y / x;
  } else {
    mark(eiXNearZero);
    S.sum1byx += Sign * MaxReal;
    S.sum1byxq += Sign * MaxReal * MaxReal;
    S.sumybyx += Sign * y * MaxReal;
  }

  if (x > 0) {
    const double lnx = std::log(x);
    S.sumlnx += Sign * lnx;
    S.sumlnxq += Sign * lnx * lnx;
    S.sumylnx += Sign * y * lnx;
    S.sumxlnx += Sign * x * lnx;
    S.sumyqlnx += Sign * yq * lnx;
    if (y != 0) S.sumlnxbyy += Sign * lnx / y;
    if (y > 0)
      S.sumlnxlny += Sign * lnx * std::log(y);
    else
      mark(eiYNotPositive);
  } else {
    mark(eiXNotPositive);
  }
  if (y > 0) {
    const double lny = std::log(y);
    S.sumlny += Sign * lny;
    S.sumylny += Sign * y * lny;
    S.sumlnyq += Sign * lny * lny;
    S.sumxlny += Sign * x * lny;
    S.sumxqlny += Sign * xq * lny;
    if (x != 0) S.sumlnybyx += Sign * lny / x;
  } else {
    mark(eiYNotPositive);
  }
}

Integer TCurveFit::EnterStatValue(double x, double y) {
  // The room first, so that a failed allocation leaves the sums as they were.
  if (FData->NrOfRows() < FNumData + 1) FData->Resize(2, FData->NrOfRows() + RoomStep);
  Accumulate(x, y, 1);
  ++FNumData;
  FData->SetVal(1, FNumData, x);
  FData->SetVal(2, FNumData, y);
  InvalidateCaches();
  return FNumData;
}

void TCurveFit::RemoveStatValue(Integer ix) {
  if (ix >= 1 && ix <= FNumData) {
    Accumulate(FData->GetVal(1, ix), FData->GetVal(2, ix), -1);
    for (Integer r = ix; r < FNumData; ++r) {
      FData->CellRef(1, r) = FData->CellRef(1, r + 1);
      FData->CellRef(2, r) = FData->CellRef(2, r + 1);
    }
    --FNumData;
  }
  InvalidateCaches();
}

void TCurveFit::FlipXY() {
  std::swap(FMinX, FMinY);
  std::swap(FMaxX, FMaxY);
  std::swap(S.sumx, S.sumy);
  std::swap(S.sumxq, S.sumyq);
  std::swap(S.sumx2y, S.sumxy2);
  std::swap(S.sumx3, S.sumy3);
  std::swap(S.sumx4, S.sumy4);
  std::swap(S.sum1byy, S.sum1byx);
  std::swap(S.sum1byyq, S.sum1byxq);
  std::swap(S.sumxbyy, S.sumybyx);
  std::swap(S.sumlnx, S.sumlny);
  std::swap(S.sumlnxq, S.sumlnyq);
  std::swap(S.sumylnx, S.sumxlny);
  std::swap(S.sumxlnx, S.sumylny);
  std::swap(S.sumlnxbyy, S.sumlnybyx);
  std::swap(S.sumxqlny, S.sumyqlnx);
  S.sumDiff = -S.sumDiff;
  const Byte old = FErrIndic;
  FErrIndic = static_cast<Byte>(((old & eiXNotPositive) != 0 ? eiYNotPositive : 0) |
                                ((old & eiYNotPositive) != 0 ? eiXNotPositive : 0) |
                                ((old & eiXNearZero) != 0 ? eiYNearZero : 0) |
                                ((old & eiYNearZero) != 0 ? eiXNearZero : 0));
  for (Integer r = 1; r <= FData->NrOfRows(); ++r) std::swap(FData->CellRef(1, r), FData->CellRef(2, r));
  InvalidateCaches();
}

double TCurveFit::GetDataX(Integer ix) const { return ix >= 1 && ix <= FNumData ? FData->GetVal(1, ix) : 0.0; }

double TCurveFit::GetDataY(Integer ix) const { return ix >= 1 && ix <= FNumData ? FData->GetVal(2, ix) : 0.0; }

void TCurveFit::SetSplineNatural1(bool Value) {
  FNatural1 = Value;
  FSplineValid = false;
}

void TCurveFit::SetSplineNaturalN(bool Value) {
  FNaturalN = Value;
  FSplineValid = false;
}

void TCurveFit::SetSplineDerivY1(double Value) {
  FY1Dash = Value;
  FSplineValid = false;
}

void TCurveFit::SetSplineDerivYN(double Value) {
  FYNDash = Value;
  FSplineValid = false;
}

void TCurveFit::SetSplineSmoothingFactor(double Value) {
  FPSplineSmooth = Value;
  FPenSplineValid = false;
}
