// The XML file of the report list TRLData.

#include <memory>

#include "suite/foundation/KRD_replist.h"
#include "tests/fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const fuzz::TFileForm<TRLData> form{
      [](TRLData& r) {
        r.SetNrOfColumns(2);
        r.SetNrOfRows(2);
        r.SetElem(1, 2, "a & b");
      },
      [](TRLData& r, const std::string& name) { return r.LoadFromXMLFile(name, ""); },
      [](TRLData& r, const std::string& name) { r.SaveAsXMLFile(name, "fuzz"); }};
  fuzz::CheckFileForm(form, fuzz::InputFile(Data, Size), [] { return std::make_unique<TRLData>(nullptr); });
  return 0;
}
