// The lock of a group of files: one holder at a time, its lock file there only while it is held, and a name that
// holds no regular file refused without following a link.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/file_lock.h"
#include "platform/io/posix_file.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// Two locks of one name, as two processes hold them (each opening is its own): the second waits and gives up
// while the first holds it, and takes it once the first let go, whose lock file was gone meanwhile. A lock file
// that a killed holder left is taken as any other.
TEST(FileLock, OneHolderAtATimeAndItsFileOnlyWhileItIsHeld) {
  testsupport::TempDir dir;
  const std::string name = dir.File(".set.lock");
  detail::TFileLock first(name), second(name);
  ASSERT_EQ(first.Acquire(0ms), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(name));
  EXPECT_EQ(second.Acquire(50ms), detail::ELockedByAnother);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_FALSE(std::filesystem::exists(name));
  ASSERT_EQ(second.Acquire(0ms), 0);
  second.Release();

  testsupport::WriteAllBytes(name, "");
  detail::TFileLock afterKill(name);
  EXPECT_EQ(afterKill.Acquire(0ms), 0);
  afterKill.Release();
  EXPECT_FALSE(std::filesystem::exists(name));
}

TEST(FileLock, ANameThatHoldsNoRegularFileIsRefused) {
  testsupport::TempDir dir;
  testsupport::WriteAllBytes(dir.File("elsewhere"), "kept");
  ASSERT_EQ(::symlink(dir.File("elsewhere").c_str(), dir.File("link").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("none").c_str(), dir.File("dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0700), 0);
  const struct {
    const char* Name;
    int Error;
  } cases[] = {{"link", detail::ENotRegularFile},
               {"dangling", detail::ENotRegularFile},
               {"pipe", detail::ENotRegularFile},
               {"folder", EISDIR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    detail::TFileLock lock(dir.File(c.Name));
    EXPECT_EQ(lock.Acquire(0ms), c.Error);
    EXPECT_FALSE(lock.Held());
  }
  EXPECT_EQ(testsupport::ReadAllBytes(dir.File("elsewhere")), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir.File("none")));
}

}  // namespace
