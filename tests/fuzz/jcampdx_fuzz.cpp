// The JCAMP-DX block reader TJcampDx: every block of the input in turn, until the end or a refusal.

#include <memory>

#include "module/KRD_jcampdx.h"
#include "platform/io/textfile.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string input = fuzz::InputFile(Data, Size);
  TJcampDx reader(nullptr);
  TextFile f;
  AssignFile(f, input);
  Reset(f);
  try {
    // Each call consumes at least one line, so the file's lines bound the calls.
    for (std::size_t call = 0; call <= Size + 1; ++call) {
      const Integer result = reader.ReadNextBlock(f);
      FUZZ_CHECK(result == -99 || result == -1 || result >= 0);
      // The codes -1 and -99 are the reader's own: never a BLOCKS value.
      FUZZ_CHECK(result >= 0 || !reader.BlockInfo().LinkBlocks);
      FUZZ_CHECK(reader.SpecLeng() >= 0);
      // An ordinate outside the block's points reads 0.
      FUZZ_CHECK(reader.GetSpecDataY(0) == 0);
      if (result < 0 || Eof(f)) break;
    }
  } catch (const EKRDJcampError&) {
  }
  CloseFile(f);
  return 0;
}
