// The basic-information file that the host writes for the module (ReadBasicInfoFile).

#include "module/mainform/startup_checks.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string input = fuzz::InputFile(Data, Size);
  const detail::TBasicInfo info = detail::ReadBasicInfoFile(input, "/semaph");
  if (!info.Valid) return 0;
  // A valid file names a data set; one without a folder is put into the semaphore folder.
  FUZZ_CHECK(!info.OutFName.empty());
  FUZZ_CHECK(info.OutFName.find('\n') == std::string::npos && info.OutFName.find('\r') == std::string::npos);
  FUZZ_CHECK(info.Language == lgEnglish || info.Language == lgGerman || info.Language == lgFrench ||
             info.Language == lgSpanish || info.Language == lgUnknown);
  return 0;
}
