#include "module/commdata/fit_services.h"

#include <cstddef>

namespace detail {

bool FitCenteredPolynomial(const std::vector<double>&, const std::vector<double>&, Byte, std::vector<double>& k,
                           double&, double& FitQual, bool& NearSingular) {
  k.clear();
  FitQual = 0.0;
  NearSingular = false;
  return false;
}

double SquaredCorrelation(const std::vector<double>& Observed, const std::vector<double>& Predicted) {
  const std::size_t n = Observed.size();
  if (n < 3 || Predicted.size() != n) return 0.0;
  double mo = 0.0, mp = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    mo += Observed[i];
    mp += Predicted[i];
  }
  mo /= static_cast<double>(n);
  mp /= static_cast<double>(n);
  double so = 0.0, sp = 0.0, sop = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double a = Observed[i] - mo;
    const double b = Predicted[i] - mp;
    so += a * a;
    sp += b * b;
    sop += a * b;
  }
  if (so == 0.0 || sp == 0.0) return 0.0;
  return sop * sop / (so * sp);
}

}  // namespace detail
