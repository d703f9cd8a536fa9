#pragma once
// TMatrix: the suite's two-dimensional matrix of Doubles, addressed (column, row), both 1-based.
//
// The matrix publishes NrOfColumns x NrOfRows cells. Its storage never drops below 1 x 1 after creation or a
// resize (either count may still be 0), so cells cut off by a shrink to 0 reappear when the matrix grows
// again; new cells read 0. A read outside the counts gives 0 and a write outside them is ignored. Every
// successful SetVal fires OnChange; whole-matrix operations fire it once at their end.
// Cells lie column by column: the rows of one column are contiguous (ColumnData).

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/matrix/column_store.h"
#include "suite/numerics/matrix/edge_op.h"
#include "suite/numerics/matrix/linalg_types.h"

class TIntMatrix;
class TIntVector;
class TMat3D;
class TMemoryStream;
class TStream;
class TVector;
class TextFile;

// Asked for the distance between the objects in rows Row1 and Row2 in the user-defined distance mode;
// Distance is 0 before the call and the handler's value is the result.
using TOnCalcDistanceEvent = std::function<void(TObject* Sender, Integer Row1, Integer Row2, double& Distance)>;

class TMatrix : public TComponent {
public:
  // A 1 x 1 matrix holding 0, precision 15 / -1, no events. Raises EKRDMatrixError when out of memory.
  explicit TMatrix(TComponent* AOwner);

  // From a TMatrix: counts, DataID, every cell (the storage then holds exactly the counts, none when one is
  // 0), precision and the three events; fires nothing. Any other source fails as TPersistent::Assign does.
  void Assign(TPersistent* Source) override;

  Integer NrOfColumns() const noexcept { return FNCol; }
  Integer NrOfRows() const noexcept { return FNRow; }
  // Resize(max(Value, 0), NrOfRows) and Resize(NrOfColumns, max(Value, 0)).
  void SetNrOfColumns(Integer Value);
  void SetNrOfRows(Integer Value);

  const std::string& DataID() const noexcept { return FDataID; }
  void SetDataID(const std::string& Value) { FDataID = Value; }

  // The print precision of the text files: ix <= 1 the field width, ix > 1 the number of decimals. The
  // setter clamps to -1..25.
  Integer GetFPrecis(Integer ix) const noexcept { return ix > 1 ? FPrecis[1] : FPrecis[0]; }
  void SetFPrecis(Integer ix, Integer value);

  // The cell, or 0 outside 1..NrOfColumns x 1..NrOfRows.
  double GetVal(Integer Nc, Integer Nr) const noexcept {
    return Inside(Nc, Nr) ? FStore.Cell(Nc - 1, Nr - 1) : 0.0;
  }
  // Writes the cell and fires OnChange; outside the counts nothing happens.
  void SetVal(Integer Nc, Integer Nr, double Value) {
    if (!Inside(Nc, Nr)) return;
    FStore.Cell(Nc - 1, Nr - 1) = Value;
    Changed();
  }

  // Unchecked access for the matrix's own algorithms: Nc in 1..NrOfColumns, Nr in 1..NrOfRows.
  double& CellRef(Integer Nc, Integer Nr) noexcept { return FStore.Cell(Nc - 1, Nr - 1); }
  const double& CellRef(Integer Nc, Integer Nr) const noexcept { return FStore.Cell(Nc - 1, Nr - 1); }
  // The NrOfRows contiguous cells of column Nc (1..NrOfColumns).
  double* ColumnData(Integer Nc) noexcept { return FStore.Column(Nc - 1); }
  const double* ColumnData(Integer Nc) const noexcept { return FStore.Column(Nc - 1); }

  // Sets the size. The same counts: nothing, no event. Negative counts become 0; the storage becomes
  // max(Nc, 1) x max(Nr, 1) cells, keeping the cells inside both; OnChange fires. Always True. Out of memory
  // raises EKRDMatrixError and keeps the old size.
  bool Resize(Integer Nc, Integer Nr);
  // Resize, then Fill(0) also when the size stayed. True.
  bool ResizeAndClear(Integer Nc, Integer Nr);
  // Exchanges counts and cells with Other, so that a matrix filled apart can take over in one step without a
  // copy. DataID, precision, events, owner and name stay with each matrix; nothing fires.
  void SwapCells(TMatrix& Other) noexcept {
    std::swap(FNCol, Other.FNCol);
    std::swap(FNRow, Other.FNRow);
    std::swap(FStore, Other.FStore);
  }

  // The range convention on NrOfColumns / NrOfRows: 0, 0 is the whole dimension; otherwise each bound is
  // clamped to 1..count and a reversed pair exchanged.
  void MakeValidColRange(Integer& LowCol, Integer& HighCol) const;
  void MakeValidRowRange(Integer& LowRow, Integer& HighRow) const;

  // The fills write every cell within the counts, columns outer and rows inner, then fire OnChange once;
  // on empty storage they do nothing. The random fills draw one value per cell from the process-wide
  // generator: uniform RangeLow + (RangeHigh - RangeLow) * Random(), or Mean + StdDev * GaussRandomValue().
  void Fill(double value);
  void FillDiag(double value);
  void FillRandomUniform(double RangeLow, double RangeHigh);
  void FillRandomGauss(double Mean, double StdDev);

  // Resize to the source's counts, copy every cell through SetVal, then OnChange. DataID, precision and
  // events stay. nullptr: nothing.
  void Clone(const TMatrix* MatSource);

  // Copies the source block (each bound clamped to 1..count on its own, 0 meaning 1, a reversed pair
  // exchanged) to (DestCol, DestRow) through SetVal, then fires OnChange. Targets outside are skipped.
  // A block copied within one matrix is read in full first. nullptr: nothing.
  void CopyFrom(const TMatrix* MatSource, Integer SourceColLo, Integer SourceRowLo, Integer SourceColHi,
                Integer SourceRowHi, Integer DestCol, Integer DestRow);

  // The binary matrix file of Doubles (NumZ = NumT = 0), cells column by column. SaveBinary creates FName
  // anew through a temporary file (an existing file stays as it was when writing fails) and reports no
  // progress. LoadBinary opens FName read-only and checks it before it changes anything: a header with NumZ or
  // NumT not 0, a negative count or counts whose store the file's bytes do not account for (file_cells.h)
  // raises EKRDMatrixError "binary matrix data has wrong format", a file shorter than its header announces
  // raises EInOutError 100; then Resize to the header's counts, DataID := the
  // header's text, and every cell through SetVal (OnChange per cell). Other file failures raise EInOutError.
  void SaveBinary(const std::string& FName) const;
  void LoadBinary(const std::string& FName);
  // Only the header: the counts and the DataID of the file, True when it is two-dimensional (NumZ = NumT = 0).
  bool ReadBinaryHeader(const std::string& FName, Integer& NrColumns, Integer& NrRows, std::string& DataID) const;

  // The checksum string of the cells, column outermost: 8 CRC-32 registers as 64 hexadecimal digits.
  std::string CRCofData() const;

  // Statistics of the validated range (columns LowCol..HighCol, rows LowRow..HighRow), cells visited by
  // column, then row; a matrix without cells gives an empty range. Nothing changes the matrix.
  // Minimum and maximum from +-MaxReal (kept when no cell is visited).
  void MinMax(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Minimum,
              double& Maximum) const;
  double Sum(Integer LoC, Integer LoR, Integer HiC, Integer HiR) const;
  // The sum of the diagonal of a square matrix; 0 otherwise.
  double Trace() const;
  // The mean and the sample variance (1 for fewer than three cells; an empty range gives 0 and 1).
  void MeanVar(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Mean,
               double& Variance) const;
  // Column means (dimX, Means gets NrOfColumns elements) or row means (dimY) of the whole matrix; dimL and
  // dimT: nothing.
  void MeanVec(TDims Dim, TVector* Means) const;
  // A negative cell raises EKRDMatrixError; a zero cell (or an empty range) gives 0.
  double GeometricMean(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const;
  // A cell <= 0 raises EKRDMatrixError; an empty range gives 0.
  double HarmonicMean(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const;
  // Skewness and excess kurtosis; SkewKurtSample bias-corrected (0 for fewer than four cells).
  void SkewKurt(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                double& Kurtosis) const;
  void SkewKurtSample(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                      double& Kurtosis) const;
  // Quartiles interpolated at (n + 1) / 4, (n + 1) / 2 and 3 (n + 1) / 4; False, all 0, for an empty range.
  bool Quartiles(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Q1, double& Q2,
                 double& Q3) const;
  // The (k + 1)-th smallest cell, k = Round(prob n / 100) at most n - 1, prob clamped to 0..100; 0 without
  // cells. With 0 < SampleSize < n the same over SampleSize cells drawn at random (the generator reseeded from
  // the clock); any other SampleSize takes every cell.
  double Percentile(double prob, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow) const;
  double Percentile(double prob, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow,
                    Integer SampleSize) const;
  // The histogram with real bins of the cells of the validated range LoX..HiX, LoY..HiY; see
  // detail::RealHistogramOf. Histo must exist.
  bool Histogram(Integer LoX, Integer LoY, Integer HiX, Integer HiY, double FirstBin, double LastBin,
                 double BinWidth, TIntVector* Histo, Integer& Underflow, Integer& Overflow, Integer& MaxCnt) const;

  // Fires OnChange(this) when assigned.
  void Changed() {
    if (OnChange) OnChange(this);
  }
  // Fires OnSortExchange for one exchange of a sort: ExchgWhat 1 columns, 2 rows.
  void FireSortExchange(Byte ExchgWhat, Integer index1, Integer index2, Integer first, Integer last);

  // Arithmetic, linear algebra and distances. Results written into another matrix or vector go through its
  // SetVal (its OnChange fires per element); a result object may also be an operand: the products compute
  // into a temporary first. Operations on Self in place write the storage and fire OnChange as stated.

  // Self := Self + (-) MatB cell by cell, then OnChange once. False, nothing changed, when MatB is nullptr or
  // of another size.
  bool Add(const TMatrix* MatB);
  bool Subtract(const TMatrix* MatB);
  // Every cell times (plus) Scalar, then OnChange once.
  void SMult(double Scalar);
  void SAdd(double Scalar);
  // The products: False, nothing changed, when an operand or the result is nullptr or the sizes do not fit;
  // otherwise the result is resized (a vector to NrOfElem, which keeps its size for a count of 0), written,
  // Self's OnChange fires once and the result is True. Sums start from 0 and add in increasing k.
  // MatRes := Self MatB (MatB columns x Self rows); needs NrOfColumns = MatB rows.
  bool Multiply(const TMatrix* MatB, TMatrix* MatRes);
  // MatRes := Self MatB^T (MatB rows x Self rows); needs NrOfColumns = MatB columns.
  bool MultiplyTransposed(const TMatrix* MatB, TMatrix* MatRes);
  // MatRes := Self^T MatB (MatB columns x Self columns); needs NrOfRows = MatB rows.
  bool TransposeAndMultiply(const TMatrix* MatB, TMatrix* MatRes);
  // MatRes := the cell-by-cell product; needs equal sizes.
  bool EMult(const TMatrix* MatB, TMatrix* MatRes);
  // VecRes := Self VecB (Self rows); needs NrOfColumns = VecB elements.
  bool Multiply(const TVector* VecB, TVector* VecRes);
  // VecRes := Self^T VecB (Self columns); needs NrOfRows = VecB elements.
  bool TransposeAndMultiply(const TVector* VecB, TVector* VecRes);

  // MatRes := (Self^T Self) / Norm, n x n for n = NrOfColumns, stored straight into MatRes's storage (no
  // per-cell event). One progress step per column i after an abort test. False when MatRes is nullptr or
  // Norm is 0 (nothing changed), and on an abort or a result that is not finite (MatRes partly written).
  bool Square(TMatrix* MatRes, double Norm);
  // Balances a square Self in place: passes of row / column scaling by f = sqrt(r / c) (r, c the off-diagonal
  // absolute sums of row and column i) until a pass's largest factor is below 1.05; a row or column whose
  // off-diagonal sum is 0 is left as it is. No event. False when Self is not square (unchanged) or when 200
  // passes did not converge (Self holds the similarity transform of the passes made).
  bool Balance();
  // The largest column or row sum of absolute values (0 for an empty matrix), the largest singular value, or
  // the square root of the sum of squared cells. ntSpectral raises EKRDMatrixError
  // "near singular covariance matrix" when the decomposition fails.
  double Norm(TNormType nt) const;
  // Crout's method with implicit partial pivoting: MatL (unit lower) and MatU (upper) with MatL MatU = Self
  // with its rows permuted. False, both untouched, when Self is not square or MatL or MatU is nullptr or both
  // are one matrix. Otherwise MatU := a copy of Self and MatL := n x n zeros; False after a zero row (MatU the
  // copy), a pivot below 1e-100 or factors that are not finite (MatU the unsplit factors); MatL stays zero.
  bool LUdecomposition(TMatrix* MatL, TMatrix* MatU) const;
  // The determinant by LU, 0 when the factorisation fails. A product beyond the range of Double raises
  // EKRDMatrixError `Component "<Name>": determinant out of range`.
  double Determinant() const;
  // Cholesky factor of a symmetric positive definite Self, read from its lower triangle and diagonal: MatL
  // receives L on and below its diagonal (resized to n x n, other cells kept), and the strictly upper triangle
  // of Self is overwritten with L^T (no event). False when Self is not square or MatL is nullptr (nothing
  // changed), or at the first diagonal value that is not positive (Self partly overwritten, MatL untouched).
  bool CholeskyDecomp(TMatrix* MatL);
  // Replaces a square Self (n >= 1) by its inverse, computed in working storage and committed only on success.
  // Progress: one step per column of the factorisation and per column of the solution (2 n), each followed by
  // the abort test. False, Self unchanged, when Self is empty or not square (no event), or singular (a zero row,
  // or a pivot below 1e-100 after scaling), aborted or with a result that is not finite; OnChange fires once
  // after the work, whatever its result. Working storage that cannot be allocated raises EKRDMatrixError
  // `Component "<Name>": not enough memory on heap`; exceptions of the hook or of OnChange pass unchanged.
  bool Invert();
  // The distance between the objects in rows obj1 and obj2 (a row outside reads as zeros) over all columns.
  // dmJaccard and dmDice give the similarity coefficients, 1 for two all-zero rows; dmUserDef gives 0 or the
  // Distance that OnCalcDistance sets.
  double DistanceOfObjects(TDistMode Mode, Integer obj1, Integer obj2);
  // Fills the N x N matrix DMat (N = NrOfRows, not resized, written through SetVal) with all row distances
  // and a zero diagonal. 0, or -1 when DMat is nullptr or not square, or -2 when its column count is not N
  // (tested last). DMat may be Self: the distances are then taken before any is written.
  Integer CalcDistMat(TDistMode Mode, TMatrix* DMat);

  // The XML file of the suite's pattern: root "matrix" with vers "6.0" and dim "2", the elements numcols and numrows,
  // then one <cell ix="column" iy="row">value</cell> per cell that is not 0 (also -0 is left out), row by row; values
  // with 15 significant digits as FloatToStr writes them ("NAN", "INF", "-INF" for the non-finite ones). DataID ""
  // writes the matrix's own DataID. The writers let the platform's errors pass; SaveAsXMLFile writes FName with the XML
  // declaration through a temporary file renamed over it.
  void WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const;
  void WriteToXMLStream(TStream& OutStream, bool CreateHeader, std::string_view DataID) const;
  void SaveAsXMLFile(const std::string& FName, std::string_view DataID) const;
  // Reads from the next root line of dim 2 whose id equals DataID without case (any id when DataID is "") up to
  // </matrix>: the counts of the file (this matrix's own where it states none) and its cells make the matrix, every
  // cell not listed 0, and DataID becomes the file's id in lower case. False, the matrix as it was, for a file without
  // such a root line, an element the format does not know, a bad number or index, a negative count, more than 2^28
  // cells or more than the input's bytes account for (file_cells.h: the bytes read from it behind the root line),
  // a count after the first cell, or an input that ends before </matrix>. OnChange fires once when a root line
  // was found. The EKRDMatrixError of Resize passes; LoadFromXMLFile opens FName and gives False for every failure.
  bool ReadFromOpenXMLFile(TextFile& F, std::string_view DataID);
  bool ReadFromXMLStream(TStream& InStream, std::string_view DataID);
  bool LoadFromXMLFile(const std::string& FName, std::string_view DataID);

  // The table text file: the lines "LoR HiR" and "LoC HiC", then one line per row r = LoR..HiR holding the cells (c,
  // r), c = LoC..HiC, each as StrReal(value, Precision width, Precision decimals) followed by a blank. The bounds go
  // through the range convention. Written through a temporary file renamed over FileName; False on any failure.
  bool StoreOnFile(Integer LoC, Integer LoR, Integer HiC, Integer HiR, const std::string& FileName) const;
  // Reads a table text file. AdjustMatrixSize resizes to HiC x HiR (the cells outside the block keep their values);
  // without it the matrix must have at least HiC columns and HiR rows, else nothing is read and the result is False.
  // The values, real numbers with a point and an optional exponent (or the texts of the non-finite values) separated by
  // blanks, tabs or line ends, go to their cells through SetVal. A file that cannot be read or whose header is not four
  // whole numbers of 0 or more (with High >= Low - 1), or that would resize the matrix beyond 2^28 cells or beyond the
  // cells its bytes account for (file_cells.h), gives False
  // without an event; after a good header OnChange fires once, and a bad value or a file ending before the block is
  // complete gives False with the matrix as it was.
  bool LoadFromFile(const std::string& FileName, bool AdjustMatrixSize);
  // AutoDetect True: a table without header, each line a row of values separated by blanks or tabs; the fields of the
  // first line give the columns, the lines up to the last one holding a value the rows. AdjustMatrixSize resizes to
  // that; values outside the matrix are dropped. A file that cannot be read, a bad value or fewer values than the table
  // needs gives False with the matrix as it was; OnChange fires once after the file was read. AutoDetect False: the
  // form above.
  bool LoadFromFile(const std::string& FileName, bool AdjustMatrixSize, bool AutoDetect);
  // The stream form at the stream's position: LoR, HiR, LoC, HiC, then the cells of the block row by row (columns
  // inner), all as Doubles in little-endian order; the bounds go through the range convention. A nullptr OutStream of
  // the first form becomes a new memory stream that the caller owns. No event.
  void SaveToStream(TMemoryStream*& OutStream, Integer LoC, Integer LoR, Integer HiC, Integer HiR) const;
  void SaveToStream(TStream& OutStream, Integer LoC, Integer LoR, Integer HiC, Integer HiR) const;
  // Reads the stream form from the stream's position, with the size rules of LoadFromFile (the bounds, Doubles, rounded
  // to the nearest integer). nullptr, a short or bad header: False without an event. After a good header OnChange fires
  // once; a block the stream does not hold in full gives False with the matrix as it was. Resize's EKRDMatrixError
  // passes.
  bool LoadFromStream(TStream* InStream, bool AdjustMatrixSize);

  TNotifyEvent OnChange;
  TSortExchgEvent OnSortExchange;
  TOnCalcDistanceEvent OnCalcDistance;

  // Rescaling per column or per row (matrix_transform.cpp), each ending with one OnChange. Mean and sample
  // variance come from MeanVar, medians and reference quantiles from Percentile of the column or row. A column
  // (row) is rescaled only when its spread is above 0. Result vectors may be nullptr; the Standardize and
  // QNormalize operations write them through SetVal without sizing them (positions beyond a vector's size are
  // dropped), the MeanCenter operations size Means to the columns (rows) first.
  void StandardizeColumns(TVector* Means, TVector* StdDevs);
  void StandardizeRows(TVector* Means, TVector* StdDevs);
  void QNormalizeColumns(double RefQuant, TVector* Medians, TVector* QuantDiffs);
  void QNormalizeRows(double RefQuant, TVector* Medians, TVector* QuantDiffs);
  void MeanCenterColumns(TVector* Means);
  void MeanCenterRows(TVector* Means);
  // Forward differences of order Order (1..10 and below NrOfRows, else nothing happens) down every column;
  // the matrix loses its last Order rows (Resize fires OnChange).
  void Diff(Integer Order);
  // Pearson's correlation of the cells of both matrices taken as pairs; 0 for fewer than three cells or no
  // spread. Another size, or nullptr, raises EKRDMatrixError "matrices do not match".
  double Correlate(const TMatrix* OtherMat) const;
  // One value per row (orVert, DestVec sized to NrOfRows) or per column (orHoriz, sized to NrOfColumns): the
  // minimum (from MaxRealDouble), maximum (from -MaxRealDouble), sum or mean of its cells, through
  // DestVec.SetVal. The mean of no cells raises EInvalidOp. nullptr: nothing.
  void EdgeVector(TOrientation Orient, TEdgeOp EdgeOp, TVector* DestVec) const;

  // Rearrangements (matrix_rearrange.cpp, matrix_sort.cpp), each ending with one OnChange. Transpose
  // exchanges the counts and leaves the storage exactly the new size (none when a count is 0); out of
  // memory raises EKRDMatrixError and keeps the matrix. An exchange index outside 1..count raises
  // EKRDMatrixError "specified column beyond data range" ("... row ...").
  bool Transpose();
  void MirrorColumns();
  void MirrorRows();
  void ExchangeColumns(Integer c1, Integer c2);
  void ExchangeRows(Integer r1, Integer r2);
  // Comb sort of rows LowRow..HighRow by their cell in column SortColIx (the cells of LowCol..HighCol move,
  // and the key cells with them when SortColIx lies outside); SortCols the same for columns by row SortRowIx.
  // Every exchange fires OnSortExchange (2, i, j, LowCol, HighCol) or (1, i, j, LowRow, HighRow); OnChange
  // once unless the range has one row (column). A key index outside 1..count raises EKRDMatrixError.
  void SortRows(Integer SortColIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow);
  void SortCols(Integer SortRowIx, bool Ascending, Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow);

  // Searches (matrix_search.cpp). Find: the cell of the validated ranges nearest to Value, the first in
  // column-major order among equally near ones; 0, 0 when none is nearer than MaxRealDouble. Note the order
  // of the range arguments. FindInSortedColumn: binary search for Value in column Col (1..NrOfColumns, else
  // EKRDMatrixError) sorted ascending or descending; the nearer of two neighbours, the higher row on a tie.
  void Find(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, double Value, Integer& ColIx,
            Integer& RowIx) const;
  Integer FindInSortedColumn(Integer Col, bool ColIsAscending, double Value) const;

  // Copies with vectors and the other matrices (matrix_vector_copy.cpp); every write goes through SetVal of
  // the target. CopyRowToVec: DestVec.Fill(0), then the cells FirstCol..LastCol (range convention, cut to
  // DestVec's size) of row Row (clamped to 1..NrOfRows) into elements 1, 2, ...; DestVec is never resized.
  // CopyColToVec likewise down column Col. nullptr: nothing.
  void CopyRowToVec(TVector* DestVec, Integer Row, Integer FirstCol, Integer LastCol) const;
  void CopyColToVec(TVector* DestVec, Integer Col, Integer FirstRow, Integer LastRow) const;
  // The source block (each bound clamped to the source's counts on its own, a reversed pair exchanged; layer
  // SourceLayer clamped to 1..NrOfLayers) to (DestCol, DestRow), then OnChange. nullptr: nothing.
  void CopyFrom(const TMat3D* MatSource, Integer SourceColLo, Integer SourceRowLo, Integer SourceColHi,
                Integer SourceRowHi, Integer SourceLayer, Integer DestCol, Integer DestRow);
  void CopyFrom(const TIntMatrix* MatSource, Integer SourceColLo, Integer SourceRowLo, Integer SourceColHi,
                Integer SourceRowHi, Integer DestCol, Integer DestRow);
  // The elements Source1stElem..SourceLastElem (VecSource's MakeValidElemRange) from (DestCol, DestRow)
  // onwards: along a row for dimX, down a column for dimY (the first form), nothing for dimL and dimT; then
  // OnChange (also for dimL and dimT). nullptr: nothing.
  void CopyFromVec(const TVector* VecSource, Integer Source1stElem, Integer SourceLastElem, Integer DestCol,
                   Integer DestRow);
  void CopyFromVec(TDims Dim, const TVector* VecSource, Integer Source1stElem, Integer SourceLastElem,
                   Integer DestCol, Integer DestRow);

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  bool Inside(Integer Nc, Integer Nr) const noexcept {
    return Nc >= 1 && Nc <= FNCol && Nr >= 1 && Nr <= FNRow;
  }
  template <class F>
  void ForEachCell(F&& f);
  void CentralMoments(Integer LowCol, Integer LowRow, Integer HighCol, Integer HighRow, double& Skewness,
                      double& Kurtosis, Integer& N) const;

  Integer FNCol = 0;
  Integer FNRow = 0;
  std::string FDataID;
  std::array<Integer, 2> FPrecis{15, -1};
  detail::TColumnStore<double> FStore;
};
