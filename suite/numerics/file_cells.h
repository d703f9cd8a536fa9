#pragma once
// How many cells (elements) a file may make a vector or matrix hold. The cells are counted as the storage holds
// them, before anything is allocated: a dense matrix keeps at least one column and one row, so a dimension of 0
// counts as 1. A file must have the bytes for the cells it makes, each taking at least one byte of text or its
// binary size; only up to CellsWithoutBytes cells need none, for the files whose cells are not all written (a
// block that does not start at the first cell, a matrix with a dimension of 0).
//
// A claim is checked twice. Before anything is read, against the file's size (HeldBytes): a claim beyond it is
// refused at once. The size alone proves nothing, though: the holes of a sparse file take no room and read as
// zeros, so a file of a few blocks may tell a size of gigabytes. The readers therefore take memory only as the
// values arrive (a store that grows with them), and make a store beyond the values read only once the bytes they
// have taken from the file account for it, or the text read ahead of them does (TextCellsBackedByFile). A sparse
// or hostile file costs what is really read from it; the blocks of a file are never asked, so that a file on a
// file system that compresses it (its blocks far fewer than its bytes) reads as anywhere else.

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

// Whether the text file F, open for input, has the bytes for Cells cells of text (a byte each): taken already, or
// read ahead of what was taken (TextFile::TextBytesAhead), so that a reader may take memory for a claim before it
// reads the values, a sparse file's holes counting as no text. The file reads on as if nothing was asked.
inline bool TextCellsBackedByFile(const TextFile& F, Int64 Cells) {
  const Int64 taken = F.BytesTaken();
  return CellsBackedByFile(Cells, taken, 1) || CellsBackedByFile(Cells, taken + F.TextBytesAhead(Cells - taken), 1);
}

// The bytes that the open file F holds as it is read, its size; 0 where the size cannot be told. Its blocks on the
// disk are no measure: a compressed file takes fewer, and a sparse file's holes none.
inline Int64 HeldBytes(const TextFile& F) noexcept { return std::max<Int64>(F.OpenFileSize(), 0); }

}  // namespace detail
