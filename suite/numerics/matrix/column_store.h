#pragma once
// Column-major cell storage of the two-dimensional matrices (TMatrix, the dense TIntMatrix), in TCellVector so
// that large matrices (the mask of a large image) get huge pages where the system offers them.
//
// The store has an extent of Cols x Rows cells, which the matrix keeps apart from its published counts, and a
// capacity that may be larger: growing by one column or one row at a time reallocates only now and then
// (capacity grows by half), so a matrix filled spectrum by spectrum makes no full copy per step. A cell that
// enters the extent always reads 0, also when the capacity held an older value there. Indices here are
// 0-based and unchecked; the matrices check theirs.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/runtime/types.h"
#include "suite/numerics/matrix/allocation.h"

namespace detail {

template <class T>
class TColumnStore {
public:
  Integer Cols() const noexcept { return FCols; }
  Integer Rows() const noexcept { return FRows; }
  bool Empty() const noexcept { return FCols == 0 || FRows == 0; }

  T& Cell(Integer c, Integer r) noexcept { return FBuf[Offset(c, r)]; }
  const T& Cell(Integer c, Integer r) const noexcept { return FBuf[Offset(c, r)]; }
  // The Rows() contiguous cells of column c.
  T* Column(Integer c) noexcept { return FBuf.data() + Offset(c, 0); }
  const T* Column(Integer c) const noexcept { return FBuf.data() + Offset(c, 0); }

  // Changes the extent to Cols x Rows. Cells inside both the old and the new extent keep their values, new
  // cells are 0. On std::bad_alloc the store is unchanged.
  void Reshape(Integer Cols, Integer Rows) {
    if (Cols == FCols && Rows == FRows) return;
    Int64 capCols = FCapCols;
    Int64 capRows = static_cast<Int64>(FStride);
    bool rebuild = false;
    if (Rows > capRows) {
      capRows = std::max<Int64>(Rows, capRows + capRows / 2);
      rebuild = true;
    }
    if (Cols > capCols) capCols = std::max<Int64>(Cols, capCols + capCols / 2);
    // Give back the slack when the extent falls well below the buffer.
    const Int64 inUse = static_cast<Int64>(Cols) * Rows;
    if (FBuf.size() > kKeepCells && static_cast<std::size_t>(inUse) < FBuf.size() / 4) {
      capCols = Cols;
      capRows = Rows;
      rebuild = true;
    }
    if (rebuild) {
      // The copy keeps room for growth of half the columns in use, not the old column room: a store of many
      // columns made one column of many rows must not allocate its old column count of them.
      Rebuild(std::min<Int64>(capCols, Cols + Int64{Cols} / 2), capRows, Cols, Rows);
      return;
    }
    if (capCols != FCapCols) {
      FBuf.resize(CheckedCellCount({capCols, capRows}, sizeof(T)));
      FCapCols = static_cast<Integer>(capCols);
    }
    ZeroNewCells(Cols, Rows);
    FCols = Cols;
    FRows = Rows;
  }

  // Exactly Cols x Rows cells without slack, copied from the leading block of Source (which holds at least
  // that block; Source may be this store).
  void CopyExact(const TColumnStore& Source, Integer Cols, Integer Rows) {
    TCellVector<T> buf = NewCells<T>(CheckedCellCount({Cols, Rows}, sizeof(T)));
    for (Integer c = 0; c < Cols && Rows > 0; ++c)
      std::copy_n(Source.Column(c), Rows, buf.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(Rows));
    Commit(std::move(buf), Cols, Rows, Cols, Rows);
  }

  // Exactly Cols x Rows cells without slack, all 0.
  void AllocateExact(Integer Cols, Integer Rows) {
    TCellVector<T> buf = NewCells<T>(CheckedCellCount({Cols, Rows}, sizeof(T)));
    Commit(std::move(buf), Cols, Rows, Cols, Rows);
  }

  // No storage at all.
  void Release() noexcept { Commit(TCellVector<T>(), 0, 0, 0, 0); }

private:
  static constexpr std::size_t kKeepCells = 4096;

  std::size_t Offset(Integer c, Integer r) const noexcept {
    return static_cast<std::size_t>(c) * FStride + static_cast<std::size_t>(r);
  }

  void Rebuild(Int64 capCols, Int64 capRows, Integer Cols, Integer Rows) {
    TCellVector<T> buf = NewCells<T>(CheckedCellCount({capCols, capRows}, sizeof(T)));
    const Integer keepCols = std::min(FCols, Cols);
    const Integer keepRows = std::min(FRows, Rows);
    for (Integer c = 0; c < keepCols && keepRows > 0; ++c)
      std::copy_n(Column(c), keepRows, buf.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(capRows));
    Commit(std::move(buf), static_cast<Integer>(capCols), static_cast<Integer>(capRows), Cols, Rows);
  }

  void ZeroNewCells(Integer Cols, Integer Rows) {
    const Integer oldCols = std::min(FCols, Cols);
    if (Rows > FRows)
      for (Integer c = 0; c < oldCols; ++c) std::fill(Column(c) + FRows, Column(c) + Rows, T());
    for (Integer c = FCols; c < Cols; ++c) std::fill(Column(c), Column(c) + Rows, T());
  }

  void Commit(TCellVector<T>&& buf, Integer capCols, Integer capRows, Integer Cols, Integer Rows) noexcept {
    FBuf = std::move(buf);
    FCapCols = capCols;
    FStride = static_cast<std::size_t>(capRows);
    FCols = Cols;
    FRows = Rows;
  }

  TCellVector<T> FBuf;
  std::size_t FStride = 0;
  Integer FCapCols = 0;
  Integer FCols = 0;
  Integer FRows = 0;
};

}  // namespace detail
