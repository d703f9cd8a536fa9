#pragma once
// Allocation guards of the matrix classes: sizes are multiplied in 64 bits and checked before anything is
// allocated, and a failed allocation becomes the matrices' own error.

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"

namespace detail {

// The number of cells of a block with the given extents (each 0 or more). Throws std::bad_alloc when the
// product overflows or its bytes exceed what one allocation can address.
std::size_t CheckedCellCount(std::initializer_list<Int64> Extents, std::size_t CellSize);

// Raises EKRDMatrixError `Component "<Name>": not enough memory on heap`.
[[noreturn]] void RaiseNoMemory(const TComponent* Matrix);

// Runs Allocate and turns an allocation failure into RaiseNoMemory. Allocate must leave the matrix as it was
// when it throws: it builds the new storage aside and commits only after success.
template <class F>
void GuardAllocation(const TComponent* Matrix, F&& Allocate) {
  try {
    Allocate();
  } catch (const std::bad_alloc&) {
    RaiseNoMemory(Matrix);
  } catch (const std::length_error&) {
    RaiseNoMemory(Matrix);
  }
}

// Storage of cell blocks. A block of at least kLargeCellBlock bytes is mapped on its own, aligned to 2 MiB, and
// the kernel is asked to back it with transparent huge pages where the system offers them: 512 times fewer page
// faults on the first touch and TLB misses on strided access. Nothing depends on getting them. Smaller blocks
// come from operator new. AllocateCells throws std::bad_alloc; FreeCells takes the Bytes given to AllocateCells.
inline constexpr std::size_t kLargeCellBlock = std::size_t{2} << 20;
void* AllocateCells(std::size_t Bytes);
void FreeCells(void* Cells, std::size_t Bytes) noexcept;
// Whether a block of AllocateCells (of Bytes) is to be backed by huge pages from its next first touch on; a block
// below kLargeCellBlock is left alone. A block that is filled by strides far apart, a little of every part at a
// time, wants none while it fills: each first touch would take a whole huge page for a few cells.
void AdviseHugePages(void* Cells, std::size_t Bytes, bool Wanted) noexcept;

namespace cells_internal {
// Set only while NewCells builds its vector: whether that vector's block was mapped freshly, so that its pages,
// never touched yet, read 0 already.
struct TFreshBlock {
  bool Building = false;
  bool Mapped = false;
};
inline thread_local TFreshBlock tFreshBlock;
}  // namespace cells_internal

// The allocator of the matrices' cell vectors, over AllocateCells; stateless, so that vectors of it exchange
// their storage freely. A cell without a value is made 0, except in a block NewCells has just had mapped: that
// is 0 already, and writing the zeros would cost a pass over the whole block.
template <class T>
struct TCellAllocator {
  using value_type = T;
  TCellAllocator() noexcept = default;
  template <class U>
  TCellAllocator(const TCellAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    T* const p = static_cast<T*>(AllocateCells(n * sizeof(T)));
    auto& fresh = cells_internal::tFreshBlock;
    if (fresh.Building) fresh.Mapped = n * sizeof(T) >= kLargeCellBlock;
    return p;
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeCells(p, n * sizeof(T)); }
  template <class U>
  void construct(U* p) noexcept {
    if constexpr (std::is_arithmetic_v<U>)
      if (cells_internal::tFreshBlock.Mapped) return;
    ::new (static_cast<void*>(p)) U();
  }
  friend bool operator==(const TCellAllocator&, const TCellAllocator&) noexcept { return true; }
};

template <class T>
using TCellVector = std::vector<T, TCellAllocator<T>>;

// A new vector of Count cells, all 0 (arithmetic T). Throws std::bad_alloc or std::length_error.
template <class T>
TCellVector<T> NewCells(std::size_t Count) {
  struct TBuilding {
    TBuilding() noexcept { cells_internal::tFreshBlock = {true, false}; }
    ~TBuilding() { cells_internal::tFreshBlock = {}; }
  } building;
  return TCellVector<T>(Count);
}

}  // namespace detail
