// The XML file of TStringArray. A load that finds no string-array file at all leaves the table as it was; one
// that fails inside the body may keep the cells it read, so only a file without the root's name is held to that.

#include <algorithm>
#include <cctype>
#include <memory>

#include "suite/foundation/KRD_dstruct.h"
#include "tests/fuzz/round_trip.h"

namespace {

// Tables beyond this many cells (a count far beyond the cells the file holds, which the format allows: empty cells
// are not written) are checked for loading only, which keeps a run short: their round trip writes and reads
// every cell.
constexpr Int64 RoundTripCells = Int64(1) << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::string lower(reinterpret_cast<const char*>(Data), Size);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  fuzz::TFileForm<TStringArray> form{
      [](TStringArray& a) {
        a.Resize(2, 2);
        a.SetElem(1, 2, "cell");
      },
      [](TStringArray& a, const std::string& name) { return a.LoadFromXMLFile(name, ""); },
      [](TStringArray& a, const std::string& name) { a.SaveAsXMLFile(name, "fuzz"); }};
  form.KeepsOnRefusal = lower.find("strarray") == std::string::npos;
  const std::string input = fuzz::InputFile(Data, Size);
  TStringArray probe(nullptr);
  if (fuzz::TryLoad(form, probe, input) &&
      (static_cast<Int64>(probe.NrOfColumns()) + 1) * probe.NrOfRows() > RoundTripCells) {
    // Beyond 2^20 cells the file has a byte for each.
    const Int64 loaded = (static_cast<Int64>(probe.NrOfColumns()) + 1) * probe.NrOfRows();
    FUZZ_CHECK(loaded <= (Int64(1) << 20) || loaded <= static_cast<Int64>(Size));
    return 0;
  }
  fuzz::CheckFileForm(form, input, [] { return std::make_unique<TStringArray>(nullptr); });
  return 0;
}
