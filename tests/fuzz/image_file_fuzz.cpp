// The whole JCAMP-DX image file (LoadImageFile): a refused file leaves the target spectra as they were; a loaded
// one gives one column per spectrum and one row per point.

#include <cstring>
#include <vector>

#include "module/import/load_image_file.h"
#include "module/import/data_list.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string input = fuzz::InputFile(Data, Size);
  TSpectraList target(nullptr);
  target.Resize(2, 3);
  target.SetVal(2, 3, 9.5);
  const std::vector<double> before(target.Data(), target.Data() + 6);
  const auto unchanged = [&] {
    return target.NrOfColumns() == 2 && target.NrOfRows() == 3 &&
           std::memcmp(target.Data(), before.data(), sizeof(double) * before.size()) == 0;
  };
  TImageFileInfo info;
  bool loaded = false;
  try {
    loaded = LoadImageFile(input, target, info);
  } catch (const Exception&) {
    FUZZ_CHECK(unchanged());
    return 0;
  }
  FUZZ_CHECK(loaded);
  FUZZ_CHECK(target.NrOfColumns() == info.NrOfSpectra && target.NrOfRows() == info.NrOfPoints);
  FUZZ_CHECK(info.NrOfSpectra >= 1 && info.NrOfPoints >= 1 && info.DeltaX != 0);
  return 0;
}
