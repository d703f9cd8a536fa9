// The whole load of a JCAMP-DX image file (LoadImageFile into a spectra list), at the sizes that the load's ways of
// writing the cells meet: the sample (samples/sample_image.dx, made again by its generator's arguments), small
// images whose spectra are a power of two apart and others that are not, and large ones of many megabytes.
//
// Each load's time is the CPU time of the loading thread alone (the benchmark's time). Paired with every load, in
// the same iteration and just before it, the floor (benchsupport::ParseImageFloor): the file read and its
// ordinates parsed into a fresh block in cube order. Reported: x_floor, the median over the pairs of the load's
// CPU time divided by its floor's, which holds on a loaded machine where the times alone do not; load_ms and
// floor_ms, the medians of the two times; x_read_bytes, the load's time as a multiple of the best of five readings
// of the file's bytes (read(2) in 64 KiB blocks); the minor page faults of a load (minor_faults); the most
// resident memory that a load added, as a multiple of the list's bytes (x_list_memory); and the sizes of the list
// and the file in MiB.
// BM_ReadBytes and BM_ReadLines (TextFile ReadLn) give the two readings alone.
//
// "bench_jcamp_load generate <file> [width height points [seed [ring amplitude]]]" writes an image file instead;
// "bench_jcamp_load --file=<file> [benchmark flags]" measures on that file alone (the case "file"), made by another
// process, so that the first load of the process finds the memory as fresh as the module's first load does.
//
// The heap keeps what it has: with the C library's own thresholds, which move with the blocks it was last given
// back, the list of a small image (below 2 MiB, from the heap) came from the system afresh in some runs and not in
// others, hundreds of page faults a load that told nothing of the load itself.

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/image_floor.h"
#include "bench/support/process_memory.h"
#include "module/import/load_image_file.h"
#include "platform/io/textfile.h"
#include "tests/gen/jcamp_image.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::MinorFaults;
using benchsupport::ResetPeakRss;
using benchsupport::StatusBytes;

// A file to load: generated from Spec into the benchmark's folder when first asked for, or given by --file.
struct TBenchFile {
  std::string Case;
  TJcampImageSpec Spec;
  std::string Name;  // empty until generated
  Int64 Bytes = 0;
  double ReadBytesSeconds = 0;
};

fs::path BenchDir() {
  static const fs::path dir = fs::temp_directory_path() / ("jdx_bench_load_" + std::to_string(::getpid()));
  return dir;
}

// The case named Width x Height x Points of the generator's defaults, or one of another name, seed and ring.
TBenchFile Shape(Integer Width, Integer Height, Integer Points, const char* Case = nullptr, std::uint32_t Seed = 1,
                 double Ring = 0) {
  TBenchFile file;
  file.Case = Case != nullptr ? Case
                              : std::to_string(Width) + "x" + std::to_string(Height) + "x" + std::to_string(Points);
  file.Spec.Width = Width;
  file.Spec.Height = Height;
  file.Spec.Points = Points;
  file.Spec.Seed = Seed;
  file.Spec.RingAmplitude = Ring;
  return file;
}

std::vector<TBenchFile>& Files() {
  static std::vector<TBenchFile> files = {
      Shape(16, 12, 400, "sample", 7, 300000000), Shape(16, 12, 400),   Shape(40, 25, 250),
      Shape(32, 32, 250),                         Shape(16, 16, 1000),  Shape(64, 64, 1700),
      Shape(128, 128, 1700),
  };
  return files;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  const std::size_t n = V.size();
  return n == 0 ? 0 : n % 2 ? V[n / 2] : (V[n / 2 - 1] + V[n / 2]) / 2;
}

Int64 ReadBytes(const std::string& Name) {
  std::vector<char> buf(65536);
  const int fd = ::open(Name.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  Int64 total = 0;
  for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) total += n;
  ::close(fd);
  return total;
}

// The file of a case, generated when first asked for, with its reference reading: the best of a few byte
// readings, the first one warming the page cache.
const TBenchFile& Ready(TBenchFile& File) {
  if (File.Name.empty()) {
    File.Name = (BenchDir() / (File.Case + ".dx")).string();
    File.Bytes = WriteJcampImageFile(File.Name, File.Spec);
  }
  if (File.ReadBytesSeconds == 0) {
    File.ReadBytesSeconds = 1e30;
    for (int i = 0; i < 5; ++i) {
      const auto start = std::chrono::steady_clock::now();
      ReadBytes(File.Name);
      File.ReadBytesSeconds = std::min(File.ReadBytesSeconds,
                                       std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  return File;
}

void BM_ReadBytes(benchmark::State& state, TBenchFile* File) {
  const TBenchFile& file = Ready(*File);
  for (auto _ : state) benchmark::DoNotOptimize(ReadBytes(file.Name));
  state.SetBytesProcessed(state.iterations() * file.Bytes);
}

void BM_ReadLines(benchmark::State& state, TBenchFile* File) {
  const TBenchFile& file = Ready(*File);
  std::string line;
  for (auto _ : state) {
    TextFile f;
    AssignFile(f, file.Name);
    Reset(f);
    std::size_t chars = 0;
    while (!Eof(f)) {
      ReadLn(f, line);
      chars += line.size();
    }
    CloseFile(f);
    benchmark::DoNotOptimize(chars);
  }
  state.SetBytesProcessed(state.iterations() * file.Bytes);
}

void BM_LoadImageFile(benchmark::State& state, TBenchFile* File) {
  const TBenchFile& file = Ready(*File);
  std::vector<double> loadSeconds;
  std::vector<double> floorSeconds;
  std::vector<double> ratios;
  long faults = 0;
  double memory = 0;
  double listBytes = 0;
  TImageFileInfo info;
  for (auto _ : state) {
    double start = CpuSeconds();
    {
      const benchsupport::TFloorCube floor = benchsupport::ParseImageFloor(file.Name);
      floorSeconds.push_back(CpuSeconds() - start);
      benchmark::DoNotOptimize(floor.Cells[0]);
    }
    TSpectraList spectra(nullptr);
    ResetPeakRss();
    const double before = StatusBytes("VmRSS:");
    const long faultsBefore = MinorFaults();
    start = CpuSeconds();
    if (!LoadImageFile(file.Name, spectra, info)) state.SkipWithError("load cancelled");
    loadSeconds.push_back(CpuSeconds() - start);
    faults += MinorFaults() - faultsBefore;
    state.SetIterationTime(loadSeconds.back());
    ratios.push_back(loadSeconds.back() / floorSeconds.back());
    listBytes = static_cast<double>(info.NrOfSpectra) * info.NrOfPoints * 8;
    memory = std::max(memory, (StatusBytes("VmHWM:") - before) / listBytes);
    benchmark::DoNotOptimize(spectra.GetVal(1, 1));
  }
  state.SetBytesProcessed(state.iterations() * file.Bytes);
  state.counters["x_floor"] = Median(ratios);
  state.counters["load_ms"] = Median(loadSeconds) * 1000.0;
  state.counters["floor_ms"] = Median(floorSeconds) * 1000.0;
  state.counters["x_read_bytes"] = Median(loadSeconds) / file.ReadBytesSeconds;
  state.counters["minor_faults"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
  state.counters["x_list_memory"] = memory;
  state.counters["list_MB"] = listBytes / 1048576.0;
  state.counters["file_MB"] = static_cast<double>(file.Bytes) / 1048576.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "generate") return JcampImageGeneratorMain(argc - 1, argv + 1);

  constexpr std::string_view fileFlag = "--file=";
  if (argc > 1 && std::string_view(argv[1]).starts_with(fileFlag)) {
    TBenchFile file;
    file.Case = "file";
    file.Name = argv[1] + fileFlag.size();
    std::error_code error;
    file.Bytes = static_cast<Int64>(fs::file_size(file.Name, error));
    if (error) {
      std::fprintf(stderr, "bench_jcamp_load: %s: %s\n", file.Name.c_str(), error.message().c_str());
      return 2;
    }
    Files() = {file};
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  for (TBenchFile& file : Files()) {
    benchmark::RegisterBenchmark(("BM_ReadBytes/" + file.Case).c_str(), BM_ReadBytes, &file)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_ReadLines/" + file.Case).c_str(), BM_ReadLines, &file)
        ->Unit(benchmark::kMillisecond);
  }
  for (TBenchFile& file : Files())
    benchmark::RegisterBenchmark(("BM_LoadImageFile/" + file.Case).c_str(), BM_LoadImageFile, &file)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  benchmark::Initialize(&argc, argv);  // ends the program on --help and on flags it does not know
  fs::create_directories(BenchDir());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(BenchDir());
  return 0;
}
