// The per-pixel mean of the data cube: TMat4D::MeanOfLayersToMatrix on a 128 x 128 x 1700 cube beside a plain
// sequential sum of the same cells in the same run. The ratio of the two times is the figure to watch.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "suite/numerics/KRD_matrix.h"

namespace {

constexpr Integer kCols = 128;
constexpr Integer kRows = 128;
constexpr Integer kLayers = 1700;

TMat4D& Cube() {
  static TMat4D* cube = [] {
    auto* m = new TMat4D(nullptr);
    m->Resize(kCols, kRows, kLayers, 1);
    m->FillRandomUniform(0, 1);
    return m;
  }();
  return *cube;
}

void SetCounters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCols) * kRows * kLayers);
}

void BM_MeanOfLayersToMatrix(benchmark::State& state) {
  const TMat4D& m = Cube();
  TMatrix dest(nullptr);
  for (auto _ : state) {
    m.MeanOfLayersToMatrix(&dest, 0, 0, 0, 0, 0, 0, 0, 0);
    benchmark::DoNotOptimize(dest.GetVal(1, 1));
  }
  SetCounters(state);
}

void BM_PlainSequentialSum(benchmark::State& state) {
  const TMat4D& m = Cube();
  const double* cells = m.Data();
  const auto n = static_cast<std::size_t>(m.CellCount());
  for (auto _ : state) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += cells[i];
    benchmark::DoNotOptimize(sum);
  }
  SetCounters(state);
}

BENCHMARK(BM_MeanOfLayersToMatrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSequentialSum)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
