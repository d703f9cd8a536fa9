// The table text file and the stream form of TMatrix and TIntMatrix: one block of cells with its index bounds.
// Both readers take the whole block before they change the matrix, so that a bad or short file leaves it alone.

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/io/streams.h"
#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_streams.h"
#include "suite/numerics/file_cells.h"
#include "suite/numerics/matrix/matrix_text_support.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmatrix.h"
#include "suite/numerics/vector/vector_text.h"

namespace {

// The bounds of a block as a file states them: rows LoR..HiR, columns LoC..HiC.
struct TBlock {
  Integer LoR = 0;
  Integer HiR = 0;
  Integer LoC = 0;
  Integer HiC = 0;

  // The writers give bounds of 0 or more, an empty dimension as High = Low - 1.
  bool Valid() const noexcept {
    return LoR >= 0 && HiR >= 0 && LoC >= 0 && HiC >= 0 && HiR >= LoR - 1 && HiC >= LoC - 1;
  }
  Int64 Cells() const noexcept { return (Int64(HiR) - LoR + 1) * (Int64(HiC) - LoC + 1); }
};

// Whether the block can be read into m: without AdjustMatrixSize m must reach that far already.
template <class M>
bool Fits(const M& m, const TBlock& b, bool AdjustMatrixSize) {
  if (AdjustMatrixSize) return true;
  return m.NrOfRows() >= b.HiR && m.NrOfColumns() >= b.HiC;
}

// Whether the bounds may be taken: valid, and with AdjustMatrixSize a size HiC x HiR whose store the file's
// Bytes account for, CellBytes for each cell.
template <class M>
bool Acceptable(const M& m, const TBlock& b, bool AdjustMatrixSize, Int64 Bytes, Int64 CellBytes) {
  if (!b.Valid()) return false;
  return !AdjustMatrixSize || (detail::CellsWithinFileCap({b.HiC, b.HiR}) &&
                               detail::CellsBackedByFile(detail::StoreCells(m, b.HiC, b.HiR), Bytes, CellBytes));
}

// The block's values, row by row, into m through SetVal, after the resize that AdjustMatrixSize asks for; then
// OnChange. The resize's EKRDMatrixError passes.
template <class M, class T>
void StoreBlock(M& m, const TBlock& b, const std::vector<T>& Values, bool AdjustMatrixSize) {
  if (AdjustMatrixSize) m.Resize(b.HiC, b.HiR);
  std::size_t k = 0;
  for (Integer r = b.LoR; r <= b.HiR; ++r)
    for (Integer c = b.LoC; c <= b.HiC; ++c) m.SetVal(c, r, Values[k++]);
  m.Changed();
}

// The next whitespace-separated token of F as a value; False at the end of the file or for a token that is no
// such number.
bool ReadToken(TextFile& F, double& V) {
  const std::string token = detail::ReadNumberToken(F);
  return !token.empty() && detail::WholeRealNumber(token, V);
}
bool ReadToken(TextFile& F, Integer& V) {
  const std::string token = detail::ReadNumberToken(F);
  return !token.empty() && detail::WholeInteger(token, V);
}

// Count values of F into Values; False when one is bad or missing. Memory grows with what the file holds.
template <class T>
bool ReadTokens(TextFile& F, Int64 Count, std::vector<T>& Values) {
  Values.clear();
  Values.reserve(static_cast<std::size_t>(std::min<Int64>(Count, 1 << 16)));
  for (Int64 k = 0; k < Count; ++k) {
    T v{};
    if (!ReadToken(F, v)) return false;
    Values.push_back(v);
  }
  return true;
}

std::string CellText(const TMatrix& m, double V) { return StrReal(V, m.GetFPrecis(1), m.GetFPrecis(2)); }
std::string CellText(const TIntMatrix&, Integer V) { return IntToStr(V); }

template <class M>
bool StoreTable(const M& m, Integer LoC, Integer LoR, Integer HiC, Integer HiR, const std::string& FileName) {
  m.MakeValidColRange(LoC, HiC);
  m.MakeValidRowRange(LoR, HiR);
  return detail::TryWriteReplacingTextFile(FileName, [&](TextFile& f) {
    WriteLn(f, IntToStr(LoR) + " " + IntToStr(HiR));
    WriteLn(f, IntToStr(LoC) + " " + IntToStr(HiC));
    std::string line;
    for (Integer r = LoR; r <= HiR; ++r) {
      line.clear();
      for (Integer c = LoC; c <= HiC; ++c) {
        line += CellText(m, m.GetVal(c, r));
        line += ' ';
      }
      WriteLn(f, line);
    }
  });
}

template <class M, class T>
bool LoadTable(M& m, const std::string& FileName, bool AdjustMatrixSize) {
  TBlock b;
  std::vector<T> values;
  bool complete = false;
  try {
    TextFile f;
    AssignFile(f, FileName);
    Reset(f);
    Integer* bounds[] = {&b.LoR, &b.HiR, &b.LoC, &b.HiC};
    for (Integer* x : bounds)
      if (!ReadToken(f, *x)) return false;
    // A size beyond what the file holds is refused at once. The block's values take memory as they arrive, and
    // the store of the new size is made only once the bytes read account for it (file_cells.h).
    if (!Acceptable(m, b, AdjustMatrixSize, detail::HeldBytes(f), 1)) return false;
    complete = Fits(m, b, AdjustMatrixSize) && ReadTokens(f, b.Cells(), values);
    if (complete && !Acceptable(m, b, AdjustMatrixSize, f.BytesTaken(), 1)) return false;
    CloseFile(f);
  } catch (const std::exception&) {
    return false;
  }
  if (!complete) {
    m.Changed();
    return false;
  }
  try {
    if (AdjustMatrixSize) m.Resize(b.HiC, b.HiR);
  } catch (const EKRDMatrixError&) {
    return false;
  }
  StoreBlock(m, b, values, false);
  return true;
}

void WriteItem(TStream& S, double V) { WriteDoubleToStream(S, V); }
void WriteItem(TStream& S, Integer V) { WriteInt32ToStream(S, V); }
bool ReadItem(TStream& S, double& V) {
  bool error = false;
  V = ReadDoubleFromStream(S, error);
  return !error;
}
bool ReadItem(TStream& S, Integer& V) {
  bool error = false;
  V = ReadInt32FromStream(S, error);
  return !error;
}
// A bound of the stream form: an Int32, or a Double rounded to the nearest Integer (halves to even).
template <class T>
bool ReadBound(TStream& S, Integer& Bound) {
  T v{};
  if (!ReadItem(S, v)) return false;
  if constexpr (std::is_same_v<T, double>)
    return detail::NearestInteger(v, Bound);
  else {
    Bound = v;
    return true;
  }
}

template <class T, class M>
void SaveBlockToStream(const M& m, TStream& S, Integer LoC, Integer LoR, Integer HiC, Integer HiR) {
  m.MakeValidColRange(LoC, HiC);
  m.MakeValidRowRange(LoR, HiR);
  for (const Integer bound : {LoR, HiR, LoC, HiC}) WriteItem(S, static_cast<T>(bound));
  for (Integer r = LoR; r <= HiR; ++r)
    for (Integer c = LoC; c <= HiC; ++c) WriteItem(S, m.GetVal(c, r));
}

template <class T, class M>
bool LoadBlockFromStream(M& m, TStream* S, bool AdjustMatrixSize) {
  if (S == nullptr) return false;
  TBlock b;
  for (Integer* x : {&b.LoR, &b.HiR, &b.LoC, &b.HiC})
    if (!ReadBound<T>(*S, *x)) return false;
  if (!Acceptable(m, b, AdjustMatrixSize, S->Size() - S->Position(), sizeof(T))) return false;
  // The stream must hold the block before room is made for it.
  if (!Fits(m, b, AdjustMatrixSize) || b.Cells() > (S->Size() - S->Position()) / Int64(sizeof(T))) {
    m.Changed();
    return false;
  }
  std::vector<T> values(static_cast<std::size_t>(b.Cells()));
  for (T& v : values)
    if (!ReadItem(*S, v)) {
      m.Changed();
      return false;
    }
  StoreBlock(m, b, values, AdjustMatrixSize);
  return true;
}

// The fields of a line of the plain table: the places where a character other than a blank or a tab is
// followed by one (or by the end of the line).
Integer FieldsOf(const std::string& Line) {
  Integer n = 0;
  for (std::size_t i = 0; i < Line.size(); ++i)
    if (Line[i] != ' ' && Line[i] != '\t' && (i + 1 == Line.size() || Line[i + 1] == ' ' || Line[i + 1] == '\t'))
      ++n;
  return n;
}

}  // namespace

bool TMatrix::StoreOnFile(Integer LoC, Integer LoR, Integer HiC, Integer HiR, const std::string& FileName) const {
  return StoreTable(*this, LoC, LoR, HiC, HiR, FileName);
}

bool TMatrix::LoadFromFile(const std::string& FileName, bool AdjustMatrixSize) {
  return LoadTable<TMatrix, double>(*this, FileName, AdjustMatrixSize);
}

bool TMatrix::LoadFromFile(const std::string& FileName, bool AdjustMatrixSize, bool AutoDetect) {
  if (!AutoDetect) return LoadFromFile(FileName, AdjustMatrixSize);
  Integer fields = 0;
  Int64 rows = 1;
  std::vector<double> values;
  bool complete = false;
  try {
    TextFile f;
    AssignFile(f, FileName);
    Reset(f);
    std::string line;
    ReadLn(f, line);
    fields = FieldsOf(line);
    // Blank lines at the end hold no row.
    for (Int64 n = 2; !Eof(f); ++n) {
      ReadLn(f, line);
      if (FieldsOf(line) > 0) rows = n;
    }
    if (rows > INT32_MAX) return false;
    Reset(f);
    complete = ReadTokens(f, fields * rows, values);
    CloseFile(f);
  } catch (const std::exception&) {
    return false;
  }
  if (!complete) {
    Changed();
    return false;
  }
  const TBlock b{1, static_cast<Integer>(rows), 1, fields};
  try {
    if (AdjustMatrixSize) Resize(b.HiC, b.HiR);
  } catch (const EKRDMatrixError&) {
    return false;
  }
  StoreBlock(*this, b, values, false);
  return true;
}

void TMatrix::SaveToStream(TMemoryStream*& OutStream, Integer LoC, Integer LoR, Integer HiC, Integer HiR) const {
  if (OutStream == nullptr) OutStream = new TMemoryStream();
  SaveBlockToStream<double>(*this, *OutStream, LoC, LoR, HiC, HiR);
}

void TMatrix::SaveToStream(TStream& OutStream, Integer LoC, Integer LoR, Integer HiC, Integer HiR) const {
  SaveBlockToStream<double>(*this, OutStream, LoC, LoR, HiC, HiR);
}

bool TMatrix::LoadFromStream(TStream* InStream, bool AdjustMatrixSize) {
  return LoadBlockFromStream<double>(*this, InStream, AdjustMatrixSize);
}

bool TIntMatrix::StoreOnFile(Integer LoC, Integer LoR, Integer HiC, Integer HiR, const std::string& FileName) const {
  return StoreTable(*this, LoC, LoR, HiC, HiR, FileName);
}

bool TIntMatrix::LoadFromFile(const std::string& FileName, bool AdjustMatrixSize) {
  return LoadTable<TIntMatrix, Integer>(*this, FileName, AdjustMatrixSize);
}

void TIntMatrix::SaveToStream(TMemoryStream*& OutStream, Integer LoC, Integer LoR, Integer HiC, Integer HiR) const {
  if (OutStream == nullptr) OutStream = new TMemoryStream();
  SaveBlockToStream<Integer>(*this, *OutStream, LoC, LoR, HiC, HiR);
}

void TIntMatrix::SaveToStream(TStream& OutStream, Integer LoC, Integer LoR, Integer HiC, Integer HiR) const {
  SaveBlockToStream<Integer>(*this, OutStream, LoC, LoR, HiC, HiR);
}

bool TIntMatrix::LoadFromStream(TStream* InStream, bool AdjustMatrixSize) {
  return LoadBlockFromStream<Integer>(*this, InStream, AdjustMatrixSize);
}
