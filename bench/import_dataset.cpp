// The whole import of a generated JCAMP-DX image file into a host data set, without the window: the load
// (LoadImageFile), the cube fill, the meta data, and SaveDataSet (cube, mask, header with the cube's checksum).
// The reference, measured in the same run on the same disk, is one write(2) of the cube's bytes to a new file.
// Reported: the import's time as a multiple of that write (x_write), and the peak resident memory of the process
// above its level before the first import, as a multiple of the cube's size (x_cube_memory).
//
// Sizes: 64 x 64 pixels of 1600 points and 128 x 128 pixels of 1700 points (the larger last, so that each one's
// peak is its own).

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/gen/jcamp_image.h"
#include "module/commdata.h"
#include "module/import/import_cube.h"
#include "module/import/load_image_file.h"

namespace {

namespace fs = std::filesystem;

double PeakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

double Seconds(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

fs::path BenchDir() {
  static const fs::path dir = fs::temp_directory_path() / ("jdx_bench_import_" + std::to_string(::getpid()));
  return dir;
}

// One write of Bytes zero bytes (from memory already touched) to a new file, the best of three.
double WriteSeconds(std::size_t Bytes) {
  std::vector<char> buf(Bytes, 1);
  double best = 1e30;
  const std::string name = (BenchDir() / "reference.bin").string();
  for (int i = 0; i < 3; ++i) {
    fs::remove(name);
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::size_t done = 0;
    while (fd >= 0 && done < Bytes) {
      const ssize_t n = ::write(fd, buf.data() + done, Bytes - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (fd >= 0) ::close(fd);
    best = std::min(best, Seconds(start));
  }
  fs::remove(name);
  return best;
}

double BaselineRss() {
  static const double rss = PeakRssBytes();
  return rss;
}

void BM_Import(benchmark::State& state) {
  TJcampImageSpec spec;
  spec.Width = static_cast<Integer>(state.range(0));
  spec.Height = spec.Width;
  spec.Points = static_cast<Integer>(state.range(1));
  const std::string source = (BenchDir() / "image.dx").string();
  const std::string target = (BenchDir() / "dataset").string();
  WriteJcampImageFile(source, spec);
  const std::size_t cubeBytes = static_cast<std::size_t>(spec.Width) * spec.Height * spec.Points * sizeof(double);
  const double reference = WriteSeconds(cubeBytes);
  const double baseline = BaselineRss();

  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      TMatrix spectra(nullptr);
      TImageFileInfo info;
      LoadImageFile(source, spectra, info);
      TMat4D cube(nullptr);
      FillCubeFromSpectra(spectra, spec.Width, spec.Height, info.NrOfPoints, cube, nullptr);
      TMetaData meta(nullptr);
      TImportSource from;
      from.FirstX = info.FirstX;
      from.DeltaX = info.DeltaX;
      from.DataFname = source;
      from.DialogFileName = source;
      SetInfraredImageMetaData(meta, cube, from);
      TIntMatrix mask(nullptr);
      mask.Resize(spec.Width, spec.Height);
      mask.Fill(0);
      ResetBoolMask(spec.Width, spec.Height);
      SaveDataSet(target, cube, mask, meta, nullptr);
    }
    seconds += Seconds(start);
  }
  state.counters["x_write"] = seconds / static_cast<double>(state.iterations()) / reference;
  state.counters["x_cube_memory"] = (PeakRssBytes() - baseline) / static_cast<double>(cubeBytes);
  state.counters["cube_MB"] = static_cast<double>(cubeBytes) / 1048576.0;
  state.counters["write_ms"] = reference * 1000.0;
  for (const char* ext : {".cube", ".imsk", ".qrnl"}) fs::remove(target + ext);
  fs::remove(source);
}

BENCHMARK(BM_Import)->Args({64, 1600})->Args({128, 1700})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  fs::create_directories(BenchDir());
  BaselineRss();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(BenchDir());
  return 0;
}
