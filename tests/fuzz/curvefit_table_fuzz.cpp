// The two-column data table of TCurveFit (ImportASC, written by ExportAsASC).

#include <memory>

#include "suite/numerics/KRD_math2.h"
#include "tests/fuzz/round_trip.h"

namespace {

// Tables beyond this many rows are checked for their count only, which keeps a replay short.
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
    // Every row is in the file, and a pair takes at least four bytes ("0 0" and a blank or a line end, which the
    // last one may lack).
    FUZZ_CHECK(static_cast<std::size_t>(probe.NumData()) * 4 <= Size + 1);
    return 0;
  }
  fuzz::CheckFileForm(form, input, [] { return std::make_unique<TCurveFit>(nullptr); });
  return 0;
}
