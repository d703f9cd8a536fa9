#pragma once
// TMat3D: a three-dimensional matrix of Doubles addressed (column x, row y, layer z), all 1-based; the sister
// class of TMat4D with the same rules and fewer operations.
//
// All three counts are at least 1 and the storage holds exactly their product, in one contiguous block with
// the layer fastest, then row, then column (Data, Index). A read outside the counts gives 0, a write outside
// them is ignored; neither SetVal nor Fill fires an event. Whole-matrix loops run column outermost and layer
// innermost.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"

class TMatrix;
class TStream;
class TextFile;

class TMat3D : public TComponent {
public:
  // A 1 x 1 x 1 matrix holding 0. Raises EKRDMatrixError when out of memory. Assigning from or to another
  // object is not supported (TPersistent::Assign raises); Clone copies.
  explicit TMat3D(TComponent* AOwner);

  Integer NrOfColumns() const noexcept { return FNumX; }
  Integer NrOfRows() const noexcept { return FNumY; }
  Integer NrOfLayers() const noexcept { return FNumZ; }
  // Resize with that one count replaced by Value (1 when Value < 1).
  void SetNrOfColumns(Integer Value);
  void SetNrOfRows(Integer Value);
  void SetNrOfLayers(Integer Value);

  const std::string& DataID() const noexcept { return FDataID; }
  void SetDataID(const std::string& Value) { FDataID = Value; }

  // The cell, or 0 when an index lies outside 1..its count.
  double GetVal(Integer Nx, Integer Ny, Integer Nz) const noexcept {
    return Inside(Nx, Ny, Nz) ? FCells[Index(Nx, Ny, Nz)] : 0.0;
  }
  // Writes the cell when every index lies inside; otherwise nothing. Fires no event.
  void SetVal(Integer Nx, Integer Ny, Integer Nz, double Value) noexcept {
    if (Inside(Nx, Ny, Nz)) FCells[Index(Nx, Ny, Nz)] = Value;
  }

  // Unchecked access for the matrix's own algorithms: the position of cell (Nx, Ny, Nz), each index inside
  // its count, in Data().
  std::size_t Index(Integer Nx, Integer Ny, Integer Nz) const noexcept {
    return static_cast<std::size_t>(Nz - 1) + static_cast<std::size_t>(Ny - 1) * FStrideY +
           static_cast<std::size_t>(Nx - 1) * FStrideX;
  }
  double* Data() noexcept { return FCells.data(); }
  const double* Data() const noexcept { return FCells.data(); }

  // Sets the size. All three as now, or any of them 0 or negative: nothing, no event. Otherwise the cells
  // inside both the old and the new size keep their values, new cells are 0, and OnChange fires. Always
  // True. Out of memory raises EKRDMatrixError and keeps the old size.
  bool Resize(Integer Nc, Integer Nr, Integer Nl);
  // Resize, then Fill(0) also when the size stayed. True.
  bool ResizeAndClear(Integer Nc, Integer Nr, Integer Nl);

  // The range convention on each count.
  void MakeValidColRange(Integer& LowCol, Integer& HighCol) const;
  void MakeValidRowRange(Integer& LowRow, Integer& HighRow) const;
  void MakeValidLayerRange(Integer& LowLayer, Integer& HighLayer) const;

  // Every cell := value. Fires no event.
  void Fill(double value);
  // Cells (i, i, i) for i = 1..the smallest count := value, then OnChange.
  void FillDiag(double value);
  // One draw per cell, column outermost and layer innermost, then OnChange.
  void FillRandomUniform(double RangeLow, double RangeHigh);
  void FillRandomGauss(double Mean, double StdDev);

  // Resize to the source's counts, copy every cell through SetVal, then OnChange. DataID and the event stay.
  // nullptr: nothing.
  void Clone(const TMat3D* MatSource);

  // The cell of the validated ranges nearest to Value: the first of equally near cells (column outermost,
  // layer innermost) wins; a cell at distance MaxRealDouble or more, or NaN, is never taken. The indices are
  // 0 when no cell was taken.
  void Find(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer, Integer HighLayer,
            double Value, Integer& ColIx, Integer& RowIx, Integer& LayerIx) const;

  // The checksum string of the cells, column outermost and layer innermost: 8 CRC-32 registers as 64
  // hexadecimal digits.
  std::string CRCofData() const;

  // Statistics of the validated ranges, cells visited by column, then row, then layer. MinMax starts from
  // +-MaxReal and reports progress per pixel (one column and row). Percentile: the (k + 1)-th smallest cell,
  // k = Round(prob n / 100) at most n - 1, prob clamped to 0..100; with 0 < SampleSize < n the same over
  // SampleSize cells drawn at random (the generator reseeded from the clock), otherwise over every cell.
  void MinMax(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer, Integer HighLayer,
              double& Minimum, double& Maximum) const;
  double Percentile(double prob, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                    Integer HighLayer) const;
  double Percentile(double prob, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                    Integer HighLayer, Integer SampleSize) const;

  // Fires OnChange(this) when assigned.
  void Changed() {
    if (OnChange) OnChange(this);
  }

  // Layer copies with a 2-D matrix (block_copies.cpp). CopyLayerToMatrix validates the column and row
  // ranges, then checks Layer (outside 1..NrOfLayers: EKRDMatrixError "specified layer beyond data range",
  // DestMat untouched), resizes DestMat to the block and writes it through SetVal. CopyMatrixToLayer checks
  // Layer, then copies source cells SrcLowCol..SrcHighCol x SrcLowRow..SrcHighRow as given (a reversed pair
  // copies nothing; a cell outside SrcMat reads 0) to (LayLowCol, LayLowRow) onwards, skipping targets
  // outside this matrix; no event. nullptr: nothing.
  void CopyLayerToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                         Integer Layer) const;
  void CopyMatrixToLayer(const TMatrix* SrcMat, Integer SrcLowCol, Integer SrcHighCol, Integer SrcLowRow,
                         Integer SrcHighRow, Integer Layer, Integer LayLowCol, Integer LayLowRow);

  // The XML file of the suite's pattern: root "matrix" with vers "6.0" and dim "3", the elements numcols, numrows and
  // numplanes, then one <cell ix="column" iy="row" iz="layer">value</cell> per cell that is not 0 (also -0 is left
  // out), layer by layer, row by row; values as in the TMatrix file. DataID "" writes the matrix's own DataID. The
  // writers let the platform's errors pass; SaveAsXMLFile writes FName with the XML declaration through a temporary
  // file renamed over it.
  void WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const;
  void WriteToXMLStream(TStream& OutStream, bool CreateHeader, std::string_view DataID) const;
  void SaveAsXMLFile(const std::string& FName, std::string_view DataID) const;
  // Reads from the next root line of dim 3 whose id equals DataID without case (any id when DataID is "") up to
  // </matrix>: the counts of the file (this matrix's own where it states none) and its cells make the matrix, every
  // cell not listed 0, and DataID becomes the file's id in lower case. False, the matrix as it was, for a file without
  // such a root line, an element the format does not know, a bad number or index, a count below 1, more than 2^28
  // cells or than the input's bytes account for (file_cells.h), a count after the first cell, or an input that ends before </matrix>. OnChange fires once when a root line
  // was found. The EKRDMatrixError of Resize passes; LoadFromXMLFile opens FName and gives False for every failure.
  bool ReadFromOpenXMLFile(TextFile& F, std::string_view DataID);
  bool ReadFromXMLStream(TStream& InStream, std::string_view DataID);
  bool LoadFromXMLFile(const std::string& FName, std::string_view DataID);

  // Exchanges counts and cells with Other. DataID, the event, owner and name stay with each matrix; nothing fires.
  void SwapCells(TMat3D& Other) noexcept;

  TNotifyEvent OnChange;

private:
  static bool InRange(Integer i, Integer n) noexcept {
    return static_cast<std::uint32_t>(i) - 1u < static_cast<std::uint32_t>(n);
  }
  bool Inside(Integer Nx, Integer Ny, Integer Nz) const noexcept {
    return InRange(Nx, FNumX) && InRange(Ny, FNumY) && InRange(Nz, FNumZ);
  }
  void Commit(std::vector<double>&& Cells, Integer Nc, Integer Nr, Integer Nl) noexcept;

  Integer FNumX = 1;
  Integer FNumY = 1;
  Integer FNumZ = 1;
  std::string FDataID;
  std::vector<double> FCells;
  std::size_t FStrideY = 1;
  std::size_t FStrideX = 1;
};
