// The lock of a group of files: one holder at a time, its lock file there only while it is held, and a name that
// holds no regular file refused without following a link.

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/file_lock.h"
#include "platform/io/posix_file.h"
#include "tests/support/as_user.h"
#include "tests/support/scoped_lock_call.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

class TScopedUmask {
public:
  explicit TScopedUmask(mode_t Mask) : FOld(::umask(Mask)) {}
  ~TScopedUmask() { ::umask(FOld); }
  TScopedUmask(const TScopedUmask&) = delete;
  TScopedUmask& operator=(const TScopedUmask&) = delete;

private:
  mode_t FOld;
};

mode_t ModeOf(const std::string& Name) {
  struct stat st {};
  return ::lstat(Name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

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

// The holder lets go (removing its file) just after another opened that file, before that one locks it: the
// other's lock is then on a file under no name, and it takes the lock anew on what the name holds now, the file of
// a third that took the lock meanwhile or, where none did, a file of its own. Never two holders at once.
TEST(FileLock, ALockOnAFileThatItsHolderRemovedIsTakenAnewOnWhatTheNameHolds) {
  for (const bool another : {true, false}) {
    SCOPED_TRACE(another ? "another took it meanwhile" : "nobody took it meanwhile");
    testsupport::TempDir dir;
    const std::string name = dir.File(".set.lock");
    detail::TFileLock holder(name), third(name), late(name), further(name);
    ASSERT_EQ(holder.Acquire(0ms), 0);
    int calls = 0;
    const testsupport::TScopedLockCall call([&](int Fd) {
      if (++calls == 1) {
        holder.Release();
        if (another) {
          EXPECT_EQ(third.Acquire(0ms), 0);
        }
      }
      return ::flock(Fd, LOCK_EX | LOCK_NB);
    });
    EXPECT_EQ(late.Acquire(0ms), another ? detail::ELockedByAnother : 0);
    EXPECT_EQ(late.Held(), !another);
    EXPECT_TRUE(std::filesystem::is_regular_file(name));
    EXPECT_EQ(further.Acquire(0ms), detail::ELockedByAnother);
  }
}

// Where the file system has no flock, the lock cannot be taken: Acquire gives the system's reason and removes the
// lock file that it made; one that a killed holder left stays, as it is not Acquire's own.
TEST(FileLock, ALockFileThatCannotBeLockedIsRemovedWhereItWasMade) {
  for (const int error : {ENOLCK, ENOSYS}) {
    for (const bool left : {false, true}) {
      SCOPED_TRACE(std::to_string(error) + (left ? ", a lock file left by a killed holder" : ", no lock file"));
      testsupport::TempDir dir;
      const std::string name = dir.File(".set.lock");
      if (left) testsupport::WriteAllBytes(name, "");
      const testsupport::TScopedLockCall call([error](int) {
        errno = error;
        return -1;
      });
      detail::TFileLock lock(name);
      EXPECT_EQ(lock.Acquire(20ms), error);
      EXPECT_FALSE(lock.Held());
      EXPECT_EQ(std::filesystem::exists(name), left);
    }
  }
}

// A lock file gets its mode once it is made, whatever the umask: read for those who may write the folder,
// written by its owner alone.
TEST(FileLock, ALockFileIsReadableByWhoeverMayWriteItsFolder) {
  const TScopedUmask umask(077);
  const struct {
    mode_t Folder, Lock;
  } cases[] = {{0700, 0600}, {02770, 0640}, {0750, 0600}, {0777, 0644}, {01777, 0644}, {0703, 0604}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Folder));
    testsupport::TempDir dir;
    const std::string folder = dir.File("shared");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.Folder), 0);
    detail::TFileLock lock(folder + "/.set.lock");
    ASSERT_EQ(lock.Acquire(0ms), 0);
    EXPECT_EQ(ModeOf(lock.Name()), c.Lock);
    lock.Release();
  }
}

// Two users of one group share a folder (umask 077): a lock file that a killed holder of the one left is taken by
// the other, who removes it when done; where the folder has the sticky bit only its owner may remove it, and it
// stays for the next holder, who takes it again. A folder without the set-group-ID bit gives the lock file its own
// group all the same. Only root can act as the two users.
TEST(FileLock, AnotherUserOfTheFoldersGroupTakesTheLockThatAKilledHolderLeft) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  const struct {
    mode_t Folder;
    bool Removed;
  } cases[] = {{02770, true}, {0770, true}, {03770, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Folder));
    testsupport::TempDir dir;
    const std::string folder = dir.File("shared");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), 0, testsupport::SharedGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.Folder), 0);
    // A child process as User in the folder, umask 077: Acquire's result; where Killed the child ends holding the
    // lock, else it lets go.
    const auto asUser = [&folder](uid_t User, bool Killed) {
      return testsupport::AsUser(folder, User, [Killed]() -> std::string {
        detail::TFileLock lock(".set.lock");
        if (const int error = lock.Acquire(0ms); error != 0) return detail::SystemErrorText(error);
        if (Killed) ::_exit(0);  // as a kill ends it, holding the lock
        return "";
      }, 077);
    };
    const std::string lock = folder + "/.set.lock";
    ASSERT_TRUE(asUser(testsupport::FirstUser, true));
    struct stat left {};
    ASSERT_EQ(::lstat(lock.c_str(), &left), 0);
    EXPECT_EQ(left.st_mode & 07777, 0640u);
    EXPECT_EQ(left.st_gid, testsupport::SharedGroup);
    EXPECT_TRUE(asUser(testsupport::SecondUser, false));
    EXPECT_EQ(!std::filesystem::exists(lock), c.Removed);
    EXPECT_TRUE(asUser(testsupport::SecondUser, false));
  }
}

}  // namespace
