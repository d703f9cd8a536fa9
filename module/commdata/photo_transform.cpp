#include "module/commdata/photo_transform.h"

#include "suite/numerics/KRD_math2.h"
#include "suite/numerics/KRD_vector.h"

namespace {

struct TPhotoFit {
  Integer U;       // CalPoints column of the first design coordinate
  Integer V;       // ... of the second
  Integer Target;  // ... of the fitted coordinate
  bool ToPhoto;    // into PTFInv (else PTF)
  Integer Row;     // transform row
};

constexpr TPhotoFit PhotoFits[4] = {
    {3, 4, 1, false, 1},
    {3, 4, 2, false, 2},
    {1, 2, 3, true, 1},
    {1, 2, 4, true, 2},
};

}  // namespace

void CalcPhotoTransform(const TMatrix& CalPoints, TMatrix& PTF, TMatrix& PTFInv, double& RsqrX, double& RsqrY) {
  RsqrX = 0.0;
  RsqrY = 0.0;
  const Integer n = CalPoints.NrOfRows();
  TMatrix design(nullptr);
  TVector target(nullptr);
  TVector coeffs(nullptr);
  TVector stdErrors(nullptr);
  design.Resize(3, n);
  target.Resize(n);
  coeffs.Resize(3);
  stdErrors.Resize(3);
  TCurveFit rating(nullptr);
  for (const TPhotoFit& fit : PhotoFits) {
    for (Integer i = 1; i <= n; ++i) {
      design.SetVal(1, i, 1.0);
      design.SetVal(2, i, CalPoints.GetVal(fit.U, i));
      design.SetVal(3, i, CalPoints.GetVal(fit.V, i));
      target.SetVal(i, CalPoints.GetVal(fit.Target, i));
    }
    bool nearSingular = false;
    // The design is refilled for every fit: the solver leaves its factors in it.
    if (!SVDLeastSquares(&design, &target, &coeffs, &stdErrors, nearSingular)) continue;
    const double c1 = coeffs.GetVal(1);
    const double c2 = coeffs.GetVal(2);
    const double c3 = coeffs.GetVal(3);
    TMatrix& transform = fit.ToPhoto ? PTFInv : PTF;
    transform.SetVal(1, fit.Row, c2);
    transform.SetVal(2, fit.Row, c3);
    transform.SetVal(3, fit.Row, c1);
    if (fit.ToPhoto) continue;
    // The rating: the squared correlation of the observed and the predicted coordinate.
    rating.Init();
    for (Integer i = 1; i <= n; ++i)
      rating.EnterStatValue(CalPoints.GetVal(fit.Target, i),
                            c1 + c2 * CalPoints.GetVal(fit.U, i) + c3 * CalPoints.GetVal(fit.V, i));
    const double r = rating.CorrCoeff();
    (fit.Row == 1 ? RsqrX : RsqrY) = r * r;
  }
}
