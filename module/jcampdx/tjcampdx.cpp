#include "module/jcampdx/tjcampdx.h"

#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "module/jcampdx/packed_number.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/math1/scanfloat.h"

namespace {

constexpr std::string_view TableForm = "(x++(y..y))";

// True when the lower-cased Line holds "##" directly followed by Key, and an "=" anywhere.
bool IsKeyLine(std::string_view Line, std::string_view Key) {
  if (Line.find('#') == std::string_view::npos) return false;
  const std::string lower = LowerCase(Line);
  return lower.find("##" + std::string(Key)) != std::string::npos && lower.find('=') != std::string::npos;
}

double ScanLabelReal(std::string_view Value) {
  int pos = 1;
  return ScanFloatNumber(Value, true, 3, pos);
}

// The value of a label that the points are computed from: a number, with blanks around it at most. An empty
// value or one with anything else would silently give 0 (or a part of the value), so it is refused.
double LabelNumber(std::string_view Label, std::string_view Value) {
  const std::size_t first = Value.find_first_not_of(" \t");
  const std::size_t last = Value.find_last_not_of(" \t");
  const std::string_view number =
      first == std::string_view::npos ? std::string_view() : Value.substr(first, last + 1 - first);
  int pos = 1;
  const double v = ScanFloatNumber(number, true, 3, pos);
  if (number.find_first_of("0123456789") == std::string_view::npos || pos != static_cast<int>(number.size()) + 1)
    throw EKRDJcampError(std::string(Label) + " value is no number: \"" + std::string(Value) + "\"");
  return v;
}

// The value of a count label (BLOCKS, NPOINTS): an integer of at least 0. A negative BLOCKS would pass as a
// result for the reader's own -1 and -99 codes, a negative NPOINTS as a spectrum length.
Integer LabelCount(std::string_view Label, std::string_view Value) {
  Integer v = 0;
  if (!TryStrToInt(Value, v))
    throw EKRDJcampError(std::string(Label) + " value is no integer: \"" + std::string(Value) + "\"");
  if (v < 0) throw EKRDJcampError(std::string(Label) + " value " + IntToStr(v) + " is a negative count");
  return v;
}

}  // namespace

namespace detail {

Int64 TextFileSize(const TextFile& F) {
  // The open file is asked first: without a look-up of its name, as every block asks again.
  if (const Int64 open = F.OpenFileSize(); open >= 0) return open;
  std::error_code error;
  const auto size = std::filesystem::file_size(F.FileName(), error);
  if (error || size > static_cast<std::uintmax_t>(std::numeric_limits<Int64>::max()))
    return std::numeric_limits<Int64>::max();
  return static_cast<Int64>(size);
}

}  // namespace detail

TJcampDx::TJcampDx(TComponent* AOwner) : TComponent(AOwner), FXYData(new TMatrix(this)) { ClearData(); }

void TJcampDx::ClearData() {
  FTitle.clear();
  FOrigin.clear();
  FOwner.clear();
  FSpectrometer.clear();
  FParams.clear();
  FSpecType = stUnknown;
  FDtTime = 0;
  FXUnits = xuUnknown;
  FYUnits = yuUnknown;
  FXFactor = FDeltaX = FFirstX = FLastX = FFirstY = FMaxY = FMinY = 0;
  FYFactor = 1;
  FNPoints = 0;
  FXYData->Fill(0);
}

Integer TJcampDx::ReadNextBlock(TextFile& F) {
  FBlockInfo = {};
  bool found = false;
  std::string title;
  while (!Eof(F)) {
    const std::string_view line = ReadLnView(F, FLine);
    if (IsKeyLine(line, "title")) {
      title = line.substr(line.find('=') + 1);
      found = true;
      break;
    }
  }
  if (!found || Eof(F)) return -99;

  FTitle = std::move(title);
  if (!IsKeyLine(ReadLnView(F, FLine), "jcamp-dx")) return -1;

  Integer result = 0;
  bool link = false;
  bool inTable = false;
  bool done = false;
  while (!done && !Eof(F)) {
    const std::string_view line = ReadLnView(F, FLine);
    const std::size_t hashes = line.find("##");
    const std::size_t equals = hashes == std::string_view::npos ? std::string_view::npos : line.find('=');
    if (equals != std::string_view::npos) {
      inTable = false;
      const std::string label = equals > hashes + 2 ? LowerCase(line.substr(hashes + 2, equals - hashes - 2)) : "";
      HandleLabel(label, line.substr(equals + 1), F, link, inTable, done, result);
    } else if (inTable) {
      ReadDataLine(line);
    }
  }
  return result;
}

void TJcampDx::HandleLabel(std::string_view Label, std::string_view Value, const TextFile& F, bool& Link,
                           bool& InTable, bool& Done, Integer& Result) {
  if (Label == "title") {
    FTitle = std::string(Value);
  } else if (Label == "data type") {
    const std::string type = LowerCase(Value);
    if (type == "infrared spectrum") FSpecType = stIR;
    if (type == "link") Link = true;
  } else if (Label == "blocks") {
    if (!Link) return;
    Result = LabelCount("BLOCKS", Value);
    FBlockInfo.LinkBlocks = true;
    Done = true;
  } else if (Label == "firstx") {
    FFirstX = LabelNumber("FIRSTX", Value);
  } else if (Label == "lastx") {
    FLastX = ScanLabelReal(Value);
  } else if (Label == "deltax") {
    FDeltaX = LabelNumber("DELTAX", Value);
  } else if (Label == "xfactor") {
    FXFactor = ScanLabelReal(Value);
  } else if (Label == "yfactor") {
    FYFactor = LabelNumber("YFACTOR", Value);
  } else if (Label == "firsty") {
    FFirstY = ScanLabelReal(Value);
  } else if (Label == "npoints") {
    SetNPoints(Value, F);
  } else if (Label == "xydata") {
    if (LowerCase(Value) != TableForm) return;
    InTable = true;
    FBlockInfo.TableEntered = true;
    FBlockInfo.PointsRead = 0;
  } else if (Label == "end") {
    Done = true;
  }
}

void TJcampDx::SetNPoints(std::string_view Value, const TextFile& F) {
  const Integer n = LabelCount("NPOINTS", Value);
  // The size is asked once per opening of the file, not once per block: a count it cannot hold asks again, so
  // that the refusal names the size of the moment.
  if (F.OpenId() == 0 || F.OpenId() != FSizeOpenId || n > FSizeBytes / 2) {
    FSizeBytes = detail::TextFileSize(F);
    FSizeOpenId = F.OpenId();
  }
  if (n > FSizeBytes / 2)
    throw EKRDJcampError("NPOINTS value " + IntToStr(n) + " is more points than the file's " +
                         std::to_string(FSizeBytes) + " bytes can hold");
  // The matrix is had fresh and takes memory only as the points arrive; what the memory cannot hold is refused
  // naming the file and the claim.
  try {
    FXYData->Resize(2, n);
  } catch (const EKRDMatrixError&) {
    throw EKRDJcampError("\"" + F.FileName() + "\" claims NPOINTS " + IntToStr(n) + ", " +
                         std::to_string(Int64{16} * n) + " bytes of points, more than the memory left");
  }
  FNPoints = n;
  FBlockInfo.HasNPoints = true;
}

void TJcampDx::ReadDataLine(std::string_view Line) {
  std::size_t pos = 0;
  double value = 0;
  // The first number is the abscissa of the line: scanned, so that a bad one is an error, but not used.
  if (!detail::ScanPackedNumber(Line, pos, value)) return;
  const Int64 rows = FXYData->NrOfRows();
  const bool columns = FXYData->NrOfColumns() >= 2;
  double* const xs = columns ? FXYData->ColumnData(1) : nullptr;
  double* const ys = columns ? FXYData->ColumnData(2) : nullptr;
  Int64 counter = FBlockInfo.PointsRead;
  while (detail::ScanPackedNumber(Line, pos, value)) {
    ++counter;
    if (counter > rows) continue;
    const double x = FFirstX + static_cast<double>(counter - 1) * FDeltaX;
    const double y = value * FYFactor;
    if (columns) {
      xs[counter - 1] = x;
      ys[counter - 1] = y;
    } else {
      FXYData->SetVal(1, static_cast<Integer>(counter), x);
      FXYData->SetVal(2, static_cast<Integer>(counter), y);
    }
  }
  FBlockInfo.PointsRead = counter;
}
