// SaveDataSet of a host data set (cube, mask and header) over the set that the run wrote just before under the same
// names, as a user who saves again meets it: the set's lock, the finish of a commit that a killed save left and the
// removal of leftover temporary files, the cube's checksum for the header, the three temporary files written, and
// their commit as one (detail::TReplacementSet): the old files kept under second names (hard links, where the medium
// has them), the journal with, on a medium not known to keep a renamed file's time (exFAT through FUSE), a digest of
// each temporary file's bytes (the cube's and the mask's taken as they are written, the header's read back), the
// renames, then the journal and the kept files removed.
//
// The floor, measured in the same run and paired with every save: the same three files without the lock, the journal,
// kept files and digests. Each is written by the writer that the save uses (TMat4D::SaveBinary, TIntMatrix::SaveBinary,
// WriteDataSetHeader of the meta data as the save left it) into a detail::TReplacementFile of its own after
// CreateEmpty, and put in place by that file's Commit: a rename over the old file. The header's checksum of the cube
// is computed there as well (CRCofData), as the header's bytes need it: a floor without it would count the checksum,
// which takes as long as writing the cube to the local disk or longer, as a cost of the commit. The floor and the save
// take turns over the same names in the same folder, each writing over the set that the other wrote.
// Reported: the median over the pairs of the save's time divided by its floor's (x_floor), the medians of both times
// in milliseconds, and the cube's size.
//
// Sizes: 64 x 64 pixels of 1600 points and 128 x 128 pixels of 1700 points (a cube of 212.5 MiB).
//
// The folder: the one that JDX_BENCH_FOLDER names where it is set (an existing folder), else a fresh folder in the
// temporary folder; the program removes what it wrote. The save matters most on a stick, where the commit records
// the digest of every file. To measure there, on an exFAT medium through FUSE, as root:
//   truncate -s 2G img && mkfs.exfat img
//   mkdir -p /mnt/point && mount.exfat-fuse "$(losetup -f --show img)" /mnt/point
//   JDX_BENCH_FOLDER=/mnt/point build/release/bench/bench_dataset_save
//   umount /mnt/point && losetup -d <the loop device> && rm img

#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_folder.h"
#include "bench/support/timing.h"
#include "module/commdata.h"
#include "module/import/import_cube.h"
#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/runtime/random.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::Median;
using benchsupport::Seconds;

const benchsupport::TBenchFolder& Folder() {
  static const benchsupport::TBenchFolder folder("jdx_bench_save_", "JDX_BENCH_FOLDER");
  return folder;
}

// The set's base path: a name of this process's own, so that nothing of the user's in a named folder is written over.
std::string SetBase() { return (Folder().Path() / ("jdx_bench_save_" + std::to_string(::getpid()))).string(); }

void RemoveSet(const std::string& Base) {
  std::error_code ec;
  for (const char* ext : {".cube", ".imsk", ".qrnl"}) fs::remove(Base + ext, ec);
}

void Create(detail::TReplacementFile& File) {
  if (const int error = File.CreateEmpty(); error != 0) detail::RaiseInOutError(File.Target(), error);
}

// The floor: the three files written as the save writes them, each put in place by its own rename.
void Floor(const std::string& Base, TMat4D& Cube, TIntMatrix& Mask, TMetaData& MetaData) {
  detail::TReplacementFile cube(Base + ".cube");
  detail::TReplacementFile mask(Base + ".imsk");
  detail::TReplacementFile header(Base + ".qrnl");
  Create(cube);
  Cube.SaveBinary(cube, 0, 0);
  Create(mask);
  Mask.SaveBinary(mask);
  MetaData.DataCubeCRC = Cube.CRCofData();
  Create(header);
  WriteDataSetHeader(header, MetaData, Cube);
  for (detail::TReplacementFile* f : {&cube, &mask, &header})
    if (const int error = f->Commit(); error != 0) detail::RaiseInOutError(f->Target(), error);
}

void BM_Save(benchmark::State& state) {
  const auto width = static_cast<Integer>(state.range(0));
  const auto points = static_cast<Integer>(state.range(1));
  TMat4D cube(nullptr);
  cube.Resize(width, width, points, 1);
  SetRandSeed(3);
  cube.FillRandomUniform(0, 1);
  TIntMatrix mask(nullptr);
  mask.Resize(width, width);
  mask.Fill(0);
  TMetaData meta(nullptr);
  SetInfraredImageMetaData(meta, cube, TImportSource{3997.5, -2, "image.dx", "image.dx", ""});
  const std::string base = SetBase();

  std::vector<double> saveSeconds;
  std::vector<double> floorSeconds;
  std::vector<double> ratios;
  try {
    SaveDataSet(base, cube, mask, meta, nullptr);  // the set that the first floor writes over
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      Floor(base, cube, mask, meta);
      floorSeconds.push_back(Seconds(start));

      start = std::chrono::steady_clock::now();
      SaveDataSet(base, cube, mask, meta, nullptr);
      saveSeconds.push_back(Seconds(start));
      ratios.push_back(saveSeconds.back() / floorSeconds.back());
    }
  } catch (const Exception& e) {
    state.SkipWithError(e.Message().c_str());
  }
  RemoveSet(base);
  state.counters["x_floor"] = Median(ratios);
  state.counters["save_ms"] = Median(saveSeconds) * 1000.0;
  state.counters["floor_ms"] = Median(floorSeconds) * 1000.0;
  state.counters["cube_MB"] = static_cast<double>(cube.CellCount()) * sizeof(double) / 1048576.0;
}

BENCHMARK(BM_Save)->Args({64, 1600})->Args({128, 1700})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);  // ends the program on --help and on flags it does not know
  try {
    Folder();  // made, or the named one checked, before the first run
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
