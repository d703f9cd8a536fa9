#include "module/commdata/header_writer.h"

#include <algorithm>
#include <array>

#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/io/textfile.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_stringl.h"

namespace {

constexpr char CRLF[] = "\r\n";

void AddKeyword(std::string& Out, std::string_view Keyword, std::string_view Value) {
  Out += '\\';
  Out += Keyword;
  Out += ' ';
  Out += Value;
  Out += CRLF;
}

void AddLine(std::string& Out, std::string_view Line) {
  Out += Line;
  Out += CRLF;
}

// S with every line end (CR LF, a lone CR, a lone LF) made CR LF; Lines receives the number of lines.
std::string WithCrLfLineEnds(std::string_view S, Integer& Lines) {
  std::string out;
  out.reserve(S.size());
  Lines = 1;
  for (std::size_t i = 0; i < S.size(); ++i) {
    const char c = S[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < S.size() && S[i + 1] == '\n') ++i;
      out += CRLF;
      ++Lines;
    } else {
      out += c;
    }
  }
  return out;
}

std::string CalibText(double Offset, double Factor, double Shift, const TMatrix& Coeffs, Integer ix) {
  bool shortForm = Shift == 0.0 && Factor == 1.0;
  for (Integer n = 2; n <= NumCoeffs && shortForm; ++n) shortForm = Coeffs.GetVal(n, ix) == 0.0;
  if (shortForm) return FormatReal(Coeffs.GetVal(1, ix), 14, -2) + " " + FormatReal(Offset, 14, -2);
  std::string s = "CP " + TrimBlanks(FormatReal(Shift, 13, -2));
  for (double v : {Factor, Offset}) s += " " + TrimBlanks(FormatReal(v, 13, -2));
  for (Integer n = 1; n <= NumCoeffs; ++n) s += " " + TrimBlanks(FormatReal(Coeffs.GetVal(n, ix), 13, -2));
  return s;
}

std::string ContentPart(Integer CType) {
  const Integer low = CType & 0xFF;
  std::string s(LayerTypeKeys[static_cast<std::size_t>(low < NumLayerTypes ? low : ctInvalid)]);
  const Integer order = (CType >> 8) & 7;
  if (order != 0) s += ";" + IntToStr(order);
  return s;
}

bool SameProperties(const TMetaData& M, TDims dd, Integer a, Integer b) {
  for (Integer n = 1; n <= NumCoeffs; ++n)
    if (M.SclCoeffs[dd]->GetVal(n, a) != M.SclCoeffs[dd]->GetVal(n, b)) return false;
  if (M.SclOffset[dd]->GetVal(a) != M.SclOffset[dd]->GetVal(b)) return false;
  if (M.SclFactor[dd]->GetVal(a) != M.SclFactor[dd]->GetVal(b)) return false;
  if (M.SclXShift[dd]->GetVal(a) != M.SclXShift[dd]->GetVal(b)) return false;
  if (M.ReverseFlag[dd]->GetBit(a) != M.ReverseFlag[dd]->GetBit(b)) return false;
  if (M.PropLabels[dd]->GetString(1, a) != M.PropLabels[dd]->GetString(1, b)) return false;
  if (dd == dimL) {
    if (M.LayerCType->GetVal(a) != M.LayerCType->GetVal(b)) return false;
    if (M.GroupNr->GetVal(a) != M.GroupNr->GetVal(b)) return false;
  }
  return true;
}

Integer AxisSize(const TMetaData& M, TDims dd) {
  switch (dd) {
    case dimX: return M.SizeX;
    case dimY: return M.SizeY;
    case dimL: return M.SizeL;
    default: return M.SizeT;
  }
}

std::string PhotoLine(const TPhotoInfo& P) {
  std::string s = IntToStr(P.TSlot) + ";" + IntToStr(P.Layer) + ";" + detail::SingleLine(P.FName) + ";";
  if (!P.CalPoints) return s;
  const TMatrix& m = *P.CalPoints;
  for (Integer i = 1; i <= m.NrOfRows(); ++i) {
    s += "[" + FormatSignificant(m.GetVal(1, i), 8, 5, true) + "," + FormatSignificant(m.GetVal(2, i), 8, 5, true) +
         "," + IntToStr(detail::RoundClampInt32(m.GetVal(3, i))) + "," +
         IntToStr(detail::RoundClampInt32(m.GetVal(4, i))) + "] ";
  }
  return s;
}

template <class Slots>
void AddNamedSlots(std::string& Out, std::string_view Keyword, const Slots& Names) {
  Integer count = 0;
  for (const std::string& s : Names) count += s.empty() ? 0 : 1;
  AddKeyword(Out, Keyword, IntToStr(count));
  Integer slot = 0;
  for (const std::string& s : Names) {
    ++slot;
    if (!s.empty()) AddLine(Out, IntToStr(slot) + ":" + detail::SingleLine(s));
  }
}

}  // namespace

std::string TMetaData::FormatCalib(TDims dd, Integer ix) const {
  return CalibText(SclOffset[dd]->GetVal(ix), SclFactor[dd]->GetVal(ix), SclXShift[dd]->GetVal(ix), *SclCoeffs[dd], ix);
}

std::string TMetaData::FormatInvCalib(TDims dd, Integer ix) const {
  return CalibText(SclOffsetInv[dd]->GetVal(ix), SclFactorInv[dd]->GetVal(ix), SclXShiftInv[dd]->GetVal(ix),
                   *SclCoeffsInv[dd], ix);
}

void TMetaData::GetAxProps(TDims dd, std::vector<std::string>& SL) const {
  SL.clear();
  const Integer n = AxisSize(*this, dd);
  Integer a = 1;
  while (a <= n) {
    Integer b = a + 1;
    while (b <= n && SameProperties(*this, dd, a, b)) ++b;
    std::string index = b == a + 1 ? IntToStr(a) : IntToStr(a) + ";" + IntToStr(b - 1);
    const std::string calib = FormatCalib(dd, a) + ";" + FormatInvCalib(dd, a);
    const std::string dir = ReverseFlag[dd]->GetBit(a) ? "R" : "N";
    const std::string label = detail::SingleLine(PropLabels[dd]->GetString(1, a));
    if (dd == dimL) {
      SL.push_back(index + ":" + ContentPart(LayerCType->GetVal(a)) + ":" + calib + ":" + dir + ":" +
                   IntToStr(GroupNr->GetVal(a)) + ":" + label);
    } else {
      SL.push_back(index + "::" + calib + ":" + dir + "::" + label);
    }
    a = b;
  }
}

namespace detail {

std::string SingleLine(std::string_view S) {
  std::string s(S);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string DataSetHeaderText(const TMetaData& M, Integer NumX, Integer NumY, Integer NumZ, Integer NumT) {
  std::string out;
  AddKeyword(out, "version", "4");
  AddKeyword(out, "datetime", M.DFileDateAsString());
  AddKeyword(out, "sizex", IntToStr(NumX));
  AddKeyword(out, "sizey", IntToStr(NumY));
  AddKeyword(out, "sizel", IntToStr(NumZ));
  AddKeyword(out, "sizet", IntToStr(NumT));
  Integer protocolLines = 0;
  const std::string protocol = WithCrLfLineEnds(M.DFileProtocol, protocolLines);
  AddKeyword(out, "description", IntToStr(protocolLines));
  AddLine(out, protocol);
  AddKeyword(out, "author", SingleLine(M.DFileAuthor));
  AddKeyword(out, "filetype", IntToStr(M.DFileType));
  AddKeyword(out, "tilepos", IntToStr(M.TilePosition.X) + " " + IntToStr(M.TilePosition.Y));
  const Integer tech = M.LayerTechData->NrOfElem();
  AddKeyword(out, "layertecdat", IntToStr((tech - 1) / 10 + 1));
  for (Integer i = 1; i <= tech; ++i) {
    out += IntToStr(M.LayerTechData->GetVal(i)) + " ";
    if (i % 10 == 0 || i == tech) out += CRLF;
  }
  AddKeyword(out, "sampleid", SingleLine(M.DFileSampleID));
  static constexpr std::array<std::string_view, 4> AxIdKeys = {"axidx", "axidy", "axidl", "axidt"};
  for (TDims d : {dimX, dimY, dimL, dimT}) AddKeyword(out, AxIdKeys[d], SingleLine(M.DFileAxIds[d]));
  AddKeyword(out, "datacrc", SingleLine(M.DataCubeCRC));
  static constexpr std::array<std::string_view, 4> PropsKeys = {"propsx", "propsy", "propsl", "propst"};
  std::vector<std::string> lines;
  for (TDims d : {dimX, dimY, dimL, dimT}) {
    M.GetAxProps(d, lines);
    AddKeyword(out, PropsKeys[d], IntToStr(static_cast<Int64>(lines.size())));
    for (const std::string& l : lines) AddLine(out, l);
  }
  AddNamedSlots(out, "maskids", M.MaskIDs);
  AddNamedSlots(out, "linkedfiles", M.LinkedFiles);
  const Integer photos = std::clamp(M.NumPhotos, 0, MaxPhotos);
  AddKeyword(out, "photos", IntToStr(photos));
  for (Integer i = 1; i <= photos; ++i) AddLine(out, PhotoLine(M.Photos[i]));
  return out;
}

}  // namespace detail

void WriteDataSetHeader(detail::TReplacementFile& Target, const TMetaData& MetaData, const TMat4D& Cube) {
  const std::string text = detail::DataSetHeaderText(MetaData, Cube.NrOfColumns(), Cube.NrOfRows(),
                                                     Cube.NrOfLayers(), Cube.NrOfTimeSlots());
  if (!Target.Pending()) detail::RaiseInOutError(Target.Target(), ENOENT);
  Target.WriteByName([&] {
    TextFile f;
    AssignFile(f, Target.Name());
    Append(f);
    Write(f, text);
    CloseFile(f);
  });
}

void WriteDataSetHeader(const std::string& FName, const TMetaData& MetaData, const TMat4D& Cube) {
  detail::TReplacementFile file(FName);
  if (const int error = file.CreateEmpty(); error != 0) detail::RaiseInOutError(FName, error);
  WriteDataSetHeader(file, MetaData, Cube);
  if (const int error = file.Commit(); error != 0) detail::RaiseInOutError(FName, error);
}
