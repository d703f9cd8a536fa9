// CRCofData of a data cube of 128 x 128 pixels of 1700 layers (212.5 MiB) with each checksum kernel, next to
// the reference measured in the same iterations on the same cube: one plain pass over its bytes (a sum of its
// 64-bit words by a tight loop). Each reports bytes per second of the cube and its time as a multiple of the
// pass (x_pass).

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

// The floor: the cube's bytes read once by a tight loop, a sum of its 64-bit words over a pointer and a count
// taken before the loop, with four independent sums so that the adds do not wait on each other.
std::uint64_t PlainPass(const TMat4D& M) {
  const double* cells = M.Data();
  const auto n = static_cast<std::size_t>(M.CellCount());
  std::uint64_t sum[4] = {0, 0, 0, 0};
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4)
    for (std::size_t j = 0; j < 4; ++j) {
      std::uint64_t w;
      std::memcpy(&w, cells + i + j, 8);
      sum[j] += w;
    }
  for (; i < n; ++i) {
    std::uint64_t w;
    std::memcpy(&w, cells + i, 8);
    sum[0] += w;
  }
  return sum[0] + sum[1] + sum[2] + sum[3];
}

double Seconds(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// Each iteration times one checksum and one plain pass over the same cube, taking turns at going first; the
// checksum's time is reported with its multiple of the pass from the sums of all iterations (x_pass).
void BM_CubeCRC(benchmark::State& state) {
  const auto kernel = static_cast<detail::TCrcKernel>(state.range(0));
  if (!detail::CrcKernelAvailable(kernel)) {
    state.SkipWithError("kernel not available on this processor");
    return;
  }
  const TMat4D& cube = Cube();
  const detail::TCrcKernel chosen = detail::ActiveCrcKernel();
  detail::SetCrcKernel(kernel);
  double crc = 0, pass = 0;
  bool passFirst = false;
  for (auto _ : state) {
    auto timePass = [&] {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(PlainPass(cube));
      pass += Seconds(start);
    };
    if (passFirst) timePass();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(cube.CRCofData());
    const double s = Seconds(start);
    if (!passFirst) timePass();
    passFirst = !passFirst;
    crc += s;
    state.SetIterationTime(s);
  }
  detail::SetCrcKernel(chosen);
  const auto n = static_cast<double>(state.iterations());
  state.counters["GBps"] = Bytes() / (crc / n) / 1e9;
  state.counters["pass_GBps"] = Bytes() / (pass / n) / 1e9;
  state.counters["x_pass"] = crc / pass;
}

BENCHMARK(BM_CubeCRC)
    ->Arg(static_cast<int>(detail::TCrcKernel::Table))
    ->Arg(static_cast<int>(detail::TCrcKernel::CarrylessMultiply))
    ->Arg(static_cast<int>(detail::TCrcKernel::WideCarrylessMultiply))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
