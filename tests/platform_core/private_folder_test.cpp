#include "platform/io/private_folder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// TMPDIR naming Dir and the umask Mask for a scope: both are put back on every exit, also when an assertion ends
// the test early; RestoreMask puts the umask back at once.
class TTmpDirAndMaskScope {
public:
  TTmpDirAndMaskScope(const std::string& Dir, mode_t Mask) : FDir("TMPDIR", Dir), FSavedMask(umask(Mask)) {}
  ~TTmpDirAndMaskScope() { RestoreMask(); }
  TTmpDirAndMaskScope(const TTmpDirAndMaskScope&) = delete;
  TTmpDirAndMaskScope& operator=(const TTmpDirAndMaskScope&) = delete;
  void RestoreMask() {
    if (FMaskSet) umask(FSavedMask);
    FMaskSet = false;
  }

private:
  testsupport::ScopedEnv FDir;
  mode_t FSavedMask;
  bool FMaskSet = true;
};

}  // namespace

// The folder lies in the temporary directory that TMPDIR names, is the user's alone whatever the umask, and goes
// with all it holds; a link in it is removed without touching what it points to.
TEST(PrivateFolder, IsMadeForTheUserAloneAndRemovedWithWhatItHolds) {
  testsupport::TempDir dir;
  fs::create_directory(dir.File("tmp"));
  TTmpDirAndMaskScope scope(dir.File("tmp"), 0);
  std::string path;
  {
    detail::TPrivateFolder folder("probe-");
    scope.RestoreMask();
    path = folder.Path();
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(dir.File("tmp")));
    EXPECT_EQ(fs::path(path).filename().string().rfind("probe-", 0), 0u) << path;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    fs::create_directory(dir.File("outside"));
    testsupport::WriteAllBytes(dir.File("outside/kept"), "x");
    fs::create_directories(path + "/a/b");
    testsupport::WriteAllBytes(path + "/a/b/file", "x");
    fs::create_directory_symlink(dir.File("outside"), path + "/link");
    // Moved, the folder is removed once, by its new owner.
    detail::TPrivateFolder moved(std::move(folder));
    EXPECT_EQ(moved.Path(), path);
    EXPECT_FALSE(folder.Made());
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::exists(dir.File("outside/kept")));
}

// A child forked from the process that made the folder may end as it likes: the folder stays for its maker.
TEST(PrivateFolder, AForkedChildThatEndsLeavesItsParentsFolder) {
  detail::TPrivateFolder folder("probe-");
  const pid_t child = fork();
  if (child == 0) {
    folder.Remove();
    std::exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::is_directory(folder.Path())) << folder.Path();
}
