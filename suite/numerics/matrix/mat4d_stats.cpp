#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/runtime/random.h"
#include "suite/numerics/matrix/stats_support.h"
#include "suite/numerics/matrix/tmat4d.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

enum : int { kMean, kMaximum, kMinimum, kStdDev };

}  // namespace

std::array<Integer, 8> TMat4D::ValidRanges(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                                           Integer LowLayer, Integer HighLayer, Integer LowTimeSlot,
                                           Integer HighTimeSlot) const {
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLayer, HighLayer);
  MakeValidTSlotRange(LowTimeSlot, HighTimeSlot);
  return {LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot, HighTimeSlot};
}

template <class F>
void TMat4D::VisitWithProgress(const std::array<Integer, 8>& R, F&& f) const {
  detail::TPixelProgress progress(static_cast<Int64>(R[1] - R[0] + 1) * (R[3] - R[2] + 1));
  const double* cells = FCells.data();
  for (Integer x = R[0]; x <= R[1]; ++x)
    for (Integer y = R[2]; y <= R[3]; ++y) {
      progress.NextPixel();
      for (Integer z = R[4]; z <= R[5]; ++z) {
        const double* cell = cells + Index(x, y, z, R[6]);
        for (Integer t = R[6]; t <= R[7]; ++t, cell += FStrideT) f(*cell);
      }
    }
}

void TMat4D::MinMax(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                    Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot, double& Minimum,
                    double& Maximum) const {
  Minimum = MaxReal;
  Maximum = -MaxReal;
  VisitWithProgress(ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot, HighTimeSlot),
                    [&](double x) {
                      if (x < Minimum) Minimum = x;
                      if (x > Maximum) Maximum = x;
                    });
}

void TMat4D::MeanVar(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                     Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot, double& Mean,
                     double& Variance) const {
  const auto r = ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot, HighTimeSlot);
  Int64 n = 1;
  for (int d = 0; d < 8; d += 2) n *= r[d + 1] - r[d] + 1;
  detail::MeanVarOf([&](auto f) { VisitWithProgress(r, f); }, n, Mean, Variance);
}

double TMat4D::Sum(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                   Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const {
  double s = 0;
  VisitWithProgress(ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot, HighTimeSlot),
                    [&](double x) { s += x; });
  return s;
}

double TMat4D::SquaredSum(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                          Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const {
  double s = 0;
  VisitWithProgress(ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot, HighTimeSlot),
                    [&](double x) { s += x * x; });
  return s;
}

double TMat4D::Percentile(double prob, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                          Integer LowLayer, Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const {
  prob = detail::ClampProb(prob);
  const auto r = ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot, HighTimeSlot);
  // A frequent value (a background, typically) guessed from five random cells: the first of them that
  // equals another of them, else 0.
  std::array<double, 5> guess;
  for (double& g : guess) {
    const Integer x = r[0] + Random(r[1] - r[0] + 1);
    const Integer y = r[2] + Random(r[3] - r[2] + 1);
    const Integer z = r[4] + Random(r[5] - r[4] + 1);
    const Integer t = r[6] + Random(r[7] - r[6] + 1);
    g = GetVal(x, y, z, t);
  }
  double candidate = 0;
  for (std::size_t i = 0; i < guess.size(); ++i)
    if (std::count(guess.begin(), guess.end(), guess[i]) >= 2) {
      candidate = guess[i];
      break;
    }
  Int64 below = 0;
  Int64 equal = 0;
  std::vector<double> cells = detail::GuardCopy<EKRDMatrixError>(this, [&] {
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(CellCount()));
    for (Integer x = r[0]; x <= r[1]; ++x)
      for (Integer y = r[2]; y <= r[3]; ++y)
        for (Integer z = r[4]; z <= r[5]; ++z)
          for (Integer t = r[6]; t <= r[7]; ++t) {
            const double c = FCells[Index(x, y, z, t)];
            below += c < candidate;
            equal += c == candidate;
            v.push_back(c);
          }
    return v;
  });
  // The candidate is the answer exactly when the rank asked for falls among its copies.
  const Int64 k = detail::SelectedRank(prob, static_cast<Int64>(cells.size()));
  if (below <= k && k < below + equal) return candidate;
  return detail::SelectedPercentile(cells, prob);
}

double TMat4D::Percentile(double prob, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                          Integer LowLayer, Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot,
                          Integer SampleSize) const {
  const auto r = ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot, HighTimeSlot);
  return detail::SampledPercentile<EKRDMatrixError>(
      this, prob, std::array<detail::TValidSpan, 4>{{{r[0], r[1]}, {r[2], r[3]}, {r[4], r[5]}, {r[6], r[7]}}},
      SampleSize, [&](const std::array<Integer, 4>& ix) { return GetVal(ix[0], ix[1], ix[2], ix[3]); },
      [&] { return Percentile(prob, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]); });
}

// One accumulator per pixel, filled plane by plane (layer outer, time slot inner) so that the cube is read in
// storage order; each pixel still receives its cells in the order layer outer, time slot inner. The progress
// steps that a pixel-by-pixel loop reports are spread over the planes.
template <int Kind>
void TMat4D::LayersToMatrix(TMatrix* DestMat, const std::array<Integer, 8>& R) const {
  const Integer nc = R[1] - R[0] + 1;
  const Integer nr = R[3] - R[2] + 1;
  DestMat->Resize(nc, nr);
  DestMat->Fill(0);
  const auto pixels = static_cast<std::size_t>(nc) * static_cast<std::size_t>(nr);
  const double start = Kind == kMaximum ? -MaxReal : Kind == kMinimum ? MaxReal : 0.0;
  std::vector<double> acc(pixels, start);
  std::vector<double> squares(Kind == kStdDev ? pixels : 0, 0.0);
  const Int64 steps = detail::TPixelProgress::Steps(static_cast<Int64>(pixels));
  const Int64 planes = static_cast<Int64>(R[5] - R[4] + 1) * (R[7] - R[6] + 1);
  Int64 plane = 0;
  Int64 reported = 0;
  for (Integer z = R[4]; z <= R[5]; ++z)
    for (Integer t = R[6]; t <= R[7]; ++t) {
      double* a = acc.data();
      double* q = squares.data();
      for (Integer y = R[2]; y <= R[3]; ++y) {
        const double* cell = FCells.data() + Index(R[0], y, z, t);
        for (Integer i = 0; i < nc; ++i, ++a) {
          const double x = cell[i];
          if constexpr (Kind == kMean) {
            *a += x;
          } else if constexpr (Kind == kStdDev) {
            *a += x;
            *q++ += x * x;
          } else if constexpr (Kind == kMaximum) {
            if (x > *a) *a = x;
          } else {
            if (x < *a) *a = x;
          }
        }
      }
      for (++plane; reported < steps * plane / planes; ++reported) detail::ProgressStep();
    }
  const auto n = static_cast<double>(planes);
  for (Integer c = 0; c < nc; ++c)
    for (Integer r = 0; r < nr; ++r) {
      const std::size_t p = static_cast<std::size_t>(r) * static_cast<std::size_t>(nc) + static_cast<std::size_t>(c);
      double v = acc[p];
      if constexpr (Kind == kMean) v = v / n;
      if constexpr (Kind == kStdDev) {
        const double mean = v / n;
        v = std::sqrt(std::max(0.0, squares[p] / n - mean * mean));
      }
      DestMat->SetVal(c + 1, r + 1, v);
    }
}

void TMat4D::MeanOfLayersToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                                  Integer LowLayer, Integer HighLayer, Integer LowTimeSlot,
                                  Integer HighTimeSlot) const {
  LayersToMatrix<kMean>(DestMat, ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot,
                                             HighTimeSlot));
}

void TMat4D::MaximumOfLayersToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow,
                                     Integer HighRow, Integer LowLayer, Integer HighLayer, Integer LowTimeSlot,
                                     Integer HighTimeSlot) const {
  LayersToMatrix<kMaximum>(DestMat, ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot,
                                                HighTimeSlot));
}

void TMat4D::MinimumOfLayersToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow,
                                     Integer HighRow, Integer LowLayer, Integer HighLayer, Integer LowTimeSlot,
                                     Integer HighTimeSlot) const {
  LayersToMatrix<kMinimum>(DestMat, ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot,
                                                HighTimeSlot));
}

void TMat4D::StdDevOfLayersToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow,
                                    Integer HighRow, Integer LowLayer, Integer HighLayer, Integer LowTimeSlot,
                                    Integer HighTimeSlot) const {
  LayersToMatrix<kStdDev>(DestMat, ValidRanges(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer, LowTimeSlot,
                                               HighTimeSlot));
}
