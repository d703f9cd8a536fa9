// The spectra collection file (TSpecCollection::Load, written by Save): a complete read gives a collection whose
// file reads back to the same file; any other leaves the collection cleared.

#include <memory>

#include "module/collection/collection.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TSpecCollection c(nullptr);
  if (c.Load(fuzz::InputFile(Data, Size)) != 0) {
    FUZZ_CHECK(c.Size() == 0 && c.QrnlFName.empty());
    return 0;
  }
  const std::string saved = fuzz::ScratchFile("saved.coll");
  FUZZ_CHECK(c.Save(saved) == 0);
  TSpecCollection back(nullptr);
  FUZZ_CHECK(back.Load(saved) == 0);
  const std::string again = fuzz::ScratchFile("again.coll");
  FUZZ_CHECK(back.Save(again) == 0);
  FUZZ_CHECK(fuzz::ReadFile(again) == fuzz::ReadFile(saved));
  return 0;
}
