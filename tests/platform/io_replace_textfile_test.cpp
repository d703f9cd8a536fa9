#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/io/replace_textfile.h"
#include "platform/runtime/exceptions.h"
#include "tests/support/temp_dir.h"

namespace {

using detail::TTextFileStart;

std::size_t EntriesIn(const std::string& Folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Folder), {}));
}

TEST(TextFileReplacing, WritesNewFilesAndAppendsToACopyOfAnExistingOne) {
  testsupport::TempDir dir;
  const std::string name = dir.File("t.txt");
  detail::WriteTextFileReplacing(name, TTextFileStart::KeepExisting, [](TextFile& F) { WriteLn(F, "one"); });
  detail::WriteTextFileReplacing(name, TTextFileStart::KeepExisting, [](TextFile& F) { WriteLn(F, "two"); });
  EXPECT_EQ(testsupport::ReadAllBytes(name), "one\r\ntwo\r\n");
  detail::WriteTextFileReplacing(name, TTextFileStart::Empty, [](TextFile& F) { WriteLn(F, "new"); });
  EXPECT_EQ(testsupport::ReadAllBytes(name), "new\r\n");
  EXPECT_EQ(EntriesIn(dir.File("")), 1u);
}

TEST(TextFileReplacing, AFailureLeavesTheTargetAndNoTemporaryFile) {
  testsupport::TempDir dir;
  const std::string name = dir.File("t.txt");
  detail::WriteTextFileReplacing(name, TTextFileStart::Empty, [](TextFile& F) { WriteLn(F, "kept"); });
  EXPECT_THROW(detail::WriteTextFileReplacing(name, TTextFileStart::KeepExisting,
                                              [](TextFile& F) {
                                                WriteLn(F, "half");
                                                throw std::runtime_error("stop");
                                              }),
               std::runtime_error);
  EXPECT_EQ(testsupport::ReadAllBytes(name), "kept\r\n");
  EXPECT_EQ(EntriesIn(dir.File("")), 1u);
  EXPECT_THROW(detail::WriteTextFileReplacing(dir.File("missing/t.txt"), TTextFileStart::Empty, [](TextFile&) {}),
               EInOutError);
}

}  // namespace
