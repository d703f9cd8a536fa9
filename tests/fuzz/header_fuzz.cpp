// The data-set header (TMetaData::LoadMetaData): a load that raises leaves the meta data as it was (seen through
// the header it writes); one that reads gives meta data whose header, once written and read, reads back to the
// same header.

#include <algorithm>
#include <fstream>

#include "module/commdata.h"
#include "module/commdata/header_writer.h"
#include "platform/runtime/datetime.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Sizes above this are checked for loading only: the header of such meta data has a property run over every index
// of the axis, far beyond what the containers hold.
constexpr Integer RoundTripSize = 1 << 16;

// The header the data-set writer writes for meta data with a cube of the meta data's own sizes, as file Name.
std::string HeaderOf(const TMetaData& M, const char* Name) {
  const std::string text = detail::DataSetHeaderText(M, M.SizeX, M.SizeY, M.SizeL, M.SizeT);
  const std::string file = fuzz::ScratchFile(Name);
  std::ofstream(file, std::ios::binary) << text;
  return text;
}

void Prepare(TMetaData& M) {
  M.ResizeContainers(2, 2, 3, 1);
  M.Clear();
  M.DFileAuthor = "fuzz";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  detail::SetClock([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
  TMetaData m(nullptr);
  Prepare(m);
  const std::string before = HeaderOf(m, "before.qrnl");
  try {
    m.LoadMetaData(fuzz::InputFile(Data, Size, "dataset.qrnl"));
  } catch (const Exception&) {
    FUZZ_CHECK(HeaderOf(m, "before.qrnl") == before);
    return 0;
  }
  if (std::max({m.SizeX, m.SizeY, m.SizeL, m.SizeT}) > RoundTripSize) return 0;
  // The header holds calibration values to eight significant digits and writes one whose exponent needs three
  // digits as a field of asterisks (read back as 0); a protocol without "<body>" reads back wrapped in a body. So
  // a value of the input may come back otherwise, and a calibration's short or long form with it: the header
  // written from the input is the normal form, and from it on a header must read back to itself.
  HeaderOf(m, "normal.qrnl");
  TMetaData normal(nullptr);
  Prepare(normal);
  normal.LoadMetaData(fuzz::ScratchFile("normal.qrnl"));
  const std::string written = HeaderOf(normal, "written.qrnl");
  TMetaData back(nullptr);
  Prepare(back);
  back.LoadMetaData(fuzz::ScratchFile("written.qrnl"));
  FUZZ_CHECK(HeaderOf(back, "again.qrnl") == written);
  return 0;
}
