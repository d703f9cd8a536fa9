#include "host/dataset_check.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"
#include "suite/numerics/KRD_matrix.h"

namespace detail {

namespace {

// The header's keyword lines "\keyword value" that the check needs; lines that follow a count are skipped with
// the rest, since none of them starts with a backslash and a keyword of this list.
void ReadHeader(const std::string& Name, TDataSetCheck& C) {
  TextFile F;
  AssignFile(F, Name);
  Reset(F);
  std::string line;
  bool seenCrc = false;
  while (!Eof(F)) {
    ReadLn(F, line);
    if (line.empty() || line[0] != '\\') continue;
    const std::size_t blank = line.find(' ');
    const std::string key = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
    const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (key == "sizex") C.SizeX = StrToIntDef(value, -1);
    else if (key == "sizey") C.SizeY = StrToIntDef(value, -1);
    else if (key == "sizel") C.SizeL = StrToIntDef(value, -1);
    else if (key == "sizet") C.SizeT = StrToIntDef(value, -1);
    else if (key == "datacrc") {
      C.HeaderCrc = value;
      seenCrc = true;
    } else if (key == "sampleid") C.SampleID = value;
    else if (key == "author") C.Author = value;
  }
  CloseFile(F);
  if (!seenCrc) C.Problem = "the header has no checksum";
}

// A temporary file of the replacement writer beside the data set: "." + name + "." ... ".tmp".
bool LeftTemporary(const std::string& Base, std::string& Found) {
  const std::filesystem::path base(Base);
  const std::string prefix = "." + base.filename().string() + ".";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
      Found = name;
      return true;
    }
  }
  return false;
}

}  // namespace

TDataSetCheck CheckDataSet(const std::string& Base) {
  TDataSetCheck c;
  for (const char* ext : {".qrnl", ".cube", ".imsk"}) {
    if (!std::filesystem::is_regular_file(Base + ext)) {
      c.Problem = std::string("missing ") + Base + ext;
      return c;
    }
  }
  try {
    ReadHeader(Base + ".qrnl", c);
    if (!c.Ok()) return c;
    TMat4D cube(nullptr);
    cube.LoadBinary(Base + ".cube", 0, 0);
    c.CubeX = cube.NrOfColumns();
    c.CubeY = cube.NrOfRows();
    c.CubeL = cube.NrOfLayers();
    c.CubeT = cube.NrOfTimeSlots();
    if (cube.CellCount() > 0) {
      const auto [lo, hi] = std::minmax_element(cube.Data(), cube.Data() + cube.CellCount());
      c.MinValue = *lo;
      c.MaxValue = *hi;
    }
    c.CubeCrc = cube.CRCofData();
    TIntMatrix mask(nullptr);
    mask.LoadBinary(Base + ".imsk");
    c.MaskX = mask.NrOfColumns();
    c.MaskY = mask.NrOfRows();
    for (Integer y = 1; y <= c.MaskY; ++y)
      for (Integer x = 1; x <= c.MaskX; ++x)
        if (mask.GetVal(x, y) != 0) ++c.MaskedPixels;
  } catch (const std::exception& e) {
    c.Problem = e.what();
    return c;
  }
  std::string temporary;
  if (c.SizeX != c.CubeX || c.SizeY != c.CubeY || c.SizeL != c.CubeL || c.SizeT != c.CubeT)
    c.Problem = "the header's sizes differ from the cube's";
  else if (c.MaskX != c.CubeX || c.MaskY != c.CubeY)
    c.Problem = "the mask's size differs from the cube's image size";
  else if (c.HeaderCrc != c.CubeCrc)
    c.Problem = "the checksum of the cube does not match the header's";
  else if (LeftTemporary(Base, temporary))
    c.Problem = "a temporary file was left beside the data set: " + temporary;
  return c;
}

std::string TDataSetCheck::Summary() const {
  std::string s = "data set " + IntToStr(CubeX) + " x " + IntToStr(CubeY) + " pixels, " + IntToStr(CubeL) +
                  " layers, " + IntToStr(CubeT) + " time slot(s); values " + FloatToStr(MinValue) + " .. " +
                  FloatToStr(MaxValue) + "; " + IntToStr(MaskedPixels) + " masked pixel(s)\n";
  s += "sample: " + SampleID + "\nchecksum " + CubeCrc;
  s += Ok() ? std::string(" matches the header") : "\nPROBLEM: " + Problem;
  return s;
}

}  // namespace detail
