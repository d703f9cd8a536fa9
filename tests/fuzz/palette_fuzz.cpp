// The palette file of TColorArray.

#include <memory>

#include "suite/foundation/KRD_krdcolors.h"
#include "tests/fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const fuzz::TFileForm<TColorArray> form{
      [](TColorArray& p) {
        p.SetSize(3);
        p.SetColorElem(2, 0x123456);
      },
      [](TColorArray& p, const std::string& name) { return p.LoadFromFile(name, true); },
      [](TColorArray& p, const std::string& name) { FUZZ_CHECK(p.StoreOnFile(1, p.Size(), name)); }};
  const std::string input = fuzz::InputFile(Data, Size);
  // Beyond 2^20 entries the file has a byte for each.
  TColorArray probe(nullptr);
  if (fuzz::TryLoad(form, probe, input)) FUZZ_CHECK(probe.Size() <= (1 << 20) || probe.Size() <= Integer(Size));
  fuzz::CheckFileForm(form, input, [] { return std::make_unique<TColorArray>(nullptr); });
  return 0;
}
