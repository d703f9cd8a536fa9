// The XML file of TStringArray. A load that finds no string-array file at all leaves the table as it was; one
// that fails inside the body may keep the cells it read, so only a file without the root's name is held to that.

#include <algorithm>
#include <cctype>
#include <memory>

#include "suite/foundation/KRD_dstruct.h"
#include "tests/fuzz/round_trip.h"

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
  fuzz::CheckFileForm(form, fuzz::InputFile(Data, Size), [] { return std::make_unique<TStringArray>(nullptr); });
  return 0;
}
