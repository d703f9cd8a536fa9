#pragma once
// TIntMatrix: a two-dimensional matrix of 32-bit integers addressed (column, row), both 1-based, in one of two
// storage forms chosen at construction and changed only by SparseToArray and ArrayToSparse.
//
// Dense: every cell is stored, column by column (ColumnData). The storage never drops below 1 x 1 after
// creation or a resize, so cells cut off by a shrink to 0 reappear when the matrix grows again; new cells
// read 0. A read outside the counts gives 0, a write outside them is ignored.
//
// Sparse: a list of (column, row, value) elements in ascending order of column, then row, each pair once;
// cells not in the list read 0. A write at any column and row of 1 or more is stored (a 0 as well: nothing
// removes an element for its value) and sets the counts to the highest column and row held; a write below 1
// is ignored. Four bounds enclose the stored elements; reads outside them give 0 without a search. The list
// capacity (NumAllocated) grows by AllocBy elements at a time.
//
// Every stored write fires OnChange; whole-matrix operations fire it once at their end, except the
// conversions and the sparse Resize, which fire nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/matrix/column_store.h"
#include "suite/numerics/matrix/edge_op.h"

namespace detail {
class TReplacementFile;
}  // namespace detail

class TIntVector;
class TMemoryStream;
class TStream;
class TextFile;

class TVector;

// One stored element of a sparse TIntMatrix.
struct TSpMatElemInt {
  Integer colidx = 0;
  Integer rowidx = 0;
  Integer value = 0;
};

class TIntMatrix : public TComponent {
public:
  // A dense 1 x 1 matrix holding 0. Raises EKRDMatrixError when out of memory. Assigning from or to another
  // object is not supported (TPersistent::Assign raises); Clone copies.
  explicit TIntMatrix(TComponent* AOwner);
  // A sparse 0 x 0 matrix whose list grows by AllocBy elements (1 when AllocBy < 1), with room for AllocBy
  // elements. The owner frees it; without an owner the caller does.
  static TIntMatrix* CreateSparse(TComponent* AOwner, Integer AllocBy);

  Integer NrOfColumns() const noexcept { return FNCol; }
  Integer NrOfRows() const noexcept { return FNRow; }
  // Resize(max(Value, 0), NrOfRows) and Resize(NrOfColumns, max(Value, 0)).
  void SetNrOfColumns(Integer Value);
  void SetNrOfRows(Integer Value);

  const std::string& DataID() const noexcept { return FDataID; }
  void SetDataID(const std::string& Value) { FDataID = Value; }

  bool IsSparse() const noexcept { return FIsSparse; }

  // The cell; 0 for any cell not held.
  Integer GetVal(Integer Nc, Integer Nr) const noexcept {
    if (FIsSparse) return SparseGetVal(Nc, Nr);
    return InsideCounts(Nc, Nr) ? FStore.Cell(Nc - 1, Nr - 1) : 0;
  }
  // Dense: writes a cell within the counts and fires OnChange, ignores others. Sparse: see above.
  void SetVal(Integer Nc, Integer Nr, Integer Value) {
    if (FIsSparse) {
      SparseSetVal(Nc, Nr, Value);
      return;
    }
    if (!InsideCounts(Nc, Nr)) return;
    FStore.Cell(Nc - 1, Nr - 1) = Value;
    Changed();
  }

  // Unchecked access to the dense storage for the matrix's own algorithms: Nc in 1..NrOfColumns, Nr in
  // 1..NrOfRows, dense form only.
  Integer& CellRef(Integer Nc, Integer Nr) noexcept { return FStore.Cell(Nc - 1, Nr - 1); }
  const Integer& CellRef(Integer Nc, Integer Nr) const noexcept { return FStore.Cell(Nc - 1, Nr - 1); }
  Integer* ColumnData(Integer Nc) noexcept { return FStore.Column(Nc - 1); }
  const Integer* ColumnData(Integer Nc) const noexcept { return FStore.Column(Nc - 1); }

  // The sparse list: its elements in order (SparseNumElem of them), capacity, growth step and bounds. An
  // empty list has the low bounds 2147483647 and the high bounds 1.
  const std::vector<TSpMatElemInt>& SparseElements() const noexcept { return FSpMat; }
  Integer SparseNumElem() const noexcept { return static_cast<Integer>(FSpMat.size()); }
  Integer NumAllocated() const noexcept { return FNumAllocated; }
  Integer AllocBy() const noexcept { return FAllocBy; }
  Integer SparseLowCol() const noexcept { return FBounds.LowCol; }
  Integer SparseHighCol() const noexcept { return FBounds.HighCol; }
  Integer SparseLowRow() const noexcept { return FBounds.LowRow; }
  Integer SparseHighRow() const noexcept { return FBounds.HighRow; }

  // The same counts: False, nothing changes. Negative counts become 0. Dense: the storage becomes
  // max(Nc, 1) x max(Nr, 1) cells keeping the cells inside both, OnChange fires, True; out of memory raises
  // EKRDMatrixError and keeps the old size. Sparse: the counts are set, elements beyond them are dropped,
  // the high bounds shrink to the counts; False, no event.
  bool Resize(Integer Nc, Integer Nr);
  // Resize, and Fill(0) when that returned True; the result of Resize.
  bool ResizeAndClear(Integer Nc, Integer Nr);

  // The range convention on NrOfColumns / NrOfRows.
  void MakeValidColRange(Integer& LowCol, Integer& HighCol) const;
  void MakeValidRowRange(Integer& LowRow, Integer& HighRow) const;

  // Copies size and cells of a matrix of the same form, then fires OnChange; a source of the other form or
  // nullptr: nothing. Dense goes through Resize and SetVal; sparse copies the list with its capacity, growth
  // step and bounds. DataID and events stay.
  void Clone(const TIntMatrix* MatSource);
  // Sparse to dense of exactly SparseHighCol x SparseHighRow cells; no event. Dense: nothing.
  void SparseToArray();
  // Dense to sparse with growth step AllocBy (1 when below 1), storing the cells that are not 0; the counts
  // stay; no event. Sparse: nothing.
  void ArrayToSparse(Integer AllocBy);

  // Copies the source block (each bound clamped to 1..count on its own, 0 meaning 1, a reversed pair
  // exchanged) to (DestCol, DestRow) through SetVal, then fires OnChange. A block copied within one matrix is
  // read in full first. nullptr: nothing.
  void CopyFrom(const TIntMatrix* MatSource, Integer SourceColLo, Integer SourceRowLo, Integer SourceColHi,
                Integer SourceRowHi, Integer DestCol, Integer DestRow);

  // Dense: every cell within the counts := value. Sparse: every stored element := value, or for 0 an empty
  // list (the counts stay). Then OnChange; nothing without storage.
  void Fill(Integer value);
  // Dense only: cells (i, i) for i = 1..min(NrOfColumns, NrOfRows) := value, then OnChange.
  void FillDiag(Integer value);

  // The binary matrix file of Int32 values (NumZ = NumT = 0), cells column by column; a sparse matrix is
  // written like a dense one, 0 for the cells it does not hold. SaveBinary creates FName anew through a
  // temporary file (an existing file stays as it was when writing fails). LoadBinary opens FName read-only and
  // checks it before it changes anything: a header with NumZ or NumT not 0, a negative count or (dense) counts
  // whose store the file's bytes do not account for (file_cells.h) raises EKRDMatrixError "binary matrix data
  // has wrong format", a file shorter than its header announces raises
  // EInOutError 100; then Resize to the header's counts, DataID := the header's text, and every cell through
  // SetVal (a sparse matrix so stores every value, zeros included). Both report progress per value through
  // OnPercentDone (about 100 events). Other file failures raise EInOutError.
  void SaveBinary(const std::string& FName);
  // The same file written into Target's temporary file (created, still empty), which the caller commits.
  void SaveBinary(detail::TReplacementFile& Target);
  void LoadBinary(const std::string& FName);
  // Only the header: the counts and the DataID of the file, True when it is two-dimensional (NumZ = NumT = 0).
  bool ReadBinaryHeader(const std::string& FName, Integer& NrColumns, Integer& NrRows, std::string& DataID) const;

  // The checksum string of the cells as GetVal reads them, column outermost: 4 CRC-32 registers as 32
  // hexadecimal digits.
  std::string CRCofData() const;

  // Statistics of the validated range (columns LowCol..HighCol, rows LowRow..HighRow), cells visited by
  // column, then row; a matrix without cells gives an empty range. Nothing changes the matrix. Integer
  // results wrap modulo 2^32. Where the sparse form differs, the comment says so.
  // Minimum and maximum from 2147483647 and -2147483647 (kept when no cell is visited); sparse: the stored
  // elements inside the range only.
  void MinMax(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, Integer& Minimum,
              Integer& Maximum) const;
  // Sparse: the stored elements inside the range.
  Integer Sum(Integer LoC, Integer LoR, Integer HiC, Integer HiR) const;
  // The sum of the diagonal of a square matrix, 0 otherwise; sparse: the stored diagonal elements when the
  // highest stored column equals the highest stored row, else 0.
  Integer Trace() const;
  // The mean and the sample variance (1 for fewer than three cells; an empty range gives 0 and 1); sparse:
  // every cell of the range, those not held as 0.
  void MeanVar(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Mean,
               double& Variance) const;
  // Column means (dimX) or row means (dimY) of the whole matrix; dimL and dimT: nothing.
  void MeanVec(TDims Dim, TVector* Means) const;
  // A negative cell raises EKRDMatrixError; a zero cell, an empty range or the sparse form give 0.
  double GeometricMean(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const;
  // A cell <= 0 raises EKRDMatrixError; an empty range or the sparse form give 0.
  double HarmonicMean(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const;
  // Skewness and excess kurtosis of every cell; SkewKurtSample bias-corrected.
  void SkewKurt(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                double& Kurtosis) const;
  void SkewKurtSample(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                      double& Kurtosis) const;
  // As TMatrix::Quartiles; the sparse form gives False and 0.
  bool Quartiles(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Q1, double& Q2,
                 double& Q3) const;
  // As TMatrix::Percentile; the sparse form gives 0.
  double Percentile(double prob, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const;
  double Percentile(double prob, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow,
                    Integer SampleSize) const;

  // Fires OnChange(this) when assigned.
  void Changed() {
    if (OnChange) OnChange(this);
  }
  // Fires OnSortExchange for one exchange of a sort: ExchgWhat 1 columns, 2 rows.
  void FireSortExchange(Byte ExchgWhat, Integer index1, Integer index2, Integer first, Integer last);
  void FirePercentDone(Integer PercentDone) {
    if (OnPercentDone) OnPercentDone(this, PercentDone);
  }

  // Arithmetic in 32-bit integers that wrap on overflow. Self and the operands must be dense, except that Add
  // takes a sparse MatB; a sparse Self or operand makes these False (SAdd, SMult: nothing, no event). A result
  // matrix, dense or sparse, is resized and written through SetVal (a sparse one then stores every cell) and
  // may also be an operand: the products compute into a temporary first. Otherwise as the TMatrix operations.
  // Dense MatB: cell by cell, same size needed. Sparse MatB (Add only): needs NrOfColumns >= its
  // SparseHighCol and NrOfRows >= its SparseHighRow, then adds each stored element. OnChange once.
  bool Add(const TIntMatrix* MatB);
  bool Subtract(const TIntMatrix* MatB);
  void SMult(Integer Scalar);
  void SAdd(Integer Scalar);
  bool Multiply(const TIntMatrix* MatB, TIntMatrix* MatRes);
  bool MultiplyTransposed(const TIntMatrix* MatB, TIntMatrix* MatRes);
  bool TransposeAndMultiply(const TIntMatrix* MatB, TIntMatrix* MatRes);
  bool EMult(const TIntMatrix* MatB, TIntMatrix* MatRes);
  bool Multiply(const TIntVector* VecB, TIntVector* VecRes);
  bool TransposeAndMultiply(const TIntVector* VecB, TIntVector* VecRes);

  // The XML file of the suite's pattern: root "matrix" with vers "6.0" and dim "2", the elements numcols and numrows,
  // then one <cell ix="column" iy="row">value</cell> per cell that is not 0 (also -0 is left out), row by row, also
  // from the sparse form; values in plain decimal. DataID "" writes the matrix's own DataID. The writers let the
  // platform's errors pass; SaveAsXMLFile writes FName with the XML declaration through a temporary file renamed over
  // it.
  void WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const;
  void WriteToXMLStream(TStream& OutStream, bool CreateHeader, std::string_view DataID) const;
  void SaveAsXMLFile(const std::string& FName, std::string_view DataID) const;
  // Reads from the next root line of dim 2 whose id equals DataID without case (any id when DataID is "") up to
  // </matrix>: the counts of the file (this matrix's own where it states none) and its cells make the matrix, every
  // cell not listed 0 (a sparse matrix keeps its form and stores a cell at any index of 1 or more), and DataID becomes
  // the file's id in lower case. False, the matrix as it was, for a file without such a root line, an element the
  // format does not know, a bad number or index, a negative count, more than 2^28 cells (dense: or than the input's bytes
  // account for, file_cells.h), a count after the first cell,
  // or an input that ends before </matrix>. OnChange fires once when a root line was found. The EKRDMatrixError of
  // Resize passes; LoadFromXMLFile opens FName and gives False for every failure.
  bool ReadFromOpenXMLFile(TextFile& F, std::string_view DataID);
  bool ReadFromXMLStream(TStream& InStream, std::string_view DataID);
  bool LoadFromXMLFile(const std::string& FName, std::string_view DataID);

  // The table text file: the lines "LoR HiR" and "LoC HiC", then one line per row r = LoR..HiR holding the cells (c,
  // r), c = LoC..HiC, each in plain decimal followed by a blank. The bounds go through the range convention. Written
  // through a temporary file renamed over FileName; False on any failure.
  bool StoreOnFile(Integer LoC, Integer LoR, Integer HiC, Integer HiR, const std::string& FileName) const;
  // Reads a table text file. AdjustMatrixSize resizes to HiC x HiR (the cells outside the block keep their values);
  // without it the matrix must have at least HiC columns and HiR rows, else nothing is read and the result is False.
  // The values, decimal integers separated by blanks, tabs or line ends, go to their cells through SetVal. A file that
  // cannot be read or whose header is not four whole numbers of 0 or more (with High >= Low - 1), or that would resize
  // the matrix beyond 2^28 cells (dense: or beyond the cells its bytes account for, file_cells.h), gives False without an event; after a good header OnChange fires once, and a bad
  // value or a file ending before the block is complete gives False with the matrix as it was.
  bool LoadFromFile(const std::string& FileName, bool AdjustMatrixSize);
  // The stream form at the stream's position: LoR, HiR, LoC, HiC, then the cells of the block row by row (columns
  // inner), all as Int32 values in little-endian order; the bounds go through the range convention. A nullptr OutStream
  // of the first form becomes a new memory stream that the caller owns. No event.
  void SaveToStream(TMemoryStream*& OutStream, Integer LoC, Integer LoR, Integer HiC, Integer HiR) const;
  void SaveToStream(TStream& OutStream, Integer LoC, Integer LoR, Integer HiC, Integer HiR) const;
  // Reads the stream form from the stream's position, with the size rules of LoadFromFile. nullptr, a short or bad
  // header: False without an event. After a good header OnChange fires once; a block the stream does not hold in full
  // gives False with the matrix as it was. Resize's EKRDMatrixError passes.
  bool LoadFromStream(TStream* InStream, bool AdjustMatrixSize);

  // The sparse text file: the line "KRD_sparse_matrix", the number of elements, the lowest and highest column and the
  // lowest and highest row (each right-aligned in 6 characters, with their comments), then one line
  // "[column,row]=value" per element in list order. A dense matrix writes the line "this matrix is not a sparse matrix"
  // instead and gives False. Written through a temporary file renamed over FileName; False on any failure.
  bool StoreSparseMat(const std::string& FileName) const;
  // Reads a sparse text file into this matrix as it is (not emptied, not converted): each element through SetVal, so a
  // dense matrix keeps only those within its counts. The elements are stored only when the file is good: its first line
  // holds "krd_sparse_matrix" in any case, and there are exactly as many element lines "[column,row]=value" as the
  // second line counts (a count of 0 reads nothing and gives True). False without a change otherwise, and for every
  // failure of the file or of memory.
  bool LoadSparseMat(const std::string& FileName);

  // Exchanges counts, form and storage with Other (the sparse list with its capacity, growth step and bounds). DataID,
  // events, owner and name stay with each matrix; nothing fires.
  void SwapCells(TIntMatrix& Other) noexcept;

  TNotifyEvent OnChange;
  TOnPercentDoneEvent OnPercentDone;
  TSortExchgEvent OnSortExchange;

  // Rearrangements, searches and vector copies as those of TMatrix (matrix_rearrange.cpp, matrix_sort.cpp,
  // matrix_search.cpp, matrix_vector_copy.cpp). All but Transpose, Find and the vector copies address the
  // dense storage only: on a sparse matrix they do nothing, fire nothing, and FindInSortedColumn gives 0.
  // Transpose of a sparse matrix exchanges column and row of every element, the bounds and the counts, and
  // sorts the list again (no OnSortExchange); then OnChange, True. Find on a sparse matrix gives 0, 0.
  // Distances are integer differences compared as Doubles; EdgeVector aggregates in Double.
  bool Transpose();
  void MirrorColumns();
  void MirrorRows();
  void ExchangeColumns(Integer c1, Integer c2);
  void ExchangeRows(Integer r1, Integer r2);
  void SortRows(Integer SortColIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow);
  void SortCols(Integer SortRowIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow);
  void EdgeVector(TOrientation Orient, TEdgeOp EdgeOp, TVector* DestVec) const;
  void Find(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer Value, Integer& ColIx,
            Integer& RowIx) const;
  Integer FindInSortedColumn(Integer Col, bool ColIsAscending, Integer Value) const;
  // Any storage form.
  void CopyRowToVec(TIntVector* DestVec, Integer Row, Integer FirstCol, Integer LastCol) const;
  void CopyColToVec(TIntVector* DestVec, Integer Col, Integer FirstRow, Integer LastRow) const;

private:
  // The lowest and highest column and row that the sparse list may hold; those of an empty list hold none.
  struct TSparseBounds {
    Integer LowCol = INT32_MAX;
    Integer HighCol = 1;
    Integer LowRow = INT32_MAX;
    Integer HighRow = 1;
    void Widen(Integer Nc, Integer Nr) noexcept;
  };

  TIntMatrix(TComponent* AOwner, Integer AllocBy);

  bool InsideCounts(Integer Nc, Integer Nr) const noexcept {
    return Nc >= 1 && Nc <= FNCol && Nr >= 1 && Nr <= FNRow;
  }
  Integer SparseGetVal(Integer Nc, Integer Nr) const noexcept;
  void SparseSetVal(Integer Nc, Integer Nr, Integer Value);
  void CentralMoments(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                      double& Kurtosis, Integer& N) const;
  // Calls f(value) for the stored sparse elements inside the range.
  template <class F>
  void EachStoredInRange(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, F&& f) const;
  // The first element whose key is not below (Nc, Nr).
  std::vector<TSpMatElemInt>::const_iterator Locate(Integer Nc, Integer Nr) const noexcept;

  Integer FNCol = 0;
  Integer FNRow = 0;
  std::string FDataID;
  bool FIsSparse = false;
  Integer FNumAllocated = 0;
  Integer FAllocBy = 1;
  TSparseBounds FBounds;
  std::vector<TSpMatElemInt> FSpMat;
  detail::TColumnStore<Integer> FStore;
};
