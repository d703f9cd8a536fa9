// The whole load of a JCAMP-DX image file of 64 x 64 spectra of 1600 packed points (LoadImageFile into a matrix),
// next to two references measured on the same file in the same run: reading its bytes (read(2) in 64 KiB blocks)
// and reading its lines (TextFile ReadLn). Each reports bytes per second of the file; the load also reports its
// time as a multiple of the byte reading (x_read_bytes), the minor page faults of a load (minor_faults), the peak
// resident memory of the process above the level before the first load (peak_rss_MB), and the size of the spectra
// matrix (matrix_MB) for comparison.
//
// "bench_jcamp_load generate <file> [width height points [seed [ring amplitude]]]" writes an image file instead;
// "bench_jcamp_load --file=<file> [benchmark flags]" measures on that file, made by another process, so that the
// first load of the process finds the memory as fresh as the module's first load does.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "module/import/load_image_file.h"
#include "platform/io/textfile.h"
#include "tests/gen/jcamp_image.h"

namespace {

struct TBenchFile {
  std::string name;
  Int64 bytes = 0;
  bool generated = true;
  TJcampImageSpec spec;
  double readBytesSeconds = 0;
  double baselineRssMB = 0;
};

TBenchFile& File() {
  static TBenchFile file;
  return file;
}

double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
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

void BM_ReadBytes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadBytes(File().name));
  state.SetBytesProcessed(state.iterations() * File().bytes);
}

void BM_ReadLines(benchmark::State& state) {
  std::string line;
  for (auto _ : state) {
    TextFile f;
    AssignFile(f, File().name);
    Reset(f);
    std::size_t chars = 0;
    while (!Eof(f)) {
      ReadLn(f, line);
      chars += line.size();
    }
    CloseFile(f);
    benchmark::DoNotOptimize(chars);
  }
  state.SetBytesProcessed(state.iterations() * File().bytes);
}

void BM_LoadImageFile(benchmark::State& state) {
  double seconds = 0;
  long faults = 0;
  TImageFileInfo info;
  for (auto _ : state) {
    TSpectraList spectra(nullptr);
    const long faultsBefore = MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    if (!LoadImageFile(File().name, spectra, info)) state.SkipWithError("load cancelled");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    faults += MinorFaults() - faultsBefore;
    benchmark::DoNotOptimize(spectra.GetVal(1, 1));
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * File().bytes);
  state.counters["x_read_bytes"] = seconds / iterations / File().readBytesSeconds;
  state.counters["minor_faults"] = static_cast<double>(faults) / iterations;
  state.counters["peak_rss_MB"] = PeakRssMB() - File().baselineRssMB;
  state.counters["matrix_MB"] = static_cast<double>(info.NrOfSpectra) * info.NrOfPoints * 8 / 1048576.0;
  state.counters["file_MB"] = static_cast<double>(File().bytes) / 1048576.0;
}

BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadImageFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "generate") return JcampImageGeneratorMain(argc - 1, argv + 1);

  TBenchFile& file = File();
  constexpr std::string_view fileFlag = "--file=";
  if (argc > 1 && std::string_view(argv[1]).starts_with(fileFlag)) {
    file.name = argv[1] + fileFlag.size();
    file.generated = false;
    std::error_code error;
    file.bytes = static_cast<Int64>(std::filesystem::file_size(file.name, error));
    if (error) {
      std::fprintf(stderr, "bench_jcamp_load: %s: %s\n", file.name.c_str(), error.message().c_str());
      return 2;
    }
    argv[1] = argv[0];
    --argc;
    ++argv;
  } else {
    file.name =
        (std::filesystem::temp_directory_path() / ("jdx_bench_image_" + std::to_string(::getpid()) + ".dx")).string();
    file.bytes = WriteJcampImageFile(file.name, file.spec);
  }
  // The reference for the load's ratio: the best of a few byte readings, the first one warming the page cache.
  file.readBytesSeconds = 1e30;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ReadBytes(file.name);
    file.readBytesSeconds =
        std::min(file.readBytesSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  file.baselineRssMB = PeakRssMB();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (file.generated) std::filesystem::remove(file.name);
  return 0;
}
