// The whole import of a generated JCAMP-DX image file into a host data set, without the window: the load
// (LoadImageFile), the cube taking over the spectra, the meta data, and SaveDataSet (cube, mask, header with the
// cube's checksum).
//
// The floor, measured in the same run and paired with every import: read the file's bytes, parse its ordinates
// (sign-joined integers) with std::from_chars into a fresh buffer in cube order (times YFACTOR, eight spectra at
// a time: benchsupport::ParseImageFloor), and write that buffer once with write(2) to a new file. The buffer comes
// from the matrices' own cell allocation, so that it gets huge pages exactly when the import's cube does. Both
// write new files into the same folder, so both meet fresh page cache.
// Reported: the median over the pairs of the import's time divided by its floor's (x_floor), the import's peak
// resident memory above its level at the start, as a multiple of the cube's bytes (x_cube_memory, the largest
// of the runs), and the medians of both times in milliseconds.
//
// Sizes: 64 x 64 pixels of 1600 points and 128 x 128 pixels of 1700 points.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_folder.h"
#include "bench/support/image_floor.h"
#include "bench/support/process_memory.h"
#include "bench/support/timing.h"
#include "module/commdata.h"
#include "module/import/import_cube.h"
#include "module/import/load_image_file.h"
#include "tests/gen/jcamp_image.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::Median;
using benchsupport::ResetPeakRss;
using benchsupport::Seconds;
using benchsupport::StatusBytes;

// A fresh folder in the temporary folder, removed with what it holds when the program ends.
const fs::path& BenchDir() {
  static const benchsupport::TBenchFolder folder("jdx_bench_import_", nullptr);
  return folder.Path();
}

// The floor: the file parsed into a fresh cube buffer (benchsupport::ParseImageFloor), the buffer written once to
// Target.
void Floor(const std::string& Source, const std::string& Target) {
  const benchsupport::TFloorCube cube = benchsupport::ParseImageFloor(Source);
  const int out = ::open(Target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto* bytes = reinterpret_cast<const char*>(cube.Cells.get());
  for (std::size_t done = 0; out >= 0 && done < cube.Bytes();) {
    const ssize_t w = ::write(out, bytes + done, cube.Bytes() - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  if (out >= 0) ::close(out);
  benchmark::DoNotOptimize(cube.Cells[cube.Spectra * cube.Points / 2]);
}

void Import(const std::string& Source, const std::string& Target, Integer Width, Integer Height) {
  TSpectraList spectra(nullptr);
  TImageFileInfo info;
  LoadImageFile(Source, spectra, info);
  TMat4D cube(nullptr);
  TSpectraInCube inCube(spectra, Width, Height, cube);
  TMetaData meta(nullptr);
  TImportSource from;
  from.FirstX = info.FirstX;
  from.DeltaX = info.DeltaX;
  from.DataFname = Source;
  from.DialogFileName = Source;
  SetInfraredImageMetaData(meta, cube, from);
  TIntMatrix mask(nullptr);
  mask.Resize(Width, Height);
  mask.Fill(0);
  ResetBoolMask(Width, Height);
  SaveDataSet(Target, cube, mask, meta, nullptr);
  inCube.Keep();
}

void BM_Import(benchmark::State& state) {
  TJcampImageSpec spec;
  spec.Width = static_cast<Integer>(state.range(0));
  spec.Height = spec.Width;
  spec.Points = static_cast<Integer>(state.range(1));
  const std::string source = (BenchDir() / "image.dx").string();
  const std::string target = (BenchDir() / "dataset").string();
  const std::string floorTarget = (BenchDir() / "floor.bin").string();
  WriteJcampImageFile(source, spec);
  const double cubeBytes = static_cast<double>(spec.Width) * spec.Height * spec.Points * sizeof(double);

  std::vector<double> importSeconds;
  std::vector<double> floorSeconds;
  std::vector<double> ratios;
  double peak = 0;
  for (auto _ : state) {
    for (const char* ext : {".cube", ".imsk", ".qrnl"}) fs::remove(target + ext);
    fs::remove(floorTarget);
    auto start = std::chrono::steady_clock::now();
    Floor(source, floorTarget);
    floorSeconds.push_back(Seconds(start));

    ResetPeakRss();
    const double before = StatusBytes("VmRSS:");
    start = std::chrono::steady_clock::now();
    Import(source, target, spec.Width, spec.Height);
    importSeconds.push_back(Seconds(start));
    peak = std::max(peak, StatusBytes("VmHWM:") - before);
    ratios.push_back(importSeconds.back() / floorSeconds.back());
  }
  state.counters["x_floor"] = Median(ratios);
  state.counters["x_cube_memory"] = peak / cubeBytes;
  state.counters["import_ms"] = Median(importSeconds) * 1000.0;
  state.counters["floor_ms"] = Median(floorSeconds) * 1000.0;
  state.counters["cube_MB"] = cubeBytes / 1048576.0;
  for (const char* ext : {".cube", ".imsk", ".qrnl"}) fs::remove(target + ext);
  fs::remove(floorTarget);
  fs::remove(source);
}

BENCHMARK(BM_Import)->Args({64, 1600})->Args({128, 1700})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);  // ends the program on --help and on flags it does not know
  BenchDir();  // made before the first run
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
