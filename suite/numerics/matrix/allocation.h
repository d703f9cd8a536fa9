#pragma once
// Allocation guards of the matrix classes: sizes are multiplied in 64 bits and checked before anything is
// allocated, and a failed allocation becomes the unit's own error.

#include <cstddef>
#include <initializer_list>
#include <new>
#include <stdexcept>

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

}  // namespace detail
