// The data-set header (TMetaData::LoadMetaData): a load that raises leaves the meta data as it was (seen through
// the header it writes); one that reads gives meta data whose header reads back to the same header.

#include "module/commdata.h"
#include "module/commdata/header_writer.h"
#include "platform/runtime/datetime.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string HeaderOf(const TMetaData& M, const TMat4D& Cube, const char* Name) {
  const std::string file = fuzz::ScratchFile(Name);
  WriteDataSetHeader(file, M, Cube);
  return fuzz::ReadFile(file);
}

// The known state holds only what the header keeps as it is: a protocol without "<body>" reads back wrapped in a
// body, so a header that leaves the protocol alone would otherwise not read back to itself.
void Prepare(TMetaData& M) {
  M.ResizeContainers(2, 2, 3, 1);
  M.Clear();
  M.DFileAuthor = "fuzz";
  M.DFileProtocol = "<html><body>fuzz</body></html>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  detail::SetClock([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
  TMat4D cube(nullptr);
  cube.Resize(2, 2, 3, 1);
  // The header is read from and written to the same name, which the meta data takes as its file name.
  const std::string name = "dataset.qrnl";
  TMetaData m(nullptr);
  Prepare(m);
  const std::string before = HeaderOf(m, cube, "before.qrnl");
  try {
    m.LoadMetaData(fuzz::InputFile(Data, Size, name));
  } catch (const Exception&) {
    FUZZ_CHECK(HeaderOf(m, cube, "before.qrnl") == before);
    return 0;
  }
  const std::string written = HeaderOf(m, cube, name.c_str());
  TMetaData back(nullptr);
  Prepare(back);
  back.LoadMetaData(fuzz::ScratchFile(name));
  FUZZ_CHECK(HeaderOf(back, cube, name.c_str()) == written);
  return 0;
}
