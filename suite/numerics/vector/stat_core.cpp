#include "suite/numerics/vector/stat_core.h"

#include <algorithm>
#include <cmath>

#include "suite/foundation/KRD_math1.h"
#include "suite/numerics/vector/tintvector.h"

namespace detail {

void SampleCorrection(Int64 n, double& Skewness, double& Kurtosis) {
  if (n < 4) {
    Skewness = 0;
    Kurtosis = 0;
    return;
  }
  const auto N = static_cast<double>(n);
  Kurtosis = (Kurtosis + 3) * N * N * (N + 1) / (N - 1) / (N - 2) / (N - 3) - 3 * (N - 1) * (N - 1) / (N - 2) / (N - 3);
  Skewness = Skewness * N * N / (N - 1) / (N - 2);
}

double ClampProb(double prob) {
  if (!(prob > 0)) return 0;
  return prob > 100 ? 100 : prob;
}

Int64 SelectedRank(double prob, Int64 n) {
  const Int64 k = Round(prob * static_cast<double>(n) / 100);
  return std::min(k, n - 1);
}

double SelectedPercentile(std::vector<double>& Cells, double prob) {
  if (Cells.empty()) return 0;
  const auto n = static_cast<Int64>(Cells.size());
  return SelectKthValue(Cells, static_cast<Integer>(SelectedRank(prob, n)), 0, static_cast<Integer>(n - 1));
}

bool PrepareRealHistogram(double FirstBin, double LastBin, double BinWidth, TIntVector* Histo, Integer& NE,
                          Integer& Underflow, Integer& Overflow, Integer& MaxCnt) {
  if (!(BinWidth > 0)) return false;
  const double bins = std::fabs(LastBin - FirstBin) / BinWidth;
  if (!(bins <= 501)) return false;
  NE = static_cast<Integer>(Round(bins));
  if (NE < 1 || NE > 500) return false;
  ResetHistogram(Histo, NE, Underflow, Overflow, MaxCnt);
  return true;
}

void ResetHistogram(TIntVector* Histo, Integer NE, Integer& Underflow, Integer& Overflow, Integer& MaxCnt) {
  if (Histo->NrOfElem() != NE) Histo->Resize(NE);
  Histo->Fill(0);
  Underflow = 0;
  Overflow = 0;
  MaxCnt = 0;
}

void CountInBin(TIntVector* Histo, Integer Bin, Integer& MaxCnt) {
  const Integer count = Histo->GetVal(Bin) + 1;
  Histo->SetVal(Bin, count);
  if (count > MaxCnt) MaxCnt = count;
}

}  // namespace detail
