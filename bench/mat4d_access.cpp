// Cell access of the data cube: a 128 x 128 x 1700 TMat4D filled and read through SetVal / GetVal, beside the
// same loops over a plain std::vector<double> indexed the same way. Two loop orders: the storage order
// (column fastest) and the import order (pixel by pixel, every layer of a pixel in turn).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "suite/numerics/KRD_matrix.h"

namespace {

constexpr Integer kCols = 128;
constexpr Integer kRows = 128;
constexpr Integer kLayers = 1700;

std::size_t Index(Integer x, Integer y, Integer z) {
  return static_cast<std::size_t>(x - 1) + static_cast<std::size_t>(y - 1) * kCols +
         static_cast<std::size_t>(z - 1) * kCols * kRows;
}

TMat4D& Cube() {
  static TMat4D* cube = [] {
    auto* m = new TMat4D(nullptr);
    m->Resize(kCols, kRows, kLayers, 1);
    return m;
  }();
  return *cube;
}

std::vector<double>& Plain() {
  static std::vector<double> v(static_cast<std::size_t>(kCols) * kRows * kLayers);
  return v;
}

void SetCounters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCols) * kRows * kLayers);
}

void BM_Mat4D_FillStorageOrder(benchmark::State& state) {
  TMat4D& m = Cube();
  for (auto _ : state) {
    for (Integer z = 1; z <= kLayers; ++z)
      for (Integer y = 1; y <= kRows; ++y)
        for (Integer x = 1; x <= kCols; ++x) m.SetVal(x, y, z, 1, x + y + z);
    benchmark::ClobberMemory();
  }
  SetCounters(state);
}

void BM_Vector_FillStorageOrder(benchmark::State& state) {
  std::vector<double>& v = Plain();
  for (auto _ : state) {
    for (Integer z = 1; z <= kLayers; ++z)
      for (Integer y = 1; y <= kRows; ++y)
        for (Integer x = 1; x <= kCols; ++x) v[Index(x, y, z)] = x + y + z;
    benchmark::ClobberMemory();
  }
  SetCounters(state);
}

void BM_Mat4D_ReadStorageOrder(benchmark::State& state) {
  const TMat4D& m = Cube();
  for (auto _ : state) {
    double sum = 0;
    for (Integer z = 1; z <= kLayers; ++z)
      for (Integer y = 1; y <= kRows; ++y)
        for (Integer x = 1; x <= kCols; ++x) sum += m.GetVal(x, y, z, 1);
    benchmark::DoNotOptimize(sum);
  }
  SetCounters(state);
}

void BM_Vector_ReadStorageOrder(benchmark::State& state) {
  const std::vector<double>& v = Plain();
  for (auto _ : state) {
    double sum = 0;
    for (Integer z = 1; z <= kLayers; ++z)
      for (Integer y = 1; y <= kRows; ++y)
        for (Integer x = 1; x <= kCols; ++x) sum += v[Index(x, y, z)];
    benchmark::DoNotOptimize(sum);
  }
  SetCounters(state);
}

void BM_Mat4D_FillImportOrder(benchmark::State& state) {
  TMat4D& m = Cube();
  for (auto _ : state) {
    for (Integer y = 1; y <= kRows; ++y)
      for (Integer x = 1; x <= kCols; ++x)
        for (Integer z = 1; z <= kLayers; ++z) m.SetVal(x, y, z, 1, x + y + z);
    benchmark::ClobberMemory();
  }
  SetCounters(state);
}

void BM_Vector_FillImportOrder(benchmark::State& state) {
  std::vector<double>& v = Plain();
  for (auto _ : state) {
    for (Integer y = 1; y <= kRows; ++y)
      for (Integer x = 1; x <= kCols; ++x)
        for (Integer z = 1; z <= kLayers; ++z) v[Index(x, y, z)] = x + y + z;
    benchmark::ClobberMemory();
  }
  SetCounters(state);
}

BENCHMARK(BM_Mat4D_FillStorageOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vector_FillStorageOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mat4D_ReadStorageOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vector_ReadStorageOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mat4D_FillImportOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vector_FillImportOrder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
