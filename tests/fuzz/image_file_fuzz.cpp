// The whole JCAMP-DX image file (LoadImageFile): a refused file leaves the target matrix as it was; a loaded one
// gives one column per spectrum and one row per point.

#include "module/import/load_image_file.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string input = fuzz::InputFile(Data, Size);
  TMatrix target(nullptr);
  target.Resize(2, 3);
  target.SetVal(2, 3, 9.5);
  const std::string before = target.CRCofData();
  TImageFileInfo info;
  bool loaded = false;
  try {
    loaded = LoadImageFile(input, target, info);
  } catch (const Exception&) {
    FUZZ_CHECK(target.NrOfColumns() == 2 && target.NrOfRows() == 3 && target.CRCofData() == before);
    return 0;
  }
  FUZZ_CHECK(loaded);
  FUZZ_CHECK(target.NrOfColumns() == info.NrOfSpectra && target.NrOfRows() == info.NrOfPoints);
  FUZZ_CHECK(info.NrOfSpectra >= 1 && info.NrOfPoints >= 1 && info.DeltaX != 0);
  return 0;
}
