#pragma once
// How many cells (elements) a file may make a vector or matrix hold. The cells are counted as the storage holds
// them, before anything is allocated: a dense matrix keeps at least one column and one row, so a dimension of 0
// counts as 1. A file must have the bytes for the cells it makes, each taking at least one byte of text or its
// binary size (a text file's bytes as HeldBytes tells them); only up to CellsWithoutBytes cells need none, for
// the files whose cells are not all written (a block that does not start at the first cell, a matrix with a
// dimension of 0).

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "platform/io/textfile.h"
#include "platform/runtime/types.h"

namespace detail {

// 2^20 cells: 8 MiB of Doubles.
inline constexpr Int64 CellsWithoutBytes = Int64(1) << 20;

// The cells a dense store of these counts holds (each count taken as at least 1); INT64_MAX when the product
// overflows.
inline Int64 DenseStoreCells(std::initializer_list<Integer> Counts) noexcept {
  Int64 cells = 1;
  for (const Integer n : Counts)
    if (__builtin_mul_overflow(cells, static_cast<Int64>(std::max<Integer>(n, 1)), &cells)) return INT64_MAX;
  return cells;
}

// The XML files leave out the cells that are zero, so their bytes bound only the cells above this: 2^24 cells
// (128 MiB of Doubles), so that a mostly empty matrix of that size that the writer saved still loads.
inline constexpr Int64 XmlCellsWithoutBytes = Int64(1) << 24;

// Whether a file that has Bytes bytes left may make Cells cells, each needing CellBytes of them.
inline bool CellsBackedByFile(Int64 Cells, Int64 Bytes, Int64 CellBytes) noexcept {
  return Cells <= CellsWithoutBytes || Cells <= std::max<Int64>(Bytes, 0) / CellBytes;
}

// What the open file F holds for the cells it claims, in bytes: its size, or the bytes that its blocks take on the
// disk where they are fewer. A sparse file's holes take no room and read as zeros: a claim that only its size
// backs would make the reader commit memory for what the file does not hold. 0 where F's size cannot be told.
inline Int64 HeldBytes(const TextFile& F) noexcept {
  const Int64 size = F.OpenFileSize();
  const Int64 disk = F.OpenFileDiskBytes();
  if (size < 0) return 0;
  return disk >= 0 ? std::min(size, disk) : size;
}

}  // namespace detail
