// The search that sets up the window's layer preview after a load (the spectra's extremes with the cell of the
// maximum, TSpectraList::Extremes) on the spectra of a loaded image file of 128 x 128 spectra of 1700 points, next
// to the floor measured in the same iterations: one plain pass over the same cells that keeps their minimum and
// maximum (the simplest code that reads the same cells, at memory speed). The two take turns at going first; the search's time is reported with its multiple of the pass
// (x_plain_pass).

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

// The floor: every cell read once by a tight loop with four independent minima and maxima, so that neither the
// loop's dependences nor any bookkeeping slow it below the speed of the memory.
double PlainPass(const TSpectraList& List) {
  const double* cells = List.Data();
  const std::size_t n = static_cast<std::size_t>(List.NrOfColumns()) * static_cast<std::size_t>(List.NrOfRows());
  double lo[4] = {cells[0], cells[0], cells[0], cells[0]};
  double hi[4] = {cells[0], cells[0], cells[0], cells[0]};
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4)
    for (std::size_t j = 0; j < 4; ++j) {
      const double x = cells[i + j];
      lo[j] = x < lo[j] ? x : lo[j];
      hi[j] = x > hi[j] ? x : hi[j];
    }
  for (; i < n; ++i) {
    const double x = cells[i];
    lo[0] = x < lo[0] ? x : lo[0];
    hi[0] = x > hi[0] ? x : hi[0];
  }
  return std::max({hi[0], hi[1], hi[2], hi[3]}) - std::min({lo[0], lo[1], lo[2], lo[3]});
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
