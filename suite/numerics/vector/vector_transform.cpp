// Rescaling of a whole TVector by its mean and standard deviation or by its median and a quantile.

#include <cmath>

#include "suite/numerics/vector/tvector.h"

void TVector::Standardize(double& mean, double& stddev) {
  double variance = 0;
  MeanVar(0, 0, mean, variance);
  stddev = std::sqrt(variance);
  if (stddev > 0)
    for (Integer i = 0; i < NrOfElem(); ++i) Cells()[i] = (Cells()[i] - mean) / stddev;
}

void TVector::QNormalize(double RefQuant, double& Median, double& QuantDiff) {
  Median = Percentile(50, 0, 0);
  QuantDiff = std::fabs(Median - Percentile(RefQuant, 0, 0));
  if (QuantDiff > 0)
    for (Integer i = 0; i < NrOfElem(); ++i) Cells()[i] = (Cells()[i] - Median) / QuantDiff;
}

double TVector::MeanCenter() {
  double mean = 0;
  double variance = 0;
  MeanVar(0, 0, mean, variance);
  for (Integer i = 0; i < NrOfElem(); ++i) Cells()[i] -= mean;
  return mean;
}
