#pragma once
// The descriptive statistics of the vectors; instantiated in vector_instances.cpp.

#include <cmath>
#include <type_traits>
#include <vector>

#include "suite/foundation/KRD_math1.h"
#include "suite/numerics/vector/stat_core.h"
#include "suite/numerics/vector/vector_base.h"

namespace detail {

namespace vector_stats {

template <class T>
constexpr T MinStart() {
  if constexpr (std::is_same_v<T, Integer>)
    return 2147483647;
  else
    return MaxRealDouble;
}
// Not -2147483648: the integer classes start one above the smallest Integer.
template <class T>
constexpr T MaxStart() {
  return -MinStart<T>();
}

inline void SortAscending(std::vector<double>& v) { SortDoubleArray(v, true); }
inline void SortAscending(std::vector<Integer>& v) { SortIntArray(v, true); }

}  // namespace vector_stats

template <class T>
std::vector<T> TVectorOf<T>::SortedCopy(Integer LowElem, Integer HighElem) const {
  MakeValidElemRange(LowElem, HighElem);
  std::vector<T> copy(FVec.begin() + (LowElem - 1), FVec.begin() + HighElem);
  vector_stats::SortAscending(copy);
  return copy;
}

template <class T>
void TVectorOf<T>::MinMax(Integer LowElem, Integer HighElem, T& Minimum, T& Maximum, Integer& MinIx,
                          Integer& MaxIx) const {
  Minimum = vector_stats::MinStart<T>();
  Maximum = vector_stats::MaxStart<T>();
  MinIx = 0;
  MaxIx = 0;
  MakeValidElemRange(LowElem, HighElem);
  for (Integer i = LowElem; i <= HighElem; ++i) {
    const T x = FVec[static_cast<std::size_t>(i - 1)];
    if (x < Minimum) {
      Minimum = x;
      MinIx = i;
    }
    if (x > Maximum) {
      Maximum = x;
      MaxIx = i;
    }
  }
}

template <class T>
void TVectorOf<T>::MinMax(Integer LowElem, Integer HighElem, T& Minimum, T& Maximum) const {
  Integer minIx = 0;
  Integer maxIx = 0;
  MinMax(LowElem, HighElem, Minimum, Maximum, minIx, maxIx);
}

template <class T>
T TVectorOf<T>::Sum(Integer LowElem, Integer HighElem) const {
  MakeValidElemRange(LowElem, HighElem);
  T sum = T();
  for (Integer i = LowElem; i <= HighElem; ++i) sum = WrapAdd(sum, FVec[static_cast<std::size_t>(i - 1)]);
  return sum;
}

template <class T>
void TVectorOf<T>::MeanVar(Integer LowElem, Integer HighElem, double& Mean, double& Variance) const {
  MakeValidElemRange(LowElem, HighElem);
  MeanVarOf([&](auto f) { EachInRange(LowElem, HighElem, f); }, HighElem - LowElem + 1, Mean, Variance);
  if constexpr (std::is_same_v<T, double>)
    if (Variance < 0) Variance = 0;
}

template <class T>
double TVectorOf<T>::GeometricMean(Integer LowElem, Integer HighElem) const {
  MakeValidElemRange(LowElem, HighElem);
  bool zero = false;
  const double l =
      LogSumOf<EKRDVectorError>([&](auto f) { EachInRange(LowElem, HighElem, f); }, this, zero);
  return zero ? 0.0 : std::exp(l / (HighElem - LowElem + 1));
}

template <class T>
double TVectorOf<T>::HarmonicMean(Integer LowElem, Integer HighElem) const {
  MakeValidElemRange(LowElem, HighElem);
  const double r = ReciprocalSumOf<EKRDVectorError>([&](auto f) { EachInRange(LowElem, HighElem, f); }, this);
  return (HighElem - LowElem + 1) / r;
}

template <class T>
void TVectorOf<T>::CentralMoments(Integer LowElem, Integer HighElem, double& Skewness, double& Kurtosis,
                                  Integer& N) const {
  MakeValidElemRange(LowElem, HighElem);
  N = HighElem - LowElem + 1;
  CentralMomentsOf([&](auto f) { EachInRange(LowElem, HighElem, f); }, N, 4, Skewness, Kurtosis);
}

template <class T>
void TVectorOf<T>::SkewKurt(Integer LowElem, Integer HighElem, double& Skewness, double& Kurtosis) const {
  Integer n = 0;
  CentralMoments(LowElem, HighElem, Skewness, Kurtosis, n);
}

template <class T>
void TVectorOf<T>::SkewKurtSample(Integer LowElem, Integer HighElem, double& Skewness, double& Kurtosis) const {
  Integer n = 0;
  CentralMoments(LowElem, HighElem, Skewness, Kurtosis, n);
  SampleCorrection(n, Skewness, Kurtosis);
}

template <class T>
T TVectorOf<T>::Mode(Integer LowElem, Integer HighElem) const {
  const std::vector<T> s = SortedCopy(LowElem, HighElem);
  std::size_t best = 0;
  std::size_t bestAt = 0;
  std::size_t run = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] == s[i - 1]) {
      if (++run > best) {
        best = run;
        bestAt = i;
      }
    } else {
      run = 0;
    }
  }
  return s[bestAt];
}

template <class T>
bool TVectorOf<T>::Quartiles(Integer LowElem, Integer HighElem, double& Q1, double& Q2, double& Q3) const {
  Q1 = Q2 = Q3 = 0;
  const std::vector<T> s = GuardCopy<EKRDVectorError>(this, [&] { return SortedCopy(LowElem, HighElem); });
  QuartilesOfSorted<T>(s, Q1, Q2, Q3);
  return true;
}

template <class T>
double TVectorOf<T>::Percentile(double prob, Integer LowElem, Integer HighElem) const {
  prob = ClampProb(prob);
  const std::vector<T> s = GuardCopy<EKRDVectorError>(this, [&] { return SortedCopy(LowElem, HighElem); });
  return InterpolatedPercentileOfSorted<T>(s, prob);
}

template <class T>
double TVectorOf<T>::PearsonCorrCoeff(const TVectorOf* OtherVec) const {
  const Integer n = FNElem;
  if (OtherVec == nullptr || OtherVec->FNElem != n || n <= 1) return 0;
  double sx = 0;
  double sy = 0;
  double sxx = 0;
  double syy = 0;
  double sxy = 0;
  for (Integer i = 1; i <= n; ++i) {
    const auto x = static_cast<double>(GetVal(i));
    const auto y = static_cast<double>(OtherVec->GetVal(i));
    sx += x;
    sy += y;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
  }
  if (!(sxx > 0 && syy > 0)) return 0;
  const double cxx = sxx - sx * sx / n;
  const double cyy = syy - sy * sy / n;
  if (cxx == 0 || cyy == 0) return 0;
  return (sxy - sx * sy / n) / std::sqrt(std::fabs(cxx * cyy));
}

template <class T>
T TVectorOf<T>::Correlate(const TVectorOf* OtherVec, Integer ElemShift) const {
  if (OtherVec == nullptr) return T();
  T sum = T();
  for (Integer i = 1; i <= FNElem; ++i) {
    const Int64 j = static_cast<Int64>(ElemShift) + i;
    const T y = j >= 1 && j <= OtherVec->FNElem ? OtherVec->FVec[static_cast<std::size_t>(j - 1)] : T();
    sum = WrapAdd(sum, WrapMul(FVec[static_cast<std::size_t>(i - 1)], y));
  }
  return sum;
}

}  // namespace detail
