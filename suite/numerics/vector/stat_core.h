#pragma once
// The descriptive statistics shared by the vectors and the matrices. Each routine takes the cells of a range
// through a visitor: Each(f) calls f(x) for every cell in the container's visiting order, x converted to
// Double. Sums are plain running sums in that order, so results are reproducible bit for bit.

#include <cmath>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/rounding.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"

class TIntVector;

namespace detail {

// Mean = S / n; Variance = (Q - S^2 / n) / (n - 1) for n >= 3, else 1 (S the sum and Q the sum of squares).
// An empty range gives Mean 0 and Variance 1.
template <class Visit>
void MeanVarOf(Visit&& Each, Int64 n, double& Mean, double& Variance) {
  double s = 0;
  double q = 0;
  Each([&](double x) {
    s += x;
    q += x * x;
  });
  const auto dn = static_cast<double>(n);
  Mean = n > 0 ? s / dn : 0.0;
  Variance = n >= 3 ? (q - s * s / dn) / (dn - 1) : 1.0;
}

// The third and fourth central moments of the n cells, standardised by the sample standard deviation (the
// excess kurtosis: -3). Both stay 0 for n < MinCount. For n <= 1, or when the standard deviation is 0, they keep
// the plain sums of d^3 and d^4 (d = x - mean), which are 0 for constant data.
template <class Visit>
void CentralMomentsOf(Visit&& Each, Int64 n, Int64 MinCount, double& Skewness, double& Kurtosis) {
  Skewness = 0;
  Kurtosis = 0;
  if (n < MinCount || n == 0) return;
  const auto dn = static_cast<double>(n);
  double s = 0;
  Each([&](double x) { s += x; });
  const double mean = s / dn;
  double d1 = 0;
  double d2 = 0;
  Each([&](double x) {
    const double d = x - mean;
    d1 += d;
    d2 += d * d;
    Skewness += d * d * d;
    Kurtosis += d * d * d * d;
  });
  if (n <= 1) return;
  const double sd = std::sqrt((d2 - d1 * d1 / dn) / (dn - 1));
  if (sd == 0) return;
  Skewness = Skewness / dn / sd / sd / sd;
  Kurtosis = Kurtosis / dn / (sd * sd * (sd * sd)) - 3;
}

// The bias corrections of the sample skewness and excess kurtosis; both 0 for fewer than four cells.
void SampleCorrection(Int64 n, double& Skewness, double& Kurtosis);

// The sum of ln x over the cells. A negative value raises E (the owner's error class) at once; a zero is noted
// (Zero) and the visit goes on.
template <class E, class Visit>
double LogSumOf(Visit&& Each, const TComponent* Owner, bool& Zero) {
  double l = 0;
  Zero = false;
  Each([&](double x) {
    if (x < 0) RaiseComponentError<E>(Owner, "negative argument passed to GeometricMean");
    if (x == 0)
      Zero = true;
    else
      l += std::log(x);
  });
  return l;
}

// The sum of 1 / x over the cells; a value <= 0 raises E at once.
template <class E, class Visit>
double ReciprocalSumOf(Visit&& Each, const TComponent* Owner) {
  double r = 0;
  Each([&](double x) {
    if (x <= 0) RaiseComponentError<E>(Owner, "negative or zero argument passed to HarmonicMean");
    r += 1 / x;
  });
  return r;
}

// The quartiles of an ascending array of n >= 1 values: for q = 1/4, 1/2, 3/4, p = (n + 1) q, the value
// interpolated between s[Trunc(p)] and the next one (1-based), s[1] below and s[n] beyond.
template <class T>
void QuartilesOfSorted(std::span<const T> s, double& Q1, double& Q2, double& Q3) {
  const std::size_t n = s.size();
  if (n == 1) {
    Q1 = Q2 = Q3 = static_cast<double>(s[0]);
    return;
  }
  auto at = [&](double q) {
    const double p = static_cast<double>(n + 1) * q;
    const auto k = static_cast<std::size_t>(p);
    const double f = p - static_cast<double>(k);
    if (k == 0) return static_cast<double>(s[0]);
    if (k > n - 1) return static_cast<double>(s[n - 1]);
    return static_cast<double>(s[k - 1]) + (static_cast<double>(s[k]) - static_cast<double>(s[k - 1])) * f;
  };
  Q1 = at(0.25);
  Q2 = at(0.5);
  Q3 = at(0.75);
}

// The percentile of an ascending array of n >= 1 values, prob in 0..100: linear interpolation between the
// order statistics at p = (n - 1) prob / 100.
template <class T>
double InterpolatedPercentileOfSorted(std::span<const T> s, double prob) {
  const std::size_t n = s.size();
  if (n == 1) return static_cast<double>(s[0]);
  if (prob >= 100) return static_cast<double>(s[n - 1]);
  const double p = static_cast<double>(n - 1) * prob / 100;
  auto i = static_cast<std::size_t>(p);
  if (i > n - 2) i = n - 2;
  const double f = p - static_cast<double>(i);
  return static_cast<double>(s[i]) + (static_cast<double>(s[i + 1]) - static_cast<double>(s[i])) * f;
}

// prob limited to 0..100 (NaN counts as 0).
double ClampProb(double prob);

// The position k (0-based) of the selected percentile among n >= 1 values: Round(prob n / 100), halves to
// even, at most n - 1.
Int64 SelectedRank(double prob, Int64 n);

// The (k + 1)-th smallest of Cells, k = SelectedRank(prob, n): the percentile of the matrices, without
// interpolation; 0 for no cells. Cells is reordered.
double SelectedPercentile(std::vector<double>& Cells, double prob);

// Runs Build (which fills the temporary copy of a percentile or quartile) and turns an allocation failure into
// the owner's error E "not enough memory on heap".
template <class E, class F>
auto GuardCopy(const TComponent* Owner, F&& Build) -> decltype(Build()) {
  try {
    return Build();
  } catch (const std::bad_alloc&) {
    RaiseComponentError<E>(Owner, "not enough memory on heap");
  } catch (const std::length_error&) {
    RaiseComponentError<E>(Owner, "not enough memory on heap");
  }
}

// The histogram with real bins of TVector and TMatrix. NE = Round(|LastBin - FirstBin| / BinWidth); False,
// nothing touched, unless BinWidth > 0 and 1 <= NE <= 500. Otherwise Histo holds NE zeroed bins and the
// counters start at 0; a value below FirstBin is an underflow, one at or above LastBin + BinWidth an overflow,
// and every other value counts in bin Trunc((v - FirstBin) / BinWidth) + 1, limited to NE (the last bin takes
// the values beyond FirstBin + NE BinWidth that are not yet an overflow). True.
bool PrepareRealHistogram(double FirstBin, double LastBin, double BinWidth, TIntVector* Histo, Integer& NE,
                          Integer& Underflow, Integer& Overflow, Integer& MaxCnt);
// Histo resized to NE bins (when it differs) and zeroed; the three counters 0.
void ResetHistogram(TIntVector* Histo, Integer NE, Integer& Underflow, Integer& Overflow, Integer& MaxCnt);
// One more value in bin Bin of Histo; MaxCnt follows the largest count.
void CountInBin(TIntVector* Histo, Integer Bin, Integer& MaxCnt);

template <class Visit>
bool RealHistogramOf(Visit&& Each, double FirstBin, double LastBin, double BinWidth, TIntVector* Histo,
                     Integer& Underflow, Integer& Overflow, Integer& MaxCnt) {
  Integer ne = 0;
  if (!PrepareRealHistogram(FirstBin, LastBin, BinWidth, Histo, ne, Underflow, Overflow, MaxCnt)) return false;
  const double top = LastBin + BinWidth;
  Each([&](double v) {
    if (v < FirstBin) {
      ++Underflow;
    } else if (v >= top) {
      ++Overflow;
    } else {
      // Below 501 here; a NaN raises EInvalidOp.
      const Int64 b = Trunc((v - FirstBin) / BinWidth) + 1;
      CountInBin(Histo, b < ne ? static_cast<Integer>(b) : ne, MaxCnt);
    }
  });
  return true;
}

// The progress of the per-pixel loops: step = Trunc(pixels / 100); the pixel counter rises by 1 before each
// pixel, and every (step + 1)-th pixel is one step of the progress protocol.
class TPixelProgress {
public:
  explicit TPixelProgress(Int64 Pixels) : FPeriod(Pixels / 100 + 1) {}
  void NextPixel() {
    if (++FCounter % FPeriod == 0) ProgressStep();
  }
  // The number of steps a loop over Pixels pixels reports.
  static Int64 Steps(Int64 Pixels) { return Pixels / (Pixels / 100 + 1); }

private:
  Int64 FPeriod;
  Int64 FCounter = 0;
};

}  // namespace detail
