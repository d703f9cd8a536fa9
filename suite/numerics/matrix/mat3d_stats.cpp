#include <array>
#include <vector>

#include "suite/numerics/matrix/stats_support.h"
#include "suite/numerics/matrix/tmat3d.h"

void TMat3D::MinMax(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                    Integer HighLayer, double& Minimum, double& Maximum) const {
  Minimum = MaxReal;
  Maximum = -MaxReal;
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLayer, HighLayer);
  detail::TPixelProgress progress(static_cast<Int64>(HighCol - LowCol + 1) * (HighRow - LowRow + 1));
  for (Integer x = LowCol; x <= HighCol; ++x)
    for (Integer y = LowRow; y <= HighRow; ++y) {
      progress.NextPixel();
      const double* cell = FCells.data() + Index(x, y, LowLayer);
      for (Integer z = LowLayer; z <= HighLayer; ++z, ++cell) {
        if (*cell < Minimum) Minimum = *cell;
        if (*cell > Maximum) Maximum = *cell;
      }
    }
}

double TMat3D::Percentile(double prob, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                          Integer LowLayer, Integer HighLayer) const {
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLayer, HighLayer);
  std::vector<double> cells = detail::GuardCopy<EKRDMatrixError>(this, [&] {
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(HighCol - LowCol + 1) * static_cast<std::size_t>(HighRow - LowRow + 1) *
              static_cast<std::size_t>(HighLayer - LowLayer + 1));
    for (Integer x = LowCol; x <= HighCol; ++x)
      for (Integer y = LowRow; y <= HighRow; ++y) {
        const double* cell = FCells.data() + Index(x, y, LowLayer);
        v.insert(v.end(), cell, cell + (HighLayer - LowLayer + 1));
      }
    return v;
  });
  return detail::SelectedPercentile(cells, detail::ClampProb(prob));
}

double TMat3D::Percentile(double prob, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                          Integer LowLayer, Integer HighLayer, Integer SampleSize) const {
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLayer, HighLayer);
  return detail::SampledPercentile<EKRDMatrixError>(
      this, prob, std::array<detail::TValidSpan, 3>{{{LowCol, HighCol}, {LowRow, HighRow}, {LowLayer, HighLayer}}},
      SampleSize, [&](const std::array<Integer, 3>& ix) { return GetVal(ix[0], ix[1], ix[2]); },
      [&] { return Percentile(prob, LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer); });
}
