// The rank statistics of TCurveFit: Kendall's tau, Kruskal's gamma and Spearman's rank correlation.

#include <cmath>

#include "suite/foundation/KRD_krdbase.h"
#include "suite/foundation/math1/elementary.h"
#include "suite/foundation/math1/kahansum.h"
#include "suite/numerics/math2/curvefit.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

// Ranks 1..n in column RankCol of the rows sorted by column KeyCol; a run of exactly equal keys shares the mean of
// its positions. Returns the tie correction, the sum of t (t^2 - 1) / 12 over the runs of length t >= 2.
double AssignRanks(TMatrix& M, Integer KeyCol, Integer RankCol, Integer n) {
  M.SortRows(KeyCol, true, 1, 1, M.NrOfColumns(), n);
  double ties = 0;
  Integer first = 1;
  while (first <= n) {
    Integer last = first;
    while (last < n && M.CellRef(KeyCol, last + 1) == M.CellRef(KeyCol, first)) ++last;
    const double rank = (first + last) / 2.0;
    for (Integer r = first; r <= last; ++r) M.CellRef(RankCol, r) = rank;
    const double t = last - first + 1;
    if (t >= 2) ties += t * (t * t - 1) / 12;
    first = last + 1;
  }
  return ties;
}

}  // namespace

void TCurveFit::CountKendallPairs() {
  FKendallConcord = FKendallDiscord = FKendallTies1 = FKendallTies2 = 0;
  if (FNumData >= 3) {
    const double* x = FData->ColumnData(1);
    const double* y = FData->ColumnData(2);
    for (Integer i = 0; i < FNumData; ++i)
      for (Integer j = i + 1; j < FNumData; ++j) {
        const double dx = x[i] - x[j];
        const double dy = y[i] - y[j];
        const double q = dx * dy;
        if (q > 0)
          ++FKendallConcord;
        else if (q < 0)
          ++FKendallDiscord;
        else if (dx != 0)
          ++FKendallTies1;
        else if (dy != 0)
          ++FKendallTies2;
      }
  }
  FKendallValid = true;
}

double TCurveFit::KendallsTau(double& p) {
  if (!FKendallValid) CountKendallPairs();
  const double C = static_cast<double>(FKendallConcord);
  const double D = static_cast<double>(FKendallDiscord);
  const double den = std::sqrt((C + D + static_cast<double>(FKendallTies1)) *
                               (C + D + static_cast<double>(FKendallTies2)));
  if (den == 0) {
    p = 0;
    return 0;
  }
  const double tau = (C - D) / den;
  const double n = FNumData;
  const double sd = std::sqrt((4 * n + 10) / (9 * n * (n - 1)));
  p = 1 - ErrorFunction(std::fabs(tau / sd) / Sqrt2);
  return tau;
}

double TCurveFit::KruskalGamma() {
  if (!FKendallValid) CountKendallPairs();
  const Int64 sum = FKendallConcord + FKendallDiscord;
  if (sum == 0) return 0;
  return static_cast<double>(FKendallConcord - FKendallDiscord) / static_cast<double>(sum);
}

double TCurveFit::SpearmanRankCorr() const {
  const Integer n = FNumData;
  if (n < 3) return 0;
  TMatrix work(nullptr);
  work.Resize(4, n);
  for (Integer r = 1; r <= n; ++r) {
    work.CellRef(1, r) = FData->CellRef(1, r);
    work.CellRef(2, r) = FData->CellRef(2, r);
  }
  const double Tx = AssignRanks(work, 1, 3, n);
  const double Ty = AssignRanks(work, 2, 4, n);
  TKahanSum D2(nullptr);
  for (Integer r = 1; r <= n; ++r) {
    const double diff = work.CellRef(3, r) - work.CellRef(4, r);
    D2.Add(diff * diff);
  }
  const double dn = n;
  const double m = dn * (dn * dn - 1);
  if (Tx == 0 && Ty == 0) return 1 - 6 * D2.Sum / m;
  if (m == 12 * Tx || m == 12 * Ty) return 0;
  return (m - 6 * (D2.Sum + Tx + Ty)) / std::sqrt((m - 12 * Tx) * (m - 12 * Ty));
}
