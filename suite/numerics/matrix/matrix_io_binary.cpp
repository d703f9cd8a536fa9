// The binary matrix file of the two-dimensional matrices, TMatrix (Doubles) and TIntMatrix (Int32).

#include <vector>

#include "suite/numerics/file_cells.h"
#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/binary_file.h"
#include "suite/numerics/matrix/matrix_text_support.h"
#include "suite/numerics/matrix/percent_steps.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

using detail::kBinaryRecordSize;


// Column Nc, rows Row0 + 1 .. Row0 + Count, of a dense matrix: its own storage.
const double* ColumnPiece(const TMatrix& M, Integer Nc, Integer Row0, Integer, std::vector<double>&) {
  return M.ColumnData(Nc) + Row0;
}
// Of a TIntMatrix: the dense storage, or the cells as GetVal reads them copied to Scratch.
const Integer* ColumnPiece(const TIntMatrix& M, Integer Nc, Integer Row0, Integer Count,
                           std::vector<Integer>& Scratch) {
  if (!M.IsSparse()) return M.ColumnData(Nc) + Row0;
  Scratch.resize(static_cast<std::size_t>(Count));
  for (Integer i = 0; i < Count; ++i) Scratch[static_cast<std::size_t>(i)] = M.GetVal(Nc, Row0 + 1 + i);
  return Scratch.data();
}

// Writes the matrix's file. Progress: whether Fire receives the progress of the values.
template <class T, class M, class Target, class FireF>
void SaveBinary2D(const M& Matrix, Target& FName, bool Progress, FireF&& Fire) {
  const Integer cols = Matrix.NrOfColumns();
  const Integer rows = Matrix.NrOfRows();
  const detail::TBinaryMatrixHeader header{cols, rows, 0, 0, Matrix.DataID()};
  detail::WriteBinaryMatrixFile(FName, header, [&](detail::TBinaryRecordWriter& Writer) {
    std::vector<T> scratch;
    // Values First .. First + Count - 1 (0-based, column by column), in pieces within one column.
    const auto put = [&](Int64 First, Int64 Count) {
      while (Count > 0) {
        const auto col = static_cast<Integer>(First / rows) + 1;
        const auto row0 = static_cast<Integer>(First % rows);
        const auto n = static_cast<Integer>(std::min<Int64>(Count, rows - row0));
        Writer.Put(ColumnPiece(Matrix, col, row0, n, scratch), static_cast<Int64>(n) * Int64{sizeof(T)});
        First += n;
        Count -= n;
      }
    };
    detail::WithPercentSteps(static_cast<Int64>(cols) * rows, Progress, put, Fire);
  });
}

template <class T, class M, class FireF>
void LoadBinary2D(M& Matrix, const std::string& FName, bool Progress, FireF&& Fire) {
  TRecordFile file(kBinaryRecordSize);
  file.Reset(FName, fmOpenRead);
  const detail::TBinaryMatrixHeader header = detail::ReadBinaryHeaderRecord(file);
  if (header.NumZ != 0 || header.NumT != 0 || header.NumX < 0 || header.NumY < 0)
    detail::RaiseComponentError<EKRDMatrixError>(&Matrix, detail::kWrongFormat);
  const Int64 n = static_cast<Int64>(header.NumX) * header.NumY;
  if (!detail::BinaryFileHoldsValues(file, n, kBinaryRecordSize / Int64{sizeof(T)})) file.RaiseReadBeyondEnd();
  // A dimension of 0 holds no value but the store keeps a column or a row: the header's other count must still
  // be accounted for by the file.
  if (!detail::CellsBackedByFile(detail::StoreCells(Matrix, header.NumX, header.NumY),
                                 (file.FileSize() - 1) * kBinaryRecordSize, sizeof(T)))
    detail::RaiseComponentError<EKRDMatrixError>(&Matrix, detail::kWrongFormat);
  std::vector<T> values;
  detail::GuardAllocation(&Matrix, [&] { values.resize(static_cast<std::size_t>(n)); });
  detail::TBinaryRecordReader reader(file, 0, sizeof(T));
  reader.Take(values.data(), n * Int64{sizeof(T)});
  file.CloseFile();

  Matrix.Resize(header.NumX, header.NumY);
  Matrix.SetDataID(header.DataID);
  const Integer rows = header.NumY;
  const auto store = [&](Int64 First, Int64 Count) {
    for (Int64 k = First; k < First + Count; ++k)
      Matrix.SetVal(static_cast<Integer>(k / rows) + 1, static_cast<Integer>(k % rows) + 1,
                    values[static_cast<std::size_t>(k)]);
  };
  detail::WithPercentSteps(n, Progress, store, Fire);
}

bool ReadBinaryHeader2D(const std::string& FName, Integer& NrColumns, Integer& NrRows, std::string& DataID) {
  TRecordFile file(kBinaryRecordSize);
  file.Reset(FName, fmOpenRead);
  const detail::TBinaryMatrixHeader header = detail::ReadBinaryHeaderRecord(file);
  file.CloseFile();
  NrColumns = header.NumX;
  NrRows = header.NumY;
  DataID = header.DataID;
  return header.NumZ == 0 && header.NumT == 0;
}

void NoProgress(Integer) {}

}  // namespace

void TMatrix::SaveBinary(const std::string& FName) const { SaveBinary2D<double>(*this, FName, false, NoProgress); }

void TMatrix::LoadBinary(const std::string& FName) { LoadBinary2D<double>(*this, FName, false, NoProgress); }

bool TMatrix::ReadBinaryHeader(const std::string& FName, Integer& NrColumns, Integer& NrRows,
                               std::string& DataID) const {
  return ReadBinaryHeader2D(FName, NrColumns, NrRows, DataID);
}

void TIntMatrix::SaveBinary(const std::string& FName) {
  SaveBinary2D<Integer>(*this, FName, bool(OnPercentDone), [this](Integer Percent) { FirePercentDone(Percent); });
}

void TIntMatrix::SaveBinary(detail::TReplacementFile& Target) {
  SaveBinary2D<Integer>(*this, Target, bool(OnPercentDone), [this](Integer Percent) { FirePercentDone(Percent); });
}

void TIntMatrix::LoadBinary(const std::string& FName) {
  LoadBinary2D<Integer>(*this, FName, bool(OnPercentDone), [this](Integer Percent) { FirePercentDone(Percent); });
}

bool TIntMatrix::ReadBinaryHeader(const std::string& FName, Integer& NrColumns, Integer& NrRows,
                                  std::string& DataID) const {
  return ReadBinaryHeader2D(FName, NrColumns, NrRows, DataID);
}
