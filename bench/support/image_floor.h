#pragma once
// The floor of the image benchmarks: the simplest code that does the reads and the parsing of an image load. The
// file (as tests/gen writes it: a LINK block with BLOCKS, then one block per spectrum with NPOINTS, YFACTOR and an
// (X++(Y..Y)) table of sign-joined integers) is read in blocks of 1 MiB, and every ordinate k (0-based) of
// spectrum s is parsed with std::from_chars, times YFACTOR, for cell k x n + s of a fresh block of the matrices'
// own cell allocation, so that the block gets huge pages exactly when a loaded list does. The spectra are parsed
// eight at a time into rows of their own and then written a cache line of each point's run at a time: written
// one by one, spectra a power of two apart would meet the cache-set conflicts that the load avoids, and the floor
// would be no floor.

#include <cstddef>
#include <memory>
#include <string>

namespace benchsupport {

struct TFloorCellsFree {
  std::size_t Bytes = 0;
  void operator()(double* Cells) const noexcept;
};

// The parsed cells in cube order: Spectra x Points of them.
struct TFloorCube {
  std::unique_ptr<double[], TFloorCellsFree> Cells;
  std::size_t Spectra = 0;
  std::size_t Points = 0;
  std::size_t Bytes() const noexcept { return Spectra * Points * sizeof(double); }
};

TFloorCube ParseImageFloor(const std::string& Source);

}  // namespace benchsupport
