// The search that sets up the window's layer preview after a load (the spectra's extremes with the cell of the
// maximum, TSpectraList::Extremes) on the spectra of a loaded image file of 128 x 128 spectra of 1700 points, next
// to the floor measured in the same iterations: one plain pass over the same cells that keeps their minimum and
// maximum (the simplest code that reads the same cells, at memory speed), written apart from the module's search.
// The two take turns at going first; the search's time is reported with its multiple of the pass (x_plain_pass).

#include <emmintrin.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "module/import/load_image_file.h"
#include "tests/gen/jcamp_image.h"

namespace {

TSpectraList& Spectra() {
  static TSpectraList* spectra = [] {
    const std::string name = (std::filesystem::temp_directory_path() /
                              ("jdx_bench_preview_" + std::to_string(::getpid()) + ".dx"))
                                 .string();
    TJcampImageSpec spec;
    spec.Width = 128;
    spec.Height = 128;
    spec.Points = 1700;
    spec.RingAmplitude = 5e8;
    WriteJcampImageFile(name, spec);
    auto* list = new TSpectraList(nullptr);
    TImageFileInfo info;
    LoadImageFile(name, *list, info);
    std::filesystem::remove(name);
    return list;
  }();
  return *spectra;
}

// The floor: every cell read once by a tight loop that keeps the smallest and the largest value, written on its
// own from the processor's packed minimum and maximum (two values per instruction, four independent pairs of
// accumulators, each a variable of its own so that it stays in a register), so that neither the loop's
// dependences nor any bookkeeping keep it from the speed of the memory.
double PlainPass(const TSpectraList& List) {
  const double* cells = List.Data();
  const std::size_t n = static_cast<std::size_t>(List.NrOfColumns()) * static_cast<std::size_t>(List.NrOfRows());
  __m128d lo0 = _mm_set1_pd(cells[0]), lo1 = lo0, lo2 = lo0, lo3 = lo0;
  __m128d hi0 = lo0, hi1 = lo0, hi2 = lo0, hi3 = lo0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128d x0 = _mm_loadu_pd(cells + i), x1 = _mm_loadu_pd(cells + i + 2);
    const __m128d x2 = _mm_loadu_pd(cells + i + 4), x3 = _mm_loadu_pd(cells + i + 6);
    lo0 = _mm_min_pd(lo0, x0);
    hi0 = _mm_max_pd(hi0, x0);
    lo1 = _mm_min_pd(lo1, x1);
    hi1 = _mm_max_pd(hi1, x1);
    lo2 = _mm_min_pd(lo2, x2);
    hi2 = _mm_max_pd(hi2, x2);
    lo3 = _mm_min_pd(lo3, x3);
    hi3 = _mm_max_pd(hi3, x3);
  }
  for (; i < n; ++i) {
    const __m128d x = _mm_set1_pd(cells[i]);
    lo0 = _mm_min_pd(lo0, x);
    hi0 = _mm_max_pd(hi0, x);
  }
  const __m128d lo = _mm_min_pd(_mm_min_pd(lo0, lo1), _mm_min_pd(lo2, lo3));
  const __m128d hi = _mm_max_pd(_mm_max_pd(hi0, hi1), _mm_max_pd(hi2, hi3));
  return _mm_cvtsd_f64(_mm_max_sd(hi, _mm_unpackhi_pd(hi, hi))) -
         _mm_cvtsd_f64(_mm_min_sd(lo, _mm_unpackhi_pd(lo, lo)));
}

double Seconds(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

void BM_PreviewSetUp(benchmark::State& state) {
  const TSpectraList& list = Spectra();
  double search = 0, pass = 0;
  bool passFirst = false;
  for (auto _ : state) {
    auto timePass = [&] {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(PlainPass(list));
      pass += Seconds(start);
    };
    if (passFirst) timePass();
    const auto start = std::chrono::steady_clock::now();
    const TSpectraList::TExtremes e = list.Extremes();
    const double s = Seconds(start);
    benchmark::DoNotOptimize(e.MaxPoint);
    if (!passFirst) timePass();
    passFirst = !passFirst;
    search += s;
    state.SetIterationTime(s);
  }
  state.counters["plain_pass_ms"] = pass / static_cast<double>(state.iterations()) * 1e3;
  state.counters["x_plain_pass"] = search / pass;
}

BENCHMARK(BM_PreviewSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
