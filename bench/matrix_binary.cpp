// The binary matrix file and the checksum of the data cube: SaveBinary and CRCofData of a 128 x 128 x 1700
// TMat4D, beside one write() of the same bytes to a fresh file and a plain pass that reads every value once.
// Compare SaveBinary with SingleWrite and CRCofData with PlainPass (bytes per second).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "suite/numerics/KRD_matrix.h"

namespace {

constexpr Integer kCols = 128;
constexpr Integer kRows = 128;
constexpr Integer kLayers = 1700;
constexpr int64_t kBytes = int64_t{kCols} * kRows * kLayers * 8;

TMat4D& Cube() {
  static TMat4D* cube = [] {
    auto* m = new TMat4D(nullptr);
    m->Resize(kCols, kRows, kLayers, 1);
    m->FillRandomUniform(-1, 1);
    return m;
  }();
  return *cube;
}

std::string FileName(const char* Name) { return (std::filesystem::temp_directory_path() / Name).string(); }

void BM_SaveBinary(benchmark::State& state) {
  TMat4D& m = Cube();
  const std::string name = FileName("bench_matrix_binary.cube");
  for (auto _ : state) m.SaveBinary(name, 0, 0);
  std::filesystem::remove(name);
  state.SetBytesProcessed(state.iterations() * kBytes);
}

// The header record and the data in one write() to a file created anew and renamed over the last one, as
// SaveBinary replaces its target.
void BM_SingleWrite(benchmark::State& state) {
  TMat4D& m = Cube();
  const std::string name = FileName("bench_matrix_binary.raw");
  const std::string temp = name + ".new";
  std::vector<char> bytes(4096 + static_cast<std::size_t>(kBytes) + 4096);
  std::memcpy(bytes.data() + 4096, m.Data(), static_cast<std::size_t>(kBytes));
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    std::rename(temp.c_str(), name.c_str());
  }
  std::filesystem::remove(name);
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_CRCofData(benchmark::State& state) {
  TMat4D& m = Cube();
  for (auto _ : state) benchmark::DoNotOptimize(m.CRCofData());
  state.SetBytesProcessed(state.iterations() * kBytes);
}

// Every value read once in the storage order, folded into one word.
void BM_PlainPass(benchmark::State& state) {
  TMat4D& m = Cube();
  const auto* words = reinterpret_cast<const uint64_t*>(m.Data());
  const std::size_t n = static_cast<std::size_t>(kBytes / 8);
  for (auto _ : state) {
    uint64_t acc = 0;
    for (std::size_t i = 0; i < n; ++i) acc ^= words[i] + i;
    benchmark::DoNotOptimize(acc);
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

BENCHMARK(BM_SaveBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CRCofData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
