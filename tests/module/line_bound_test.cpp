// The line reader's bound against the files the module reads by lines: every bundled file reads whole, and a
// picked image without line ends is refused at its first line instead of taking the memory of the file.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "module/import/load_image_file.h"
#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

// The bundled sample, the JCAMP-DX test files and the language tables read to their end, line by line, with the
// default bound; a bound below their longest line (106 bytes, in a language table) would refuse one of them.
TEST(LineBound, EveryBundledFileReadsWholeWithTheDefaultBound) {
  const std::filesystem::path root = std::filesystem::path(JDX_TEST_DATA_DIR).parent_path().parent_path();
  std::size_t files = 0;
  for (const char* folder : {"samples", "tests/data/jcamp", "lang"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() == ".md") continue;
      SCOPED_TRACE(entry.path().string());
      TextFile f;
      AssignFile(f, entry.path().string());
      Reset(f);
      std::string line;
      EXPECT_NO_THROW(while (!Eof(f)) ReadLn(f, line));
      ++files;
    }
  }
  EXPECT_GE(files, 17u);
}

// The picked image is an 8 GiB sparse file of zeros: refused at line 1 once the bound is read. It runs in a child
// process with capped memory that an alarm ends.
TEST(LineBound, AnImageWithoutLineEndsIsRefusedAtItsFirstLine) {
  testsupport::TempDir dir;
  const std::string name = dir.File("zeros.dx");
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(Int64(8) << 30)), 0);
  ::close(fd);
  EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
    testsupport::CapChildMemory(1ull << 30);
    TSpectraList target(nullptr);
    TImageFileInfo info;
    try {
      LoadImageFile(name, target, info);
    } catch (const EInOutError& e) {
      const std::string expected = "Line 1 is longer than 1048576 bytes (I/O error 107) on \"" + name + "\"";
      return e.Message() == expected ? "" : e.Message();
    } catch (const Exception& e) {
      return e.Message();
    }
    return "loaded";
  }));
}

}  // namespace
