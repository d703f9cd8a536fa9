// The two-column data table of TCurveFit (ImportASC, written by ExportAsASC).

#include <memory>

#include "suite/numerics/KRD_math2.h"
#include "tests/fuzz/round_trip.h"

namespace {

// Tables beyond this many rows (a count far beyond the file, the missing rows read as 0) are checked for their
// count and their last pair only, which keeps a replay short.
constexpr Integer RoundTripRows = 100000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string input = fuzz::InputFile(Data, Size);
  const fuzz::TFileForm<TCurveFit> form{
      [](TCurveFit& f) {
        f.EnterStatValue(1, 2);
        f.EnterStatValue(-3.5, 4);
      },
      [](TCurveFit& f, const std::string& name) { return f.ImportASC(name) == 0; },
      [](TCurveFit& f, const std::string& name) { FUZZ_CHECK(f.ExportAsASC(name, "fuzz", 6).empty()); }};
  TCurveFit probe(nullptr);
  if (fuzz::TryLoad(form, probe, input) && probe.NumData() > RoundTripRows) {
    // A pair takes at least four bytes ("0 0" and a line end): beyond Size / 4 rows the file holds none, which
    // only a table of at most 2^20 rows may have.
    if (static_cast<std::size_t>(probe.NumData()) > Size / 4) {
      FUZZ_CHECK(probe.NumData() <= (1 << 20));
      FUZZ_CHECK(probe.GetDataX(probe.NumData()) == 0 && probe.GetDataY(probe.NumData()) == 0);
    }
    return 0;
  }
  fuzz::CheckFileForm(form, input, [] { return std::make_unique<TCurveFit>(nullptr); });
  return 0;
}
