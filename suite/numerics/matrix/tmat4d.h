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
#include <string_view>
#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/matrix/allocation.h"

namespace detail {
class TReplacementFile;
}  // namespace detail

class TMat3D;
class TextFile;

class TMatrix;

// Fired by the binary reader for every value it reads.
using TOnReadMat4DElementEvent =
    std::function<void(TObject* Sender, Integer ix, Integer iy, Integer il, Integer it, double Value)>;

class TMat4D : public TComponent {
public:
  // The cell storage: large blocks get huge pages where the system offers them.
  using TCells = detail::TCellVector<double>;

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

  // The binary matrix file of Doubles, four-dimensional, cells in the storage order; t counts from the
  // first time slot stored. Every operation takes a range of time slots: TSlotStart > the slots available
  // raises EKRDMatrixError "specified time slot beyond data range"; TSlotStart < 1 or TSlotEnd < 1 chooses all
  // slots, else TSlotStart..min(TSlotEnd, available); an empty choice (TSlotEnd < TSlotStart) raises
  // EKRDMatrixError "specified time slot range is empty". Progress goes through OnPercentDone, about 100
  // events per call, each before the value it counts. The readers open the file read-only and check its
  // header first (every count 1 or more and their product within 64 bits, else "binary matrix data has wrong
  // format"; a file shorter than its header announces: EInOutError 100) before they change anything.
  //
  // SaveBinary writes the chosen slots (header NumT = their number) to FName created anew through a
  // temporary file: an existing file stays as it was when writing fails. Raises before the file is touched.
  void SaveBinary(const std::string& FName, Integer TSlotStart, Integer TSlotEnd);
  // The same file written into Target's temporary file (created, still empty), which the caller commits: for a
  // writer of several files that puts them in place together (detail::TReplacementSet).
  void SaveBinary(detail::TReplacementFile& Target, Integer TSlotStart, Integer TSlotEnd);
  // Reads the chosen slots of the file, slots against the header's NumT, then takes the file's counts (with
  // as many slots as chosen), its cells and its DataID at once; OnChange fires when the size changed. A file
  // shorter than its header announces raises EKRDMatrixError "binary matrix file is shorter than its header
  // announces", a lack of memory "cannot resize, memory low", a failure to read the data EKRDMatrixError with
  // the system's reason; the matrix then stays as it was.
  void LoadBinary(const std::string& FName, Integer TSlotStart, Integer TSlotEnd);
  // Reads the chosen slots and hands every value to OnReadElement (t from 1 for the first slot read), after
  // its progress step, without changing the matrix.
  void ReadBinary(const std::string& FName, Integer TSlotStart, Integer TSlotEnd);
  // Reads layer Layer of time slot TSlot of the file. TSlot outside 1..the header's NumT raises "specified
  // time slot beyond data range"; Layer outside 1..the header's NumZ raises "specified layer beyond data
  // range". The first form also requires Layer <= NrOfLayers and stores the value of file cell (x, y) with
  // SetVal in (x, y, Layer, TSlot), so that cells outside this matrix are left out; the second sets Data to
  // NumX arrays of NumY values, Data[x-1][y-1], and leaves the matrix alone.
  void ReadLayer(const std::string& FName, Integer Layer, Integer TSlot);
  void ReadLayer(const std::string& FName, Integer Layer, Integer TSlot, TDouble2DArray& Data);
  // Only the header: the counts and the DataID of the file, True when it is four-dimensional (NumZ > 0 and
  // NumT > 0).
  bool ReadBinaryHeader(const std::string& FName, Integer& NrColumns, Integer& NrRows, Integer& NrLayers,
                        Integer& NrTimeSlots, std::string& DataID) const;
  // Appends the chosen slots (against NrOfTimeSlots) to the existing file FName, opened for reading and
  // writing, whose columns, rows and layers must equal this matrix's (else EKRDMatrixError "X,Y,Z of
  // matrices do not match"). The values follow the stored ones without a gap; the header's NumT grows only
  // after they are written, so a failure leaves a file that reads as before.
  void AppendToBinaryFile(const std::string& FName, Integer TSlotStart, Integer TSlotEnd);

  // The checksum string of the cells, column outermost, then row, layer and time slot innermost (not the
  // storage order): 8 CRC-32 registers as 64 hexadecimal digits. Progress per pixel through OnPercentDone
  // (about 100 events).
  std::string CRCofData() const;

  // Statistics of the validated ranges (mat4d_stats.cpp). Whole-range results visit the cells column
  // outermost, then row, layer and time slot, with plain running sums in that order; they report progress per
  // pixel (one column and row), about 100 steps in all.
  // Minimum and maximum from +-MaxReal.
  void MinMax(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer, Integer HighLayer,
              Integer LowTimeSlot, Integer HighTimeSlot, double& Minimum, double& Maximum) const;
  // The mean and the sample variance (1 for fewer than three cells).
  void MeanVar(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer, Integer HighLayer,
               Integer LowTimeSlot, Integer HighTimeSlot, double& Mean, double& Variance) const;
  double Sum(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer, Integer HighLayer,
             Integer LowTimeSlot, Integer HighTimeSlot) const;
  double SquaredSum(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                    Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const;
  // The (k + 1)-th smallest cell, k = Round(prob n / 100) at most n - 1, prob clamped to 0..100. Five cells
  // drawn from the process-wide generator (not reseeded) may offer a frequent value that is returned without a
  // selection when its rank range holds k. With 0 < SampleSize < n the percentile of SampleSize cells drawn at
  // random (the generator reseeded from the clock); any other SampleSize takes every cell.
  double Percentile(double prob, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                    Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const;
  double Percentile(double prob, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer,
                    Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot, Integer SampleSize) const;
  // Per pixel of the validated column and row ranges, over its cells of the layer and time-slot ranges
  // (layer outer, time slot inner): the mean, the maximum (from -MaxReal), the minimum (from +MaxReal) or the
  // population standard deviation sqrt(max(0, Sum x^2 / N - (Sum x / N)^2)). DestMat is resized to the
  // pixels of the ranges and filled with 0; the value of pixel (c, r) goes to its cell
  // (c - LowCol + 1, r - LowRow + 1) through SetVal. Progress as above.
  void MeanOfLayersToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                            Integer LowLayer, Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const;
  void MaximumOfLayersToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                               Integer LowLayer, Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const;
  void MinimumOfLayersToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                               Integer LowLayer, Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const;
  void StdDevOfLayersToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                              Integer LowLayer, Integer HighLayer, Integer LowTimeSlot, Integer HighTimeSlot) const;

  // Fires OnChange(this) when assigned.
  void Changed() {
    if (OnChange) OnChange(this);
  }
  // Const so that reading members report progress too; the handler gets the matrix as its sender like every
  // event handler, and firing changes nothing in it.
  void FirePercentDone(Integer PercentDone) const {
    if (OnPercentDone) OnPercentDone(const_cast<TMat4D*>(this), PercentDone);
  }
  void FireReadElement(Integer ix, Integer iy, Integer il, Integer it, double Value) {
    if (OnReadElement) OnReadElement(this, ix, iy, il, it, Value);
  }

  // The XML file of the suite's pattern: root "matrix" with vers "1.0" and dim "4", the elements numcols, numrows,
  // numplanes and numtimeslots, then one <cell ix="column" iy="row" il="layer" it="time slot">value</cell> per cell
  // that is not 0 (also -0 is left out), time slot by time slot, layer by layer, row by row; values as in the TMatrix
  // file. DataID "" writes the matrix's own DataID. The writers let the platform's errors pass; SaveAsXMLFile writes
  // FName with the XML declaration through a temporary file renamed over it.
  void WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const;
  void SaveAsXMLFile(const std::string& FName, std::string_view DataID) const;
  // Reads from the next root line of dim 4 whose id equals DataID without case (any id when DataID is "") up to
  // </matrix>: the counts of the file (this matrix's own where it states none) and its cells make the matrix, every
  // cell not listed 0, and DataID becomes the file's id in lower case. False, the matrix as it was, for a file without
  // such a root line, an element the format does not know, a bad number or index, a count below 1, more than 2^28
  // cells, a count after the first cell, or an input that ends before </matrix>. OnChange fires once when a root line
  // was found. The EKRDMatrixError of Resize passes; LoadFromXMLFile opens FName and gives False for every failure.
  bool ReadFromOpenXMLFile(TextFile& F, std::string_view DataID);
  bool LoadFromXMLFile(const std::string& FName, std::string_view DataID);

  // Exchanges counts and cells with Other. DataID, events, owner and name stay with each matrix; nothing fires.
  void SwapCells(TMat4D& Other) noexcept;
  // Exchanges the storage with Cells, which holds the Nc x Nr x Nl x Nt cells of another owner in the storage
  // order, and takes those counts: no copy, so that a block filled elsewhere in this order becomes the matrix.
  // Cells then holds the former cells (of the former counts). A count below 1 or a size of Cells other than
  // the product raises EKRDMatrixError and changes nothing. Nothing fires.
  void ExchangeCells(TCells& Cells, Integer Nc, Integer Nr, Integer Nl, Integer Nt);

  TNotifyEvent OnChange;
  TOnPercentDoneEvent OnPercentDone;
  TOnReadMat4DElementEvent OnReadElement;

  // Reshaping (mat4d_reshape.cpp), each ending with one OnChange. The mirrors reverse the order along one
  // dimension. Cut keeps the block of the validated ranges. Resample keeps every Div-th cell from Offset + 1
  // on (offsets taken modulo their divisors, into 0..Div - 1), or with Average the mean of each Div block,
  // always divided by the full block size so that the cells a block at the far edge lacks count as 0; a
  // divisor below 1 raises EKRDMatrixError "resampling divisor below 1" and changes nothing. Transpose
  // exchanges columns and rows in every layer and time slot. Cut, Resample and Transpose report about 100
  // progress events through OnPercentDone; out of memory raises EOutOfMemory in Cut and Resample and
  // EKRDMatrixError in Transpose, the matrix unchanged.
  void MirrorColumns();
  void MirrorRows();
  void MirrorLayers();
  void MirrorTimeSlots();
  void Cut(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer, Integer HighLayer,
           Integer LowTimeslot, Integer HighTimeslot);
  void Resample(Integer XDiv, Integer XOffset, Integer YDiv, Integer YOffset, Integer ZDiv, Integer ZOffset,
                Integer TDiv, Integer TOffset, bool Average);
  bool Transpose();

  // Block copies (block_copies.cpp). The index checks raise EKRDMatrixError "specified column beyond data
  // range" ("row", "layer", "time slot") before anything changes; nullptr objects: nothing.
  // CopyFrom: the source block (range convention on the source's counts) to (DestCol, DestRow, DestLayer,
  // DestTSlot) onwards, targets outside skipped, about 100 steps of the global progress protocol, OnChange; a
  // block copied within this matrix is read in full first.
  void CopyFrom(const TMat4D* MatSource, Integer SrcLowCol, Integer SrcHighCol, Integer SrcLowRow, Integer SrcHighRow,
                Integer SrcLowLayer, Integer SrcHighLayer, Integer SrcLowTSlot, Integer SrcHighTSlot, Integer DestCol,
                Integer DestRow, Integer DestLayer, Integer DestTSlot);
  // The block of the validated ranges of one layer (time slot) into DestMat, resized to the block, through
  // its SetVal; Layer, then TimeSlot checked after the ranges.
  void CopyLayerToMatrix(TMatrix* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                         Integer Layer, Integer TimeSlot) const;
  void CopyTimeSlotToMat3D(TMat3D* DestMat, Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                           Integer LowLay, Integer HighLay, Integer TimeSlot) const;
  // The source block (range convention on the source's counts) into one layer or time slot from the given
  // target onwards, targets outside skipped; Layer / TimeSlot checked first; no event.
  void CopyMatrixToLayer(const TMatrix* SrcMat, Integer SrcLowCol, Integer SrcHighCol, Integer SrcLowRow,
                         Integer SrcHighRow, Integer Layer, Integer TimeSlot, Integer LayLowCol, Integer LayLowRow);
  void CopyMat3DToTimeSlot(const TMat3D* SrcMat, Integer SrcLowCol, Integer SrcHighCol, Integer SrcLowRow,
                           Integer SrcHighRow, Integer SrcLowLay, Integer SrcHighLay, Integer TimeSlot,
                           Integer DestCol, Integer DestRow, Integer DestLayer);
  // Src[0], Src[1], ... into layers FirstLayer.. (up to NrOfLayers) of pixel (Col, Row) of TimeSlot; the four
  // indices checked in that order; no event.
  void CopyArrayToPixel(const TDoubleArray& Src, Integer Col, Integer Row, Integer FirstLayer, Integer TimeSlot);

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  static bool InRange(Integer i, Integer n) noexcept {
    return static_cast<std::uint32_t>(i) - 1u < static_cast<std::uint32_t>(n);
  }
  // The four checks joined bitwise, without a branch between them.
  bool Inside(Integer Nx, Integer Ny, Integer Nz, Integer Nt) const noexcept {
    return (unsigned{InRange(Nx, FNumX)} & unsigned{InRange(Ny, FNumY)} & unsigned{InRange(Nz, FNumZ)} &
            unsigned{InRange(Nt, FNumT)}) != 0;
  }
  // SaveBinary to a name or into a replacement file.
  template <class T>
  void SaveSlots(T& Target, Integer TSlotStart, Integer TSlotEnd);
  // Takes over Cells as the storage of an Nc x Nr x Nl x Nt matrix.
  void Commit(TCells&& Cells, Integer Nc, Integer Nr, Integer Nl, Integer Nt) noexcept;
  // Calls f(x, y, z, t, cell) for every cell of the 1-based inclusive ranges (low, high for x, y, z, t) in
  // the whole-matrix order.
  template <class F>
  void VisitCells(const std::array<Integer, 8>& Ranges, F&& f) const;
  // The eight bounds made valid, in the order of the parameters.
  std::array<Integer, 8> ValidRanges(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow,
                                     Integer LowLayer, Integer HighLayer, Integer LowTimeSlot,
                                     Integer HighTimeSlot) const;
  // f(x) for every cell of the ranges in the whole-matrix order, with the per-pixel progress.
  template <class F>
  void VisitWithProgress(const std::array<Integer, 8>& Ranges, F&& f) const;
  // The per-pixel statistic Kind of the ranges into DestMat.
  template <int Kind>
  void LayersToMatrix(TMatrix* DestMat, const std::array<Integer, 8>& Ranges) const;
  // Every cell := Next() in the whole-matrix order, then OnChange.
  template <class F>
  void FillCells(F&& Next);

  Integer FNumX = 1;
  Integer FNumY = 1;
  Integer FNumZ = 1;
  Integer FNumT = 1;
  std::string FDataID;
  TCells FCells;
  std::size_t FStrideY = 1;
  std::size_t FStrideZ = 1;
  std::size_t FStrideT = 1;
};
