#include <cmath>
#include <vector>

#include "suite/numerics/matrix/tmatrix.h"

double TMatrix::DistanceOfObjects(TDistMode Mode, Integer obj1, Integer obj2) {
  if (Mode == dmUserDef) {
    double distance = 0;
    if (OnCalcDistance) OnCalcDistance(this, obj1, obj2, distance);
    return distance;
  }
  double sxy = 0, sxx = 0, syy = 0, sabs = 0, ssq = 0;
  for (Integer c = 1; c <= FNCol; ++c) {
    const double x = GetVal(c, obj1);
    const double y = GetVal(c, obj2);
    sxy += x * y;
    sxx += x * x;
    syy += y * y;
    sabs += std::fabs(x - y);
    ssq += (x - y) * (x - y);
  }
  switch (Mode) {
    case dmJaccard: {
      // Two all-zero rows are alike: 1, not 0 / 0.
      const double denom = sxx + syy - sxy;
      return denom != 0 ? sxy / denom : 1.0;
    }
    case dmManhattan:
      return sabs;
    case dmEuclid:
      return std::sqrt(ssq);
    case dmEuclidSqr:
      return ssq;
    case dmDice: {
      const double denom = sxx + syy;
      return denom != 0 ? 2 * sxy / denom : 1.0;
    }
    case dmUserDef:
      break;
  }
  return 0;
}

Integer TMatrix::CalcDistMat(TDistMode Mode, TMatrix* DMat) {
  if (DMat == nullptr) return -1;
  Integer result = 0;
  if (DMat->NrOfColumns() != DMat->NrOfRows()) result = -1;
  if (FNRow != DMat->NrOfColumns()) result = -2;
  if (result != 0) return result;
  const Integer N = FNRow;
  // Into Self: every distance is taken before the first cell is written.
  std::vector<double> taken;
  if (DMat == this)
    for (Integer i = 1; i < N; ++i)
      for (Integer j = i + 1; j <= N; ++j) taken.push_back(DistanceOfObjects(Mode, i, j));
  std::size_t next = 0;
  for (Integer i = 1; i < N; ++i) {
    DMat->SetVal(i, i, 0);
    for (Integer j = i + 1; j <= N; ++j) {
      const double d = DMat == this ? taken[next++] : DistanceOfObjects(Mode, i, j);
      DMat->SetVal(i, j, d);
      DMat->SetVal(j, i, d);
    }
  }
  DMat->SetVal(N, N, 0);
  return result;
}
