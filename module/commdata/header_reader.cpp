// Reading a data-set header into a TMetaData (the format is described in header_writer.h).
//
// The reader works on a copy of the meta data and hands the result over only when the whole file was read, so
// an error (a file that cannot be opened, a count or index that is no integer) leaves the object as it was.
// Counts announce lines; the reader stops at the end of the file whatever a count says and never allocates by a
// count. Index ranges are clamped to the axis' containers. A field missing from a line reads as empty, a number
// field that holds no number (a value the writer could not write as a number) as 0.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "module/commdata/metadata.h"
#include "module/commdata/photo_transform.h"
#include "platform/io/textfile.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_math1.h"
#include "suite/foundation/KRD_stringl.h"

namespace {

enum TKeyword {
  kwDateTime, kwVersion, kwSizeX, kwSizeY, kwSizeL, kwSizeT, kwDescription, kwAuthor, kwAxIdX, kwAxIdY, kwAxIdL,
  kwAxIdT, kwDataCrc, kwCertificate, kwPropsX, kwPropsY, kwPropsT, kwPropsL, kwSampleId, kwPhotos, kwMaskIds,
  kwFileType, kwTilePos, kwLayerTecDat, kwLinkedFiles, kwUnknown
};

constexpr std::array<std::string_view, kwUnknown> Keywords = {
    "datetime", "version", "sizex",  "sizey",       "sizel",    "sizet",    "description", "author", "axidx",
    "axidy",    "axidl",   "axidt",  "datacrc",     "certificate", "propsx", "propsy",     "propst", "propsl",
    "sampleid", "photos",  "maskids", "filetype",   "tilepos",  "layertecdat", "linkedfiles"};

TKeyword FindKeyword(std::string_view Word) {
  for (std::size_t i = 0; i < Keywords.size(); ++i)
    if (Keywords[i] == Word) return static_cast<TKeyword>(i);
  return kwUnknown;
}

// S cut at every occurrence of Delimiter; unlike SplitAtDelimiter no piece is shortened, so long calibration
// parts and point lists survive.
std::vector<std::string> SplitAll(std::string_view S, std::string_view Delimiter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = S.find(Delimiter, start);
    if (at == std::string_view::npos) break;
    parts.emplace_back(S.substr(start, at - start));
    start = at + Delimiter.size();
  }
  parts.emplace_back(S.substr(start));
  return parts;
}

std::string Field(const std::vector<std::string>& Parts, std::size_t Number) {
  return Number >= 1 && Number <= Parts.size() ? Parts[Number - 1] : std::string();
}

// Fields First..Last (1-based, clamped to the parts) joined again by Delimiter: a last field that may hold the
// delimiter itself (a unit label, a photo's file name) is taken whole.
std::string FieldsJoined(const std::vector<std::string>& Parts, std::size_t First, std::size_t Last,
                         std::string_view Delimiter) {
  std::string joined;
  const std::size_t first = std::max<std::size_t>(First, 1);
  for (std::size_t n = first; n <= std::min(Last, Parts.size()); ++n) {
    if (n > first) joined += Delimiter;
    joined += Parts[n - 1];
  }
  return joined;
}

// The number of a field that starts at Pos and ends before the next Delimiter (or at the end of the text); Pos is
// left on that delimiter. A field that is no number (the asterisks of a value whose exponent needs three digits,
// the texts of the non-finite values) reads as 0 and is passed over whole, so that the fields after it keep their
// values.
double NumberField(std::string_view Text, int DecSepMode, char Delimiter, int& Pos) {
  const double value = ScanFloatNumber(Text, true, DecSepMode, Pos);
  const auto inField = [&] {
    return Pos >= 1 && static_cast<std::size_t>(Pos) <= Text.size() &&
           Text[static_cast<std::size_t>(Pos) - 1] != Delimiter;
  };
  if (!inField()) return value;
  while (inField()) ++Pos;
  return 0.0;
}

// One calibration: offset + sum of Coeffs[n] * ((position) * Factor - Shift)^n.
struct TCalib {
  double Offset = 0.0;
  double Factor = 1.0;
  double Shift = 0.0;
  std::array<double, NumCoeffs> Coeffs{};
};

bool NonBlankFrom(std::string_view S, int Pos) {
  for (std::size_t i = static_cast<std::size_t>(std::max(Pos, 1)) - 1; i < S.size(); ++i)
    if (S[i] != ' ') return true;
  return false;
}

// Reads the short form "c1 offset" or the long form "CP shift factor offset c1 .. c6", fields separated by blanks.
TCalib ScanCalib(std::string_view Text) {
  TCalib c;
  int pos = 1;
  const Int64 cp = Pos("CP", Text);
  if (cp > 0) {
    pos = static_cast<int>(cp) + 2;
    c.Shift = NumberField(Text, 3, ' ', pos);
  }
  c.Coeffs[0] = NumberField(Text, 3, ' ', pos);
  c.Offset = NumberField(Text, 3, ' ', pos);
  if (NonBlankFrom(Text, pos)) {
    c.Factor = c.Coeffs[0];
    for (double& k : c.Coeffs) k = NumberField(Text, 3, ' ', pos);
  }
  return c;
}

// The inverse of a linear forward calibration, for headers that carry none.
TCalib LinearInverse(const TCalib& Forward) {
  TCalib inv;
  if (Forward.Coeffs[0] == 0.0) {
    inv.Coeffs[0] = 1.0;
  } else {
    inv.Coeffs[0] = 1.0 / Forward.Coeffs[0];
    inv.Offset = -Forward.Offset / Forward.Coeffs[0];
  }
  return inv;
}

void StoreCalib(TVector& Offset, TVector& Factor, TVector& Shift, TMatrix& Coeffs, Integer ix, const TCalib& c) {
  Offset.SetVal(ix, c.Offset);
  Factor.SetVal(ix, c.Factor);
  Shift.SetVal(ix, c.Shift);
  for (Integer n = 1; n <= NumCoeffs; ++n) Coeffs.SetVal(n, ix, c.Coeffs[static_cast<std::size_t>(n - 1)]);
}

class THeaderReader {
public:
  THeaderReader(const std::string& FName, TMetaData& Target) : M(Target) { AssignFile(F, FName); }

  Integer Run();

private:
  bool NextLine(std::string& Line) {
    if (Eof(F)) return false;
    ReadLn(F, Line);
    return true;
  }
  void Apply(TKeyword Key, const std::string& Value);
  void ReadDescription(Integer n);
  void ReadTechData(Integer n);
  template <class Slots>
  void ReadNamedSlots(Integer n, Slots& Names);
  void ReadPhotos(Integer n);
  void ReadPhotoLine(TPhotoInfo& P, const std::string& Line);
  void ReadAxPropLine(TDims dim, const std::string& Line);
  Integer AxisCapacity(TDims dim) const;

  TMetaData& M;
  TextFile F;
  Integer FResult = 0;
  Integer FVersion = 1;
  Integer FRangeCounter = 0;
};

Integer THeaderReader::Run() {
  Reset(F);
  std::string line;
  while (NextLine(line)) {
    if (line.empty() || line[0] != '\\') continue;
    const std::size_t blank = line.find(' ');
    const std::string word = blank == std::string::npos ? line.substr(1) : line.substr(1, blank - 1);
    const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    const TKeyword key = FindKeyword(word);
    if (key == kwUnknown)
      FResult = -2;
    else
      Apply(key, value);
  }
  CloseFile(F);
  return FResult;
}

void THeaderReader::Apply(TKeyword Key, const std::string& Value) {
  switch (Key) {
    case kwDateTime: {
      int err = 0;
      M.DFileDate = ParseDateTimeByFormat(Value, "yyyy-MM-dd HH:mm:ss", lgEnglish, err);
      if (err != 0) FResult = -3;
      break;
    }
    case kwVersion: FVersion = StrToInt(Value); break;
    case kwSizeX: M.SizeX = StrToInt(Value); break;
    case kwSizeY: M.SizeY = StrToInt(Value); break;
    case kwSizeL: M.SizeL = StrToInt(Value); break;
    case kwSizeT: M.SizeT = StrToInt(Value); break;
    case kwDescription: ReadDescription(StrToInt(Value)); break;
    case kwAuthor: M.DFileAuthor = TrimBlanks(Value); break;
    case kwAxIdX: M.DFileAxIds[dimX] = Value; break;
    case kwAxIdY: M.DFileAxIds[dimY] = Value; break;
    case kwAxIdL: M.DFileAxIds[dimL] = Value; break;
    case kwAxIdT: M.DFileAxIds[dimT] = Value; break;
    case kwDataCrc: M.DataCubeCRC = Value; break;
    case kwCertificate: M.Certificate = Value; break;
    case kwSampleId: M.DFileSampleID = Value; break;
    case kwPropsX:
    case kwPropsY:
    case kwPropsT:
    case kwPropsL: {
      const TDims dim = Key == kwPropsX ? dimX : Key == kwPropsY ? dimY : Key == kwPropsT ? dimT : dimL;
      const Integer n = StrToInt(Value);
      std::string line;
      for (Integer i = 1; i <= n && NextLine(line); ++i) ReadAxPropLine(dim, line);
      break;
    }
    case kwFileType: M.DFileType = static_cast<TQrnlFileType>(StrToInt(Value) & 0xFF); break;
    case kwTilePos: {
      int pos = 1;
      M.TilePosition.X = ScanDecimalInt(Value, pos);
      M.TilePosition.Y = ScanDecimalInt(Value, pos);
      break;
    }
    case kwLayerTecDat: ReadTechData(StrToInt(Value)); break;
    case kwMaskIds: ReadNamedSlots(StrToInt(Value), M.MaskIDs); break;
    case kwLinkedFiles: ReadNamedSlots(StrToInt(Value), M.LinkedFiles); break;
    case kwPhotos: ReadPhotos(StrToInt(Value)); break;
    case kwUnknown: break;
  }
}

void THeaderReader::ReadDescription(Integer n) {
  std::string text;
  std::string line;
  for (Integer i = 1; i <= n && NextLine(line); ++i) text += line;
  if (Pos("<body>", text) == 0) text = "<html><body>" + text + "</body></html>";
  M.DFileProtocol = std::move(text);
}

void THeaderReader::ReadTechData(Integer n) {
  M.LayerTechData->Fill(0);
  std::string text;
  std::string line;
  for (Integer i = 1; i <= n && NextLine(line); ++i) text += " " + line;
  int pos = 1;
  for (Integer i = 1; i <= M.LayerTechData->NrOfElem(); ++i) M.LayerTechData->SetVal(i, ScanDecimalInt(text, pos));
}

template <class Slots>
void THeaderReader::ReadNamedSlots(Integer n, Slots& Names) {
  for (std::string& s : Names) s.clear();
  std::string line;
  for (Integer i = 1; i <= n && NextLine(line); ++i) {
    const Int64 colon = Pos(":", line);
    const Integer slot = StrToInt(Copy(line, 1, colon - 1));
    if (slot >= 1 && slot <= Slots::Count) Names[slot] = TrimBlanks(Copy(line, colon + 1));
  }
}

void THeaderReader::ReadPhotos(Integer n) {
  M.NumPhotos = 0;
  const Integer wanted = std::clamp(n, 0, MaxPhotos);
  std::string line;
  for (Integer i = 1; i <= wanted && NextLine(line); ++i) {
    ReadPhotoLine(M.Photos[i], line);
    M.NumPhotos = i;
  }
}

void THeaderReader::ReadPhotoLine(TPhotoInfo& P, const std::string& Line) {
  // The points follow the last ";": the file name between the second and that one may hold ";" itself.
  const std::vector<std::string> fields = SplitAll(Line, ";");
  const std::size_t last = std::max<std::size_t>(fields.size(), 4);
  P.TSlot = StrToInt(Field(fields, 1));
  P.Layer = StrToInt(Field(fields, 2));
  P.FName = FieldsJoined(fields, 3, last - 1, ";");
  const std::vector<std::string> pieces = SplitAll(Field(fields, last), "] [");
  if (!P.CalPoints) P.CalPoints = std::make_unique<TMatrix>(nullptr);
  P.CalPoints->Resize(4, static_cast<Integer>(pieces.size()));
  Integer row = 0;
  for (const std::string& raw : pieces) {
    ++row;
    std::string_view piece = raw;
    while (!piece.empty() && piece.front() == '[') piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ']' || piece.back() == ' ')) piece.remove_suffix(1);
    int pos = 1;
    for (Integer col = 1; col <= 4; ++col) {
      P.CalPoints->SetVal(col, row, NumberField(piece, 1, ',', pos));
      ++pos;
    }
  }
  if (!P.PTF) P.PTF = std::make_unique<TMatrix>(nullptr);
  if (!P.PTFInv) P.PTFInv = std::make_unique<TMatrix>(nullptr);
  P.PTF->Resize(3, 2);
  P.PTFInv->Resize(3, 2);
  CalcPhotoTransform(*P.CalPoints, *P.PTF, *P.PTFInv, P.RsqrX, P.RsqrY);
}

Integer THeaderReader::AxisCapacity(TDims dim) const {
  Integer n = std::max({M.SclOffset[dim]->NrOfElem(), M.SclFactor[dim]->NrOfElem(), M.SclXShift[dim]->NrOfElem(),
                        M.SclOffsetInv[dim]->NrOfElem(), M.SclFactorInv[dim]->NrOfElem(),
                        M.SclXShiftInv[dim]->NrOfElem(), M.SclCoeffs[dim]->NrOfRows(), M.SclCoeffsInv[dim]->NrOfRows(),
                        M.PropLabels[dim]->NrOfRows(), M.ReverseFlag[dim]->Size()});
  if (dim == dimL) n = std::max({n, M.LayerCType->NrOfElem(), M.GroupNr->NrOfElem()});
  return n;
}

void THeaderReader::ReadAxPropLine(TDims dim, const std::string& Line) {
  const std::vector<std::string> f = SplitAll(Line, ":");

  std::string content = Field(f, 2);
  if (SameText(content, "badpixmask")) content = "pixmask";
  Integer order = 0;
  if (const Int64 semi = Pos(";", content); semi > 0) {
    order = StrToInt(Copy(content, semi + 1));
    content = Copy(content, 1, semi - 1);
  }
  Integer ctype = 0;
  const auto found = std::find(LayerTypeKeys.begin(), LayerTypeKeys.end(), content);
  if (found != LayerTypeKeys.end())
    ctype = static_cast<Integer>(found - LayerTypeKeys.begin());
  else if (dim == dimL)
    FResult = -1;

  const std::string calib = Field(f, 3);
  const Int64 semi = Pos(";", calib);
  const std::string fwdText = semi > 0 ? Copy(calib, 1, semi - 1) : calib;
  const std::string invText = semi > 0 ? Copy(calib, semi + 1) : std::string();
  const TCalib fwd = ScanCalib(fwdText);
  const TCalib inv = TrimBlanks(invText).empty() ? LinearInverse(fwd) : ScanCalib(invText);

  const std::string index = Field(f, 1);
  Integer first = 0;
  Integer last = 0;
  const Int64 range = Pos(";", index);
  if (range == 0) {
    first = last = StrToInt(index);
  } else {
    first = StrToInt(Copy(index, 1, range - 1));
    last = StrToInt(Copy(index, range + 1));
    if (FVersion == 1 && dim == dimL) ++FRangeCounter;
  }
  Integer group = 1;
  if (dim == dimL) group = FVersion == 1 ? (range == 0 ? 1 : FRangeCounter) : StrToInt(Field(f, 5));
  // The label is the last field: a ":" in it is part of it.
  const std::string label = FieldsJoined(f, FVersion == 1 ? 5 : 6, f.size(), ":");
  const bool reversed = LowerCase(Field(f, 4)) == "r";
  const Integer cvalue = static_cast<Integer>(static_cast<Cardinal>(ctype) + 256u * static_cast<Cardinal>(order));

  first = std::max(first, 1);
  last = std::min(last, AxisCapacity(dim));
  for (Integer i = first; i <= last; ++i) {
    M.PropLabels[dim]->SetString(1, i, label);
    M.ReverseFlag[dim]->SetBit(i, reversed);
    StoreCalib(*M.SclOffset[dim], *M.SclFactor[dim], *M.SclXShift[dim], *M.SclCoeffs[dim], i, fwd);
    StoreCalib(*M.SclOffsetInv[dim], *M.SclFactorInv[dim], *M.SclXShiftInv[dim], *M.SclCoeffsInv[dim], i, inv);
    if (dim == dimL) {
      M.GroupNr->SetVal(i, group);
      M.LayerCType->SetVal(i, cvalue);
    }
  }
}

}  // namespace

Integer TMetaData::LoadMetaData(const std::string& FName) {
  TMetaData work(nullptr);
  CopyAllInto(work);
  work.NumPhotos = 0;
  work.ExtractAndSetFileInfo(FName);
  const Integer result = THeaderReader(FName, work).Run();
  // Records beyond NumPhotos hold no matrices.
  for (Integer i = work.NumPhotos + 1; i <= MaxPhotos; ++i) work.Photos[i].FreeMatrices();
  SwapContent(work);
  return result;
}
