// The data-set header written from meta data with hostile field values (texts with line ends, blanks, field
// separators and any byte; numbers out of every range, non-finite ones included) and read back: what the writer
// writes either reads back, without a problem code, as the format carries it, or is refused cleanly (the
// writer's error, or the reader's, which then leaves its meta data as it was).
//
// "As the format carries it": the date to the second (one outside the years 1..9999 as the time alone), one-line
// texts with CR and LF made blanks, the author, mask names and linked-file names without surrounding blanks, the
// protocol's lines joined (wrapped in a body when it has none), layer types beyond the known ones as
// "invalid ct" with only the derivative order's three bits, the inverse calibration of a run of equal indices
// taken from its first index, a photo without calibration points with one point (0, 0, 0, 0); numbers as their
// written texts, the photos' pixel coordinates rounded, and a number whose text holds no number (a field of
// asterisks for an exponent of three digits, a non-finite value) as 0. And the header then written from what
// was read reads back to itself.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "module/commdata.h"
#include "module/commdata/header_writer.h"
#include "platform/runtime/rounding.h"
#include "suite/foundation/KRD_math1.h"
#include "suite/foundation/KRD_stringl.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The fields of the input, taken one after the other (each in a statement of its own, so that the order does not
// depend on the compiler); past its end every field is 0 or empty.
class TInput {
public:
  TInput(const std::uint8_t* Data, std::size_t Size) : D(Data), N(Size) {}
  std::uint8_t Byte() { return P < N ? D[P++] : 0; }
  Integer Int() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return static_cast<Integer>(v);
  }
  double Real() {
    static constexpr double Specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          -0.0,
                                          1e100,
                                          9.9999999949e99,
                                          -9.99999999e99,
                                          1e-100,
                                          std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::denorm_min()};
    switch (const std::uint8_t kind = Byte(); kind % 4) {
      case 0: {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | Byte();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
      }
      case 1: return static_cast<std::int8_t>(Byte());
      case 2: return static_cast<std::int8_t>(Byte()) / 16.0;
      default: return Specials[(kind / 4) % std::size(Specials)];
    }
  }
  std::string Text() {
    const std::size_t size = std::min<std::size_t>(Byte(), N - P);
    std::string s(reinterpret_cast<const char*>(D) + P, size);
    P += size;
    return s;
  }

private:
  const std::uint8_t* D;
  std::size_t N;
  std::size_t P = 0;
};

const TDims Axes[] = {dimX, dimY, dimL, dimT};

Integer AxisSize(const TMetaData& M, TDims D) {
  return D == dimX ? M.SizeX : D == dimY ? M.SizeY : D == dimL ? M.SizeL : M.SizeT;
}

// One calibration of one index: offset, factor, shift, coefficients 1..6.
struct TCalibValues {
  double V[9] = {};
};

TCalibValues CalibOf(const TMetaData& M, TDims D, Integer I, bool Inverse) {
  TCalibValues c;
  c.V[0] = (Inverse ? M.SclOffsetInv : M.SclOffset)[D]->GetVal(I);
  c.V[1] = (Inverse ? M.SclFactorInv : M.SclFactor)[D]->GetVal(I);
  c.V[2] = (Inverse ? M.SclXShiftInv : M.SclXShift)[D]->GetVal(I);
  for (Integer n = 1; n <= NumCoeffs; ++n) c.V[2 + n] = (Inverse ? M.SclCoeffsInv : M.SclCoeffs)[D]->GetVal(n, I);
  return c;
}

void SetCalib(TMetaData& M, TDims D, Integer I, bool Inverse, const TCalibValues& C) {
  (Inverse ? M.SclOffsetInv : M.SclOffset)[D]->SetVal(I, C.V[0]);
  (Inverse ? M.SclFactorInv : M.SclFactor)[D]->SetVal(I, C.V[1]);
  (Inverse ? M.SclXShiftInv : M.SclXShift)[D]->SetVal(I, C.V[2]);
  for (Integer n = 1; n <= NumCoeffs; ++n) (Inverse ? M.SclCoeffsInv : M.SclCoeffs)[D]->SetVal(n, I, C.V[2 + n]);
}

// Hostile values, or (by a switch) a linear calibration, so that the short form is written too.
TCalibValues HostileCalib(TInput& In) {
  TCalibValues c;
  const bool linear = In.Byte() % 2 == 0;
  c.V[0] = In.Real();
  c.V[3] = In.Real();
  if (linear) {
    c.V[1] = 1;
    return c;
  }
  for (const int k : {1, 2, 4, 5, 6, 7, 8}) c.V[k] = In.Real();
  return c;
}

void Fill(TMetaData& M, TInput& In) {
  Integer sizes[4];
  for (Integer& n : sizes) n = 1 + In.Byte() % 3;
  M.ResizeContainers(sizes[0], sizes[1], sizes[2], sizes[3]);
  M.Clear();
  M.DFileDate = In.Real();
  M.DFileAuthor = In.Text();
  M.DFileSampleID = In.Text();
  for (std::string& id : M.DFileAxIds) id = In.Text();
  M.DataCubeCRC = In.Text();
  M.DFileProtocol = In.Text();
  M.DFileType = static_cast<TQrnlFileType>(In.Byte());
  M.TilePosition.X = In.Int();
  M.TilePosition.Y = In.Int();
  for (Integer i = 1; i <= M.SizeL; ++i) M.LayerTechData->SetVal(i, In.Int());
  for (const TDims d : Axes) {
    for (Integer i = 1; i <= AxisSize(M, d); ++i) {
      // An index like the one before it, but for its inverse calibration, makes a run.
      if (i > 1 && In.Byte() % 2 == 0) {
        SetCalib(M, d, i, false, CalibOf(M, d, i - 1, false));
        M.ReverseFlag[d]->SetBit(i, M.ReverseFlag[d]->GetBit(i - 1));
        M.PropLabels[d]->SetString(1, i, M.PropLabels[d]->GetString(1, i - 1));
        if (d == dimL) {
          M.LayerCType->SetVal(i, M.LayerCType->GetVal(i - 1));
          M.GroupNr->SetVal(i, M.GroupNr->GetVal(i - 1));
        }
      } else {
        SetCalib(M, d, i, false, HostileCalib(In));
        M.ReverseFlag[d]->SetBit(i, In.Byte() % 2 == 1);
        M.PropLabels[d]->SetString(1, i, In.Text());
        if (d == dimL) {
          M.LayerCType->SetVal(i, In.Int());
          M.GroupNr->SetVal(i, In.Int());
        }
      }
      SetCalib(M, d, i, true, HostileCalib(In));
    }
  }
  for (int n = In.Byte() % 4; n > 0; --n) {
    const Integer slot = 1 + In.Byte() % MaxMaskIDs;
    M.MaskIDs[slot] = In.Text();
  }
  for (int n = In.Byte() % 3; n > 0; --n) {
    const Integer slot = 1 + In.Byte() % MaxLinkedFiles;
    M.LinkedFiles[slot] = In.Text();
  }
  M.NumPhotos = In.Byte() % 4;
  for (Integer p = 1; p <= M.NumPhotos; ++p) {
    TPhotoInfo& photo = M.Photos[p];
    photo.TSlot = In.Int();
    photo.Layer = In.Int();
    photo.FName = In.Text();
    const Integer points = In.Byte() % 4;
    if (points == 0 && In.Byte() % 2 == 0) continue;  // no matrix at all
    photo.CalPoints = std::make_unique<TMatrix>(nullptr);
    photo.CalPoints->Resize(4, points);
    for (Integer r = 1; r <= points; ++r)
      for (Integer c = 1; c <= 4; ++c) photo.CalPoints->SetVal(c, r, In.Real());
  }
}

std::string SavedHeader(const TMetaData& M, const std::string& Name) {
  TMat4D cube(nullptr);
  cube.Resize(M.SizeX, M.SizeY, M.SizeL, M.SizeT);
  const std::string file = fuzz::ScratchFile(Name);
  WriteDataSetHeader(file, M, cube);
  return file;
}

std::string HeaderText(const TMetaData& M) { return detail::DataSetHeaderText(M, M.SizeX, M.SizeY, M.SizeL, M.SizeT); }

// Meta data of the given one's sizes in the state a reader starts from.
std::unique_ptr<TMetaData> Fresh(const TMetaData& Like) {
  auto m = std::make_unique<TMetaData>(nullptr);
  m->ResizeContainers(Like.SizeX, Like.SizeY, Like.SizeL, Like.SizeT);
  m->Clear();
  m->DFileAuthor = "fresh";
  return m;
}

// Reads File into R: False when the reader refused it cleanly, leaving R as it was.
bool ReadBack(TMetaData& R, const std::string& File, Integer& Result) {
  const std::string before = HeaderText(R);
  try {
    Result = R.LoadMetaData(File);
    return true;
  } catch (const Exception&) {
    FUZZ_CHECK(HeaderText(R) == before);
    return false;
  }
}

std::string Carried(std::string_view S) { return detail::SingleLine(S); }
std::string CarriedTrimmed(std::string_view S) { return TrimBlanks(detail::SingleLine(S)); }

std::string CarriedProtocol(std::string_view S) {
  std::string joined;
  for (const char c : S)
    if (c != '\r' && c != '\n') joined += c;
  return joined.find("<body>") == std::string::npos ? "<html><body>" + joined + "</body></html>" : joined;
}

// A date outside the years 1..9999 is written with the date part "0000-00-00", which reads as the time alone.
std::string CarriedDate(const std::string& Written) {
  return Written.rfind("0000-00-00 ", 0) == 0 ? "1899-12-30 " + Written.substr(11) : Written;
}

Integer CarriedLayerType(Integer C) {
  const Integer low = C & 0xFF;
  return (low < NumLayerTypes ? low : ctInvalid) + 256 * ((C >> 8) & 7);
}

// A number text that holds no number: the field of asterisks of an exponent of three digits, or the text of a
// non-finite value ("+Inf", "-Inf", "Nan").
bool NoNumber(const std::string& Text) { return Text.find_first_of("*IN") != std::string::npos; }

// A number as the header carries it: its text, or 0 when that holds no number.
bool SameNumber(double Written, double Read, const std::function<std::string(double)>& Format) {
  const std::string w = Format(Written);
  return NoNumber(w) ? Read == 0 : Format(Read) == w;
}

bool SameNumber(double Written, double Read, int Width) {
  return SameNumber(Written, Read, [Width](double V) { return FormatReal(V, Width, -2); });
}

bool ShortForm(const TCalibValues& C) {
  if (C.V[1] != 1.0 || C.V[2] != 0.0) return false;
  for (int k = 4; k <= 8; ++k)
    if (C.V[k] != 0.0) return false;
  return true;
}

bool SameCalib(const TCalibValues& Written, const TCalibValues& Read) {
  if (ShortForm(Written)) return SameNumber(Written.V[0], Read.V[0], 14) && SameNumber(Written.V[3], Read.V[3], 14);
  for (int k = 0; k < 9; ++k)
    if (!SameNumber(Written.V[k], Read.V[k], 13)) return false;
  return true;
}

// The first index of the run of equal indices that I belongs to, by the axis-property lines written.
Integer RunStart(const TMetaData& M, TDims D, Integer I) {
  std::vector<std::string> lines;
  M.GetAxProps(D, lines);
  Integer start = 1;
  for (const std::string& line : lines) {
    int pos = 1;
    const Integer first = ScanDecimalInt(line, pos);
    if (first <= I) start = first;
  }
  return start;
}

void CheckCarried(const TMetaData& W, const TMetaData& R) {
  FUZZ_CHECK(R.SizeX == W.SizeX && R.SizeY == W.SizeY && R.SizeL == W.SizeL && R.SizeT == W.SizeT);
  FUZZ_CHECK(R.DFileDateAsString() == CarriedDate(W.DFileDateAsString()));
  FUZZ_CHECK(R.DFileAuthor == CarriedTrimmed(W.DFileAuthor));
  FUZZ_CHECK(R.DFileSampleID == Carried(W.DFileSampleID));
  for (const TDims d : Axes) FUZZ_CHECK(R.DFileAxIds[d] == Carried(W.DFileAxIds[d]));
  FUZZ_CHECK(R.DataCubeCRC == Carried(W.DataCubeCRC));
  FUZZ_CHECK(R.DFileProtocol == CarriedProtocol(W.DFileProtocol));
  FUZZ_CHECK(R.DFileType == W.DFileType);
  FUZZ_CHECK(R.TilePosition.X == W.TilePosition.X && R.TilePosition.Y == W.TilePosition.Y);
  for (Integer i = 1; i <= W.SizeL; ++i) FUZZ_CHECK(R.LayerTechData->GetVal(i) == W.LayerTechData->GetVal(i));
  for (const TDims d : Axes) {
    for (Integer i = 1; i <= AxisSize(W, d); ++i) {
      FUZZ_CHECK(R.PropLabels[d]->GetString(1, i) == Carried(W.PropLabels[d]->GetString(1, i)));
      FUZZ_CHECK(R.ReverseFlag[d]->GetBit(i) == W.ReverseFlag[d]->GetBit(i));
      FUZZ_CHECK(SameCalib(CalibOf(W, d, i, false), CalibOf(R, d, i, false)));
      FUZZ_CHECK(SameCalib(CalibOf(W, d, RunStart(W, d, i), true), CalibOf(R, d, i, true)));
      if (d != dimL) continue;
      FUZZ_CHECK(R.LayerCType->GetVal(i) == CarriedLayerType(W.LayerCType->GetVal(i)));
      FUZZ_CHECK(R.GroupNr->GetVal(i) == W.GroupNr->GetVal(i));
    }
  }
  for (Integer s = 1; s <= MaxMaskIDs; ++s) FUZZ_CHECK(R.MaskIDs[s] == CarriedTrimmed(W.MaskIDs[s]));
  for (Integer s = 1; s <= MaxLinkedFiles; ++s) FUZZ_CHECK(R.LinkedFiles[s] == CarriedTrimmed(W.LinkedFiles[s]));
  FUZZ_CHECK(R.NumPhotos == W.NumPhotos);
  for (Integer p = 1; p <= W.NumPhotos; ++p) {
    const TPhotoInfo& w = W.Photos[p];
    const TPhotoInfo& r = R.Photos[p];
    FUZZ_CHECK(r.TSlot == w.TSlot && r.Layer == w.Layer);
    FUZZ_CHECK(r.FName == Carried(w.FName));
    const Integer points = w.CalPoints ? w.CalPoints->NrOfRows() : 0;
    FUZZ_CHECK(r.CalPoints && r.CalPoints->NrOfRows() == std::max(points, 1));
    for (Integer i = 1; i <= points; ++i) {
      for (Integer c = 1; c <= 2; ++c)
        FUZZ_CHECK(SameNumber(w.CalPoints->GetVal(c, i), r.CalPoints->GetVal(c, i),
                              [](double V) { return FormatSignificant(V, 8, 5, true); }));
      for (Integer c = 3; c <= 4; ++c)
        FUZZ_CHECK(r.CalPoints->GetVal(c, i) == detail::RoundClampInt32(w.CalPoints->GetVal(c, i)));
    }
    for (Integer c = 1; c <= 4 && points == 0; ++c) FUZZ_CHECK(r.CalPoints->GetVal(c, 1) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TInput in(Data, Size);
  TMetaData w(nullptr);
  Fill(w, in);
  std::string file;
  try {
    file = SavedHeader(w, "written.qrnl");
  } catch (const Exception&) {
    return 0;  // refused by the writer
  }
  const std::unique_ptr<TMetaData> r = Fresh(w);
  Integer result = 0;
  if (!ReadBack(*r, file, result)) return 0;
  FUZZ_CHECK(result == 0);
  CheckCarried(w, *r);

  const std::string again = SavedHeader(*r, "again.qrnl");
  const std::unique_ptr<TMetaData> r2 = Fresh(w);
  FUZZ_CHECK(ReadBack(*r2, again, result) && result == 0);
  FUZZ_CHECK(HeaderText(*r2) == HeaderText(*r));
  return 0;
}
