#include "suite/numerics/math2/penalized_spline.h"

#include <cmath>
#include <vector>

#include "suite/foundation/krdbase/errors.h"

namespace {

// A work array over the indices First..Last, all 0.
class TWorkArray {
public:
  TWorkArray(Integer First, Integer Last) : FFirst(First), FCells(static_cast<std::size_t>(Last - First + 1), 0.0) {}
  double& operator[](Integer i) { return FCells[static_cast<std::size_t>(i - FFirst)]; }

private:
  Integer FFirst;
  std::vector<double> FCells;
};

[[noreturn]] void Fail(const char* Reason) {
  throw EKRDMath2Error(std::string("PenalizedCubicSpline: ") + Reason);
}

}  // namespace

void PenalizedCubicSpline(Integer n1, Integer n2, double s, std::span<const double> x, std::span<const double> y,
                          std::span<const double> dy, std::span<double> a, std::span<double> b, std::span<double> c,
                          std::span<double> d) {
  if (n1 >= n2) Fail("n1 must not be greater than n2");
  auto X = [&x](Integer i) { return x[static_cast<std::size_t>(i)]; };
  auto Y = [&y](Integer i) { return y[static_cast<std::size_t>(i)]; };
  auto DY = [&dy](Integer i) { return dy[static_cast<std::size_t>(i)]; };
  auto at = [](std::span<double> v, Integer i) -> double& { return v[static_cast<std::size_t>(i)]; };
  for (Integer i = n1; i < n2; ++i) {
    const double step = X(i + 1) - X(i);
    if (step == 0) Fail("two or more x-values are identical");
    if (step < 0) Fail("x-values must be increasing");
  }

  // r, r1, r2 hold the band of the Cholesky factor of the system in u; the cells outside n1 + 1 .. n2 - 1 stay 0
  // and let the recurrences start and end without special cases.
  TWorkArray r(n1 - 1, n2 + 1), r1(n1 - 1, n2 + 1), r2(n1 - 1, n2 + 1), t(n1 - 1, n2 + 1), t1(n1 - 1, n2 + 1),
      u(n1 - 1, n2 + 1), v(n1 - 1, n2 + 1);
  double p = 0;
  const Integer m1 = n1 + 1;
  const Integer m2 = n2 - 1;

  double h = X(m1) - X(n1);
  double f = (Y(m1) - Y(n1)) / h;
  double g = 0;
  double e = 0;
  for (Integer i = m1; i <= m2; ++i) {
    g = h;
    h = X(i + 1) - X(i);
    e = f;
    f = (Y(i + 1) - Y(i)) / h;
    at(a, i) = f - e;
    t[i] = 2 * (g + h) / 3;
    t1[i] = h / 3;
    r2[i] = DY(i - 1) / g;
    r[i] = DY(i + 1) / h;
    r1[i] = -DY(i) / g - DY(i) / h;
  }
  for (Integer i = m1; i <= m2; ++i) {
    at(b, i) = r[i] * r[i] + r1[i] * r1[i] + r2[i] * r2[i];
    at(c, i) = r[i] * r1[i + 1] + r1[i] * r2[i + 1];
    at(d, i) = r[i] * r2[i + 2];
  }

  // Newton's iteration on p until the residual bound is met. f, g and h carry over between passes; on the first
  // pass they meet only the zero cells r[n1 - 1] and r[n1]. A NaN in the data stops the iteration.
  double f2 = -s;
  f = g = h = 0;
  for (;;) {
    for (Integer i = m1; i <= m2; ++i) {
      r1[i - 1] = f * r[i - 1];
      r2[i - 2] = g * r[i - 2];
      r[i] = 1 / (p * at(b, i) + t[i] - f * r1[i - 1] - g * r2[i - 2]);
      u[i] = at(a, i) - r1[i - 1] * u[i - 1] - r2[i - 2] * u[i - 2];
      f = p * at(c, i) + t1[i] - h * r1[i - 1];
      g = h;
      h = at(d, i) * p;
    }
    for (Integer i = m2; i >= m1; --i) u[i] = r[i] * u[i] - r1[i] * u[i + 1] - r2[i] * u[i + 2];

    e = 0;
    h = 0;
    for (Integer i = n1; i <= m2; ++i) {
      g = h;
      h = (u[i + 1] - u[i]) / (X(i + 1) - X(i));
      v[i] = (h - g) * DY(i) * DY(i);
      e = e + v[i] * (h - g);
    }
    g = v[n2] = -h * DY(n2) * DY(n2);
    e = e - g * h;
    g = f2;
    f2 = e * p * p;

    if (!(f2 < s && f2 > g)) break;
    f = 0;
    h = (v[m1] - v[n1]) / (X(m1) - X(n1));
    for (Integer i = m1; i <= m2; ++i) {
      g = h;
      h = (v[i + 1] - v[i]) / (X(i + 1) - X(i));
      g = h - g - r1[i - 1] * r[i - 1] - r2[i - 2] * r[i - 2];
      f = f + g * r[i] * g;
      r[i] = g;
    }
    h = e - p * f;
    if (!(h > 0)) break;
    p = p + (s - f2) / ((std::sqrt(s / e) + p) * h);
  }

  for (Integer i = n1; i <= n2; ++i) {
    at(a, i) = Y(i) - p * v[i];
    at(c, i) = u[i];
  }
  for (Integer i = n1; i <= m2; ++i) {
    h = X(i + 1) - X(i);
    at(d, i) = (at(c, i + 1) - at(c, i)) / (3 * h);
    at(b, i) = (at(a, i + 1) - at(a, i)) / h - (h * at(d, i) + at(c, i)) * h;
  }
}
