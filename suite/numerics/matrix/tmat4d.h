#pragma once
// TMat4D: a four-dimensional matrix of Doubles addressed (column x, row y, layer z, time slot t), all 1-based;
// the host's data cube (one pixel per column and row, one spectral channel per layer).
//
// All four counts are at least 1 and the storage holds exactly their product. Cells lie in one contiguous
// block in the order of the cube file: column fastest, then row, layer and time slot (Data, Index). A read
// outside the counts gives 0, a write outside them is ignored, and SetVal fires no event, so a caller may
// write millions of cells without callbacks; whole-matrix operations fire OnChange once at their end.
// Whole-matrix loops run column outermost, then row, layer, and time slot innermost; that order fixes the
// draws of the random fills and the tie rule of Find.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"

// Fired by the binary reader for every value it reads.
using TOnReadMat4DElementEvent =
    std::function<void(TObject* Sender, Integer ix, Integer iy, Integer il, Integer it, double Value)>;

class TMat4D : public TComponent {
public:
  // A 1 x 1 x 1 x 1 matrix holding 0, no events. Raises EKRDMatrixError when out of memory.
  explicit TMat4D(TComponent* AOwner);

  // From a TMat4D: the four counts, DataID, every cell and the three events; fires nothing. Any other
  // source fails as TPersistent::Assign does.
  void Assign(TPersistent* Source) override;

  Integer NrOfColumns() const noexcept { return FNumX; }
  Integer NrOfRows() const noexcept { return FNumY; }
  Integer NrOfLayers() const noexcept { return FNumZ; }
  Integer NrOfTimeSlots() const noexcept { return FNumT; }
  // Resize with that one count replaced by Value (1 when Value < 1).
  void SetNrOfColumns(Integer Value);
  void SetNrOfRows(Integer Value);
  void SetNrOfLayers(Integer Value);
  void SetNrOfTimeSlots(Integer Value);

  const std::string& DataID() const noexcept { return FDataID; }
  void SetDataID(const std::string& Value) { FDataID = Value; }

  // The cell, or 0 when an index lies outside 1..its count.
  // (The storage and the position are taken before the test, so that loops over cells keep them out of
  // their inner step.)
  double GetVal(Integer Nx, Integer Ny, Integer Nz, Integer Nt) const noexcept {
    const double* cells = FCells.data();
    const std::size_t i = Index(Nx, Ny, Nz, Nt);
    return Inside(Nx, Ny, Nz, Nt) ? cells[i] : 0.0;
  }
  // Writes the cell when every index lies inside; otherwise nothing. Fires no event.
  void SetVal(Integer Nx, Integer Ny, Integer Nz, Integer Nt, double Value) noexcept {
    double* cells = FCells.data();
    const std::size_t i = Index(Nx, Ny, Nz, Nt);
    if (Inside(Nx, Ny, Nz, Nt)) cells[i] = Value;
  }

  // Unchecked access for the matrix's own algorithms: the position of cell (Nx, Ny, Nz, Nt), each index
  // inside its count, in Data().
  std::size_t Index(Integer Nx, Integer Ny, Integer Nz, Integer Nt) const noexcept {
    // Unsigned arithmetic: GetVal and SetVal compute it before they test the indices.
    return (static_cast<std::size_t>(Nx) - 1) + (static_cast<std::size_t>(Ny) - 1) * FStrideY +
           (static_cast<std::size_t>(Nz) - 1) * FStrideZ + (static_cast<std::size_t>(Nt) - 1) * FStrideT;
  }
  double* Data() noexcept { return FCells.data(); }
  const double* Data() const noexcept { return FCells.data(); }
  // NrOfColumns * NrOfRows * NrOfLayers * NrOfTimeSlots.
  Int64 CellCount() const noexcept { return static_cast<Int64>(FCells.size()); }

  // Sets the size. All four as now, or any of them 0 or negative: nothing, no event. Otherwise the cells
  // inside both the old and the new size keep their values, new cells are 0, and OnChange fires. Always
  // True. Out of memory raises EKRDMatrixError and keeps the old size.
  bool Resize(Integer Nc, Integer Nr, Integer Nl, Integer Nt);
  // Resize, then Fill(0) also when the size stayed. True.
  bool ResizeAndClear(Integer Nc, Integer Nr, Integer Nl, Integer Nt);

  // The range convention on each count (0, 0 the whole dimension; else clamp to 1..count, exchange a
  // reversed pair).
  void MakeValidColRange(Integer& LowCol, Integer& HighCol) const;
  void MakeValidRowRange(Integer& LowRow, Integer& HighRow) const;
  void MakeValidLayerRange(Integer& LowLayer, Integer& HighLayer) const;
  void MakeValidTSlotRange(Integer& LowTSlot, Integer& HighTSlot) const;

  // Every cell := value (0 gives fresh zero storage), then OnChange.
  void Fill(double value);
  // Cells (i, i, i, i) for i = 1..the smallest count := value, then OnChange.
  void FillDiag(double value);
  // Every cell of Layer in every time slot := value; a layer outside 1..NrOfLayers: nothing. No event.
  void FillLayer(Integer Layer, double value);
  // One draw per cell in the whole-matrix order, then OnChange: RangeLow + (RangeHigh - RangeLow) * Random(),
  // or Mean + StdDev * GaussRandomValue().
  void FillRandomUniform(double RangeLow, double RangeHigh);
  void FillRandomGauss(double Mean, double StdDev);

  // Resize to the source's counts and copy its cells, with about 100 steps of the progress protocol, then
  // OnChange. DataID and events stay. nullptr: nothing.
  void Clone(const TMat4D* MatSource);

  // The cell of the validated ranges nearest to Value: the first of equally near cells in the whole-matrix
  // order wins; a cell at distance MaxRealDouble or more, or NaN, is never taken. The indices are 0 when no
  // cell was taken.
  void Find(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer, Integer HighLayer,
            Integer LowTimeSlot, Integer HighTimeSlot, double Value, Integer& ColIx, Integer& RowIx, Integer& LayerIx,
            Integer& TimeSlotIx) const;
  // The number of cells of the validated ranges with RangeLow <= v <= RangeHigh.
  Integer CountValues(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                      Integer HighLayer, Integer LowTimeslot, Integer HighTimeslot, double RangeLow,
                      double RangeHigh) const;

  // The address of a cell within one time slot, layers fastest, then columns, then rows:
  // (il - 1) + ((ix - 1) + (iy - 1) * NrOfColumns) * NrOfLayers. -1 for an index outside its count, -2 when
  // one time slot holds more cells than an Integer can address.
  Integer Lin3DAddr(Integer ix, Integer iy, Integer il) const noexcept;
  // The inverse of Lin3DAddr. False, outputs unchanged, for LinAddr outside 0..cells per time slot - 1.
  bool ConvertLinTo3DAddr(Integer LinAddr, Integer& ix, Integer& iy, Integer& il) const noexcept;

  // The size of the cell storage in mebibytes.
  double MemoryConsumed() const noexcept;

  // Fires OnChange(this) when assigned.
  void Changed() {
    if (OnChange) OnChange(this);
  }
  void FirePercentDone(Integer PercentDone) {
    if (OnPercentDone) OnPercentDone(this, PercentDone);
  }
  void FireReadElement(Integer ix, Integer iy, Integer il, Integer it, double Value) {
    if (OnReadElement) OnReadElement(this, ix, iy, il, it, Value);
  }

  TNotifyEvent OnChange;
  TOnPercentDoneEvent OnPercentDone;
  TOnReadMat4DElementEvent OnReadElement;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  static bool InRange(Integer i, Integer n) noexcept {
    return static_cast<std::uint32_t>(i) - 1u < static_cast<std::uint32_t>(n);
  }
  bool Inside(Integer Nx, Integer Ny, Integer Nz, Integer Nt) const noexcept {
    return InRange(Nx, FNumX) & InRange(Ny, FNumY) & InRange(Nz, FNumZ) & InRange(Nt, FNumT);
  }
  // Takes over Cells as the storage of an Nc x Nr x Nl x Nt matrix.
  void Commit(std::vector<double>&& Cells, Integer Nc, Integer Nr, Integer Nl, Integer Nt) noexcept;
  // Calls f(x, y, z, t, cell) for every cell of the 1-based inclusive ranges (low, high for x, y, z, t) in
  // the whole-matrix order.
  template <class F>
  void VisitCells(const std::array<Integer, 8>& Ranges, F&& f) const;
  // Every cell := Next() in the whole-matrix order, then OnChange.
  template <class F>
  void FillCells(F&& Next);

  Integer FNumX = 1;
  Integer FNumY = 1;
  Integer FNumZ = 1;
  Integer FNumT = 1;
  std::string FDataID;
  std::vector<double> FCells;
  std::size_t FStrideY = 1;
  std::size_t FStrideZ = 1;
  std::size_t FStrideT = 1;
};
