// The XML files of the four matrix classes. One writer and one reader serve all of them, each class described by
// a traits struct: its comment and root line, its counts with their element names, its cell attributes and the
// order in which its cells are written.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/io/streams.h"
#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_streams.h"
#include "suite/foundation/math1/numconv.h"
#include "suite/numerics/file_cells.h"
#include "suite/numerics/matrix/matrix_text_support.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmat3d.h"
#include "suite/numerics/matrix/tmat4d.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

// The tags of the body, in this order; the last entry stands for every other tag and for the end of the input.
enum TMatrixTag { tagNumCols, tagNumRows, tagNumPlanes, tagNumTimeSlots, tagCell, tagMatrix, tagEndMatrix,
                  tagInvalid };
constexpr std::string_view TagList[] = {"numcols", "numrows",  "numplanes", "numtimeslots",
                                        "cell",    "matrix",   "/matrix",   "invalidtag"};
constexpr std::string_view SizeElements[] = {"numcols", "numrows", "numplanes", "numtimeslots"};
constexpr std::string_view RootName = "matrix";

constexpr detail::TXmlAttribute Dim2[] = {{"dim", "2"}};
constexpr detail::TXmlAttribute Dim3[] = {{"dim", "3"}};
constexpr detail::TXmlAttribute Dim4[] = {{"dim", "4"}};

std::string ValueText(double V) { return FloatToStr(V); }
std::string ValueText(Integer V) { return IntToStr(V); }
bool ValueOf(std::string_view Text, double& V) { return detail::WholeRealNumber(Text, V); }
bool ValueOf(std::string_view Text, Integer& V) { return detail::WholeInteger(Text, V); }

struct TMatrixXml {
  using M = TMatrix;
  using Value = double;
  static constexpr int Dim = 2;
  static constexpr Integer MinCount = 0;
  static constexpr detail::TXmlRootSpec Root{"TMatrix", RootName, "6.0", Dim2};
  static constexpr std::array<std::string_view, Dim> Index{"ix", "iy"};
  using Ix = std::array<Integer, Dim>;

  static Ix Counts(const M& m) { return {m.NrOfColumns(), m.NrOfRows()}; }
  static std::unique_ptr<M> Fresh(const M&) { return std::make_unique<M>(nullptr); }
  static bool Capped(const M&) { return true; }
  static void Shape(M& w, const Ix& n) { w.ResizeAndClear(n[0], n[1]); }
  static void Set(M& w, const Ix& i, Value v) { w.SetVal(i[0], i[1], v); }
  template <class F>
  static void ForEachNonZero(const M& m, F&& f) {
    for (Integer r = 1; r <= m.NrOfRows(); ++r)
      for (Integer c = 1; c <= m.NrOfColumns(); ++c)
        if (const double v = m.CellRef(c, r); v != 0) f(Ix{c, r}, v);
  }
};

struct TIntMatrixXml {
  using M = TIntMatrix;
  using Value = Integer;
  static constexpr int Dim = 2;
  static constexpr Integer MinCount = 0;
  static constexpr detail::TXmlRootSpec Root{"TIntMatrix", RootName, "6.0", Dim2};
  static constexpr std::array<std::string_view, Dim> Index{"ix", "iy"};
  using Ix = std::array<Integer, Dim>;

  static Ix Counts(const M& m) { return {m.NrOfColumns(), m.NrOfRows()}; }
  static std::unique_ptr<M> Fresh(const M& like) {
    if (like.IsSparse()) return std::unique_ptr<M>(TIntMatrix::CreateSparse(nullptr, like.AllocBy()));
    return std::make_unique<M>(nullptr);
  }
  // The sparse form holds counts without cells.
  static bool Capped(const M& w) { return !w.IsSparse(); }
  static void Shape(M& w, const Ix& n) {
    if (w.IsSparse())
      w.Resize(n[0], n[1]);
    else
      w.ResizeAndClear(n[0], n[1]);
  }
  static void Set(M& w, const Ix& i, Value v) { w.SetVal(i[0], i[1], v); }
  template <class F>
  static void ForEachNonZero(const M& m, F&& f) {
    if (!m.IsSparse()) {
      for (Integer r = 1; r <= m.NrOfRows(); ++r)
        for (Integer c = 1; c <= m.NrOfColumns(); ++c)
          if (const Integer v = m.CellRef(c, r); v != 0) f(Ix{c, r}, v);
      return;
    }
    // The list runs by column; the file by row.
    std::vector<TSpMatElemInt> cells;
    for (const TSpMatElemInt& e : m.SparseElements())
      if (e.value != 0 && e.colidx <= m.NrOfColumns() && e.rowidx <= m.NrOfRows()) cells.push_back(e);
    std::sort(cells.begin(), cells.end(), [](const TSpMatElemInt& a, const TSpMatElemInt& b) {
      return a.rowidx != b.rowidx ? a.rowidx < b.rowidx : a.colidx < b.colidx;
    });
    for (const TSpMatElemInt& e : cells) f(Ix{e.colidx, e.rowidx}, e.value);
  }
};

struct TMat3DXml {
  using M = TMat3D;
  using Value = double;
  static constexpr int Dim = 3;
  static constexpr Integer MinCount = 1;
  static constexpr detail::TXmlRootSpec Root{"TMat3D", RootName, "6.0", Dim3};
  static constexpr std::array<std::string_view, Dim> Index{"ix", "iy", "iz"};
  using Ix = std::array<Integer, Dim>;

  static Ix Counts(const M& m) { return {m.NrOfColumns(), m.NrOfRows(), m.NrOfLayers()}; }
  static std::unique_ptr<M> Fresh(const M&) { return std::make_unique<M>(nullptr); }
  static bool Capped(const M&) { return true; }
  static void Shape(M& w, const Ix& n) { w.ResizeAndClear(n[0], n[1], n[2]); }
  static void Set(M& w, const Ix& i, Value v) { w.SetVal(i[0], i[1], i[2], v); }
  template <class F>
  static void ForEachNonZero(const M& m, F&& f) {
    for (Integer z = 1; z <= m.NrOfLayers(); ++z)
      for (Integer y = 1; y <= m.NrOfRows(); ++y)
        for (Integer x = 1; x <= m.NrOfColumns(); ++x)
          if (const double v = m.Data()[m.Index(x, y, z)]; v != 0) f(Ix{x, y, z}, v);
  }
};

struct TMat4DXml {
  using M = TMat4D;
  using Value = double;
  static constexpr int Dim = 4;
  static constexpr Integer MinCount = 1;
  static constexpr detail::TXmlRootSpec Root{"TMat4D", RootName, "1.0", Dim4};
  static constexpr std::array<std::string_view, Dim> Index{"ix", "iy", "il", "it"};
  using Ix = std::array<Integer, Dim>;

  static Ix Counts(const M& m) { return {m.NrOfColumns(), m.NrOfRows(), m.NrOfLayers(), m.NrOfTimeSlots()}; }
  static std::unique_ptr<M> Fresh(const M&) { return std::make_unique<M>(nullptr); }
  static bool Capped(const M&) { return true; }
  static void Shape(M& w, const Ix& n) { w.ResizeAndClear(n[0], n[1], n[2], n[3]); }
  static void Set(M& w, const Ix& i, Value v) { w.SetVal(i[0], i[1], i[2], i[3], v); }
  template <class F>
  static void ForEachNonZero(const M& m, F&& f) {
    // The storage runs column fastest, then row, layer and time slot: the order of the file.
    const double* cell = m.Data();
    for (Integer t = 1; t <= m.NrOfTimeSlots(); ++t)
      for (Integer z = 1; z <= m.NrOfLayers(); ++z)
        for (Integer y = 1; y <= m.NrOfRows(); ++y)
          for (Integer x = 1; x <= m.NrOfColumns(); ++x, ++cell)
            if (*cell != 0) f(Ix{x, y, z, t}, *cell);
  }
};

// Writes the matrix line by line through Line(text), each line to be ended by CR LF.
template <class Traits, class LineSink>
void WriteMatrixXml(const typename Traits::M& m, bool CreateHeader, std::string_view DataID, LineSink&& Line) {
  const std::string id = DataID.empty() ? m.DataID() : std::string(DataID);
  for (const std::string& line : detail::XmlPatternHeadLines(CreateHeader, Traits::Root, id)) Line(line);
  const auto counts = Traits::Counts(m);
  for (int d = 0; d < Traits::Dim; ++d) {
    const std::string name(SizeElements[d]);
    Line("<" + name + ">" + IntToStr(counts[d]) + "</" + name + ">");
  }
  std::string line;
  Traits::ForEachNonZero(m, [&](const typename Traits::Ix& ix, typename Traits::Value v) {
    line = "<cell";
    for (int d = 0; d < Traits::Dim; ++d) {
      line += ' ';
      line += Traits::Index[d];
      line += "=\"";
      line += IntToStr(ix[d]);
      line += '"';
    }
    line += '>';
    line += ValueText(v);
    line += "</cell>";
    Line(line);
  });
  Line(detail::XmlRootEndTag(RootName));
}

// The index written as Key="digits" in the attribute text (names and quotes as the writers put them).
bool AttributeIndex(std::string_view Attributes, std::string_view Key, Integer& Value) {
  std::string pattern(Key);
  pattern += "=\"";
  const std::size_t at = Attributes.find(pattern);
  if (at == std::string_view::npos) return false;
  const std::size_t from = at + pattern.size();
  const std::size_t quote = Attributes.find('"', from);
  if (quote == std::string_view::npos) return false;
  return detail::WholeInteger(Attributes.substr(from, quote - from), Value);
}

// One reading of a matrix from its root line on: the counts declared so far and the matrix being built aside,
// which replaces the target only when the body ended with </matrix>. A store of up to XmlCellsWithoutBytes cells is
// made at the first cell; a larger one only once the bytes read behind the root line account for its cells (one
// byte each, file_cells.h), the cells before that kept in a list, so that a file that claims more than it holds
// costs the memory of what was read of it.
template <class Traits>
class TMatrixXmlReader {
public:
  using M = typename Traits::M;

  // Bytes: what the input still holds behind the root line, which must account for the cells of the store;
  // Taken(): the bytes read behind the root line so far.
  TMatrixXmlReader(const M& Target, Int64 Bytes, std::function<Int64()> Taken)
      : FDeclared(Traits::Counts(Target)), FWork(Traits::Fresh(Target)), FBytes(Bytes), FTaken(std::move(Taken)) {}

  // Applies one element of the body: 0 go on, 1 the end tag was reached, -1 stop with failure.
  int ApplyXmlElement(Integer Tag, const std::string& Attributes, const std::string& Content) {
    switch (Tag) {
      case tagNumCols:
      case tagNumRows:
      case tagNumPlanes:
      case tagNumTimeSlots: {
        if (Tag >= Traits::Dim) return 0;
        // Counts behind the first cell would resize cells already placed; the writers never put them there.
        if (!FirstCell) return -1;
        Integer n = 0;
        if (!detail::WholeInteger(Content, n) || n < Traits::MinCount) return -1;
        FDeclared[static_cast<std::size_t>(Tag)] = n;
        return 0;
      }
      case tagCell: {
        if (FirstCell && !CloseCounts()) return -1;
        typename Traits::Ix ix{};
        for (int d = 0; d < Traits::Dim; ++d)
          if (!AttributeIndex(Attributes, Traits::Index[d], ix[d])) return -1;
        typename Traits::Value v{};
        if (!ValueOf(Content, v)) return -1;
        if (FShaped) {
          Traits::Set(*FWork, ix, v);
        } else {
          FPending.push_back({ix, v});
          if (FTaken() >= FStoreCells) MakeStore();
        }
        return 0;
      }
      case tagMatrix:
        return 0;
      case tagEndMatrix:
        return 1;
      default:
        return -1;
    }
  }

  // After the end tag: makes the store where no cell or too few bytes came before. False when the counts are out
  // of bounds or the bytes read do not account for the store.
  bool Finish() {
    if (FirstCell && !CloseCounts()) return false;
    if (FShaped) return true;
    if (FTaken() < FStoreCells) return false;
    MakeStore();
    return true;
  }
  M& Work() { return *FWork; }

private:
  // Closes the counts at the first cell (or at the end tag): False when the store is beyond the cap or beyond
  // the bytes that the input holds; a store that needs no bytes is made at once.
  bool CloseCounts() {
    FirstCell = false;
    // A count of 0 still makes a dense store of one column or row.
    if (Traits::Capped(*FWork)) {
      Int64 cells = 1;
      for (const Integer n : FDeclared) {
        const Integer kept = std::max<Integer>(n, 1);
        if (cells > detail::MaxMatrixCellsFromFile / kept) return false;
        cells *= kept;
      }
      if (cells > detail::XmlCellsWithoutBytes) {
        if (!detail::CellsBackedByFile(cells, FBytes, 1)) return false;
        FStoreCells = cells;
        return true;
      }
    }
    MakeStore();
    return true;
  }

  // Makes the store and places the cells kept until then.
  void MakeStore() {
    Traits::Shape(*FWork, FDeclared);
    FShaped = true;
    for (const auto& [ix, v] : FPending) Traits::Set(*FWork, ix, v);
    std::vector<std::pair<typename Traits::Ix, typename Traits::Value>>().swap(FPending);
  }

  // True from the root line until the counts have been closed.
  bool FirstCell = true;
  bool FShaped = false;
  typename Traits::Ix FDeclared;
  std::unique_ptr<M> FWork;
  Int64 FBytes;
  std::function<Int64()> FTaken;
  Int64 FStoreCells = 0;  // the cells of a store that waits for the bytes read to account for them
  std::vector<std::pair<typename Traits::Ix, typename Traits::Value>> FPending;
};

// The dim attribute of a lower-cased root line: the integer behind the first dim=", 0 without one.
Integer RootDim(std::string_view LowerLine) {
  constexpr std::string_view key = "dim=\"";
  const std::size_t at = LowerLine.find(key);
  if (at == std::string_view::npos) return 0;
  int pos = static_cast<int>(at + key.size()) + 1;
  return ScanDecimalInt(LowerLine, pos);
}

// The bytes that a source has given so far, and all that it holds (a text file's as file_cells.h counts them).
Int64 BytesRead(TextFile& F) { return F.BytesTaken(); }
Int64 BytesRead(TStream& S) { return S.Position(); }
Int64 BytesHeld(TextFile& F) { return detail::HeldBytes(F); }
Int64 BytesHeld(TStream& S) { return S.Size(); }

// The reading common to the stream and the text file: Source is either.
template <class Traits, class Source>
bool ReadMatrixXml(typename Traits::M& m, Source& Src, std::string_view DataID) {
  const detail::TXmlRootLineCheck dimCheck = [](std::string_view lower) { return RootDim(lower) == Traits::Dim; };
  std::string lower, id;
  if (!detail::FindXmlRootLine(Src, RootName, DataID, dimCheck, lower, id)) return false;
  const Int64 start = BytesRead(Src);
  TMatrixXmlReader<Traits> reader(m, BytesHeld(Src) - start, [&Src, start] { return BytesRead(Src) - start; });
  std::string attributes, content;
  int state = 0;
  while (state == 0) {
    Integer tag = tagInvalid;
    if constexpr (std::is_same_v<Source, TextFile>)
      tag = ReadXmlTagFromTextFile(Src, TagList, attributes, content);
    else
      tag = ReadXmlTagFromStream(Src, TagList, attributes, content);
    state = reader.ApplyXmlElement(tag, attributes, content);
  }
  const bool ok = state == 1 && reader.Finish();
  if (ok) {
    m.SwapCells(reader.Work());
    m.SetDataID(id);
  }
  m.Changed();
  return ok;
}

template <class Traits>
void SaveMatrixXml(const typename Traits::M& m, const std::string& FName, std::string_view DataID) {
  detail::WriteReplacingTextFile(FName, [&](TextFile& f) {
    WriteMatrixXml<Traits>(m, true, DataID, [&](std::string_view line) { WriteLn(f, line); });
  });
}

template <class Traits>
bool LoadMatrixXml(typename Traits::M& m, const std::string& FName, std::string_view DataID) {
  try {
    TextFile f;
    AssignFile(f, FName);
    Reset(f);
    const bool ok = ReadMatrixXml<Traits>(m, f, DataID);
    CloseFile(f);
    return ok;
  } catch (const std::exception&) {
    return false;
  }
}

template <class Traits>
void WriteMatrixXmlFile(const typename Traits::M& m, TextFile& F, bool CreateHeader, std::string_view DataID) {
  WriteMatrixXml<Traits>(m, CreateHeader, DataID, [&](std::string_view line) { WriteLn(F, line); });
}

template <class Traits>
void WriteMatrixXmlStream(const typename Traits::M& m, TStream& S, bool CreateHeader, std::string_view DataID) {
  WriteMatrixXml<Traits>(m, CreateHeader, DataID, [&](std::string_view line) { WriteLineToStream(S, line); });
}

}  // namespace

void TMatrix::WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const {
  WriteMatrixXmlFile<TMatrixXml>(*this, F, CreateHeader, DataID);
}
void TMatrix::WriteToXMLStream(TStream& OutStream, bool CreateHeader, std::string_view DataID) const {
  WriteMatrixXmlStream<TMatrixXml>(*this, OutStream, CreateHeader, DataID);
}
void TMatrix::SaveAsXMLFile(const std::string& FName, std::string_view DataID) const {
  SaveMatrixXml<TMatrixXml>(*this, FName, DataID);
}
bool TMatrix::ReadFromOpenXMLFile(TextFile& F, std::string_view DataID) {
  return ReadMatrixXml<TMatrixXml>(*this, F, DataID);
}
bool TMatrix::ReadFromXMLStream(TStream& InStream, std::string_view DataID) {
  return ReadMatrixXml<TMatrixXml>(*this, InStream, DataID);
}
bool TMatrix::LoadFromXMLFile(const std::string& FName, std::string_view DataID) {
  return LoadMatrixXml<TMatrixXml>(*this, FName, DataID);
}

void TIntMatrix::WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const {
  WriteMatrixXmlFile<TIntMatrixXml>(*this, F, CreateHeader, DataID);
}
void TIntMatrix::WriteToXMLStream(TStream& OutStream, bool CreateHeader, std::string_view DataID) const {
  WriteMatrixXmlStream<TIntMatrixXml>(*this, OutStream, CreateHeader, DataID);
}
void TIntMatrix::SaveAsXMLFile(const std::string& FName, std::string_view DataID) const {
  SaveMatrixXml<TIntMatrixXml>(*this, FName, DataID);
}
bool TIntMatrix::ReadFromOpenXMLFile(TextFile& F, std::string_view DataID) {
  return ReadMatrixXml<TIntMatrixXml>(*this, F, DataID);
}
bool TIntMatrix::ReadFromXMLStream(TStream& InStream, std::string_view DataID) {
  return ReadMatrixXml<TIntMatrixXml>(*this, InStream, DataID);
}
bool TIntMatrix::LoadFromXMLFile(const std::string& FName, std::string_view DataID) {
  return LoadMatrixXml<TIntMatrixXml>(*this, FName, DataID);
}

void TMat3D::WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const {
  WriteMatrixXmlFile<TMat3DXml>(*this, F, CreateHeader, DataID);
}
void TMat3D::WriteToXMLStream(TStream& OutStream, bool CreateHeader, std::string_view DataID) const {
  WriteMatrixXmlStream<TMat3DXml>(*this, OutStream, CreateHeader, DataID);
}
void TMat3D::SaveAsXMLFile(const std::string& FName, std::string_view DataID) const {
  SaveMatrixXml<TMat3DXml>(*this, FName, DataID);
}
bool TMat3D::ReadFromOpenXMLFile(TextFile& F, std::string_view DataID) {
  return ReadMatrixXml<TMat3DXml>(*this, F, DataID);
}
bool TMat3D::ReadFromXMLStream(TStream& InStream, std::string_view DataID) {
  return ReadMatrixXml<TMat3DXml>(*this, InStream, DataID);
}
bool TMat3D::LoadFromXMLFile(const std::string& FName, std::string_view DataID) {
  return LoadMatrixXml<TMat3DXml>(*this, FName, DataID);
}

void TMat4D::WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const {
  WriteMatrixXmlFile<TMat4DXml>(*this, F, CreateHeader, DataID);
}
void TMat4D::SaveAsXMLFile(const std::string& FName, std::string_view DataID) const {
  SaveMatrixXml<TMat4DXml>(*this, FName, DataID);
}
bool TMat4D::ReadFromOpenXMLFile(TextFile& F, std::string_view DataID) {
  return ReadMatrixXml<TMat4DXml>(*this, F, DataID);
}
bool TMat4D::LoadFromXMLFile(const std::string& FName, std::string_view DataID) {
  return LoadMatrixXml<TMat4DXml>(*this, FName, DataID);
}
