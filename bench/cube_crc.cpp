// CRCofData of a data cube of 128 x 128 pixels of 1700 layers (212.5 MiB) with each checksum kernel, next to
// the reference measured on the same cube in the same run: one plain pass over its bytes (a sum of its 64-bit
// words). Each reports bytes per second of the cube and its time as a multiple of the pass (x_pass).

#include <chrono>
#include <cstdint>
#include <cstring>

#include <benchmark/benchmark.h>

#include "platform/runtime/random.h"
#include "suite/numerics/crc/pixel_crc.h"
#include "suite/numerics/matrix/tmat4d.h"

namespace {

TMat4D& Cube() {
  static TMat4D* cube = [] {
    auto* m = new TMat4D(nullptr);
    m->Resize(128, 128, 1700, 1);
    SetRandSeed(3);
    m->FillRandomUniform(0, 1);
    return m;
  }();
  return *cube;
}

double Bytes() { return static_cast<double>(Cube().CellCount()) * sizeof(double); }

double PassSeconds() {
  static const double seconds = [] {
    double best = 1e30;
    for (int i = 0; i < 5; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const double* cells = Cube().Data();
      std::uint64_t sum = 0;
      for (Int64 c = 0; c < Cube().CellCount(); ++c) {
        std::uint64_t w;
        std::memcpy(&w, cells + c, 8);
        sum += w;
      }
      benchmark::DoNotOptimize(sum);
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  }();
  return seconds;
}

void BM_PlainPass(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PassSeconds());
  state.counters["pass_GBps"] = Bytes() / PassSeconds() / 1e9;
}

void BM_CubeCRC(benchmark::State& state) {
  const auto kernel = static_cast<detail::TCrcKernel>(state.range(0));
  if (!detail::CrcKernelAvailable(kernel)) {
    state.SkipWithError("kernel not available on this processor");
    return;
  }
  const detail::TCrcKernel chosen = detail::ActiveCrcKernel();
  detail::SetCrcKernel(kernel);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Cube().CRCofData());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  detail::SetCrcKernel(chosen);
  seconds /= static_cast<double>(state.iterations());
  state.counters["GBps"] = Bytes() / seconds / 1e9;
  state.counters["x_pass"] = seconds / PassSeconds();
}

BENCHMARK(BM_PlainPass)->Iterations(1);
BENCHMARK(BM_CubeCRC)
    ->Arg(static_cast<int>(detail::TCrcKernel::Table))
    ->Arg(static_cast<int>(detail::TCrcKernel::CarrylessMultiply))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
