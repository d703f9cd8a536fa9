#pragma once
// TByteMatrix: a matrix of bytes addressed (column, row), both 1-based, always at least 1 x 1, with access to the
// bits 0..7 of a cell (bit i has the value 2^i) and cell-wise logical combination with a matrix of the same size.
// Reads outside the matrix give 0 (False), writes outside it are ignored. OnChange fires after every valid cell
// write, every Fill and mirror, and a Resize that changed the size; never after Assign or CombineWith.

#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/dstruct/logicop.h"

class TByteMatrix : public TComponent {
public:
  // A 1 x 1 matrix holding 0. A failed allocation raises EKRDDStructError "not enough memory on heap".
  explicit TByteMatrix(TComponent* AOwner);

  // From another TByteMatrix: its size, its cells and its OnChange handler, without an event. Other sources go to
  // the standard assignment (an assignment error).
  void Assign(TPersistent* Source) override;

  Integer NrOfColumns() const noexcept { return FNrCols; }
  Integer NrOfRows() const noexcept { return FNrRows; }
  // Resize to max(Value, 1) columns (rows), keeping the other count.
  void SetNrOfColumns(Integer Value);
  void SetNrOfRows(Integer Value);

  // False, nothing changed, when the size is the current one or a count is below 1. Otherwise the cells present in
  // both sizes keep their values, new cells are 0, OnChange fires and the result is True. A failed allocation
  // raises EKRDDStructError "not enough memory on heap" and leaves the matrix as it was.
  bool Resize(Integer NrColumns, Integer NrRows);
  void Changed();

  void Fill(Byte value);
  // Exchange column c with column NrOfColumns + 1 - c (row r with row NrOfRows + 1 - r).
  void MirrorColumns();
  void MirrorRows();

  Byte GetByte(Integer ix, Integer iy) const;
  // The NrOfRows contiguous cells of column ix (1..NrOfColumns), row 1 first.
  const Byte* ColumnData(Integer ix) const noexcept { return FByteMat[static_cast<std::size_t>(ix - 1)].data(); }
  void SetByte(Integer ix, Integer iy, Byte value);
  // Bit ixBit (0..7) of a cell; False, and no change, for any index outside.
  bool GetBit(Integer ix, Integer iy, Integer ixBit) const;
  void SetBit(Integer ix, Integer iy, Integer ixBit, bool value);
  void ToggleBit(Integer col, Integer row, Integer ixBit);

  // Every cell becomes cell op the cell at the same place of SecondByteMatrix; nothing when that is nil or of
  // another size.
  void CombineWith(const TByteMatrix* SecondByteMatrix, TLogicOp Operation);

  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  bool Inside(Integer ix, Integer iy) const noexcept {
    return ix >= 1 && ix <= FNrCols && iy >= 1 && iy <= FNrRows;
  }
  Byte& Cell(Integer ix, Integer iy) {
    return FByteMat[static_cast<std::size_t>(ix - 1)][static_cast<std::size_t>(iy - 1)];
  }

  Integer FNrCols = 1;
  Integer FNrRows = 1;
  std::vector<std::vector<Byte>> FByteMat;  // [column - 1][row - 1]
};
