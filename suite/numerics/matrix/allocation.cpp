#include "suite/numerics/matrix/allocation.h"

#include <cstdint>
#include <limits>

#include <sys/mman.h>

#include "suite/foundation/KRD_krdbase.h"

namespace detail {

std::size_t CheckedCellCount(std::initializer_list<Int64> Extents, std::size_t CellSize) {
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) / CellSize;
  std::uint64_t cells = 1;
  for (Int64 e : Extents) {
    if (e < 0) throw std::bad_alloc();
    const auto u = static_cast<std::uint64_t>(e);
    if (u != 0 && cells > limit / u) throw std::bad_alloc();
    cells *= u;
  }
  return static_cast<std::size_t>(cells);
}

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t WholeHugePages(std::size_t Bytes) noexcept { return (Bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* AllocateCells(std::size_t Bytes) {
  if (Bytes < kLargeCellBlock) return ::operator new(Bytes);
  if (Bytes > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
  // One huge page more than needed, so that an aligned run of whole huge pages lies within; the rest is unmapped.
  const std::size_t length = WholeHugePages(Bytes);
  void* const mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* const first = static_cast<char*>(mapped);
  auto* const aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(first) + kHugePage - 1) &
                                                ~static_cast<std::uintptr_t>(kHugePage - 1));
  if (aligned != first) ::munmap(first, static_cast<std::size_t>(aligned - first));
  const std::size_t tail = kHugePage - static_cast<std::size_t>(aligned - first);
  if (tail != 0) ::munmap(aligned + length, tail);
  ::madvise(aligned, length, MADV_HUGEPAGE);
  return aligned;
}

void AdviseHugePages(void* Cells, std::size_t Bytes, bool Wanted) noexcept {
  if (Cells == nullptr || Bytes < kLargeCellBlock) return;
  ::madvise(Cells, WholeHugePages(Bytes), Wanted ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
}

void FreeCells(void* Cells, std::size_t Bytes) noexcept {
  if (Cells == nullptr) return;
  if (Bytes < kLargeCellBlock) {
    ::operator delete(Cells);
    return;
  }
  ::munmap(Cells, WholeHugePages(Bytes));
}

void RaiseNoMemory(const TComponent* Matrix) {
  RaiseComponentError<EKRDMatrixError>(Matrix, "not enough memory on heap");
}

}  // namespace detail
