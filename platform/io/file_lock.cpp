#include "platform/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/io/posix_file.h"

namespace {

// How often a waiting process tries the lock again.
constexpr auto RetryInterval = std::chrono::milliseconds(10);

bool SameFile(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

}  // namespace

namespace detail {

TFileLock::TFileLock(std::string Name) : FName(std::move(Name)) {}

TFileLock::~TFileLock() { Release(); }

int TFileLock::Acquire(std::chrono::milliseconds Wait) {
  if (Held()) return 0;
  const auto deadline = std::chrono::steady_clock::now() + Wait;
  for (;;) {
    // Read-only: a lock needs no more, so a lock file that another user made can be locked as well. Without
    // following a link, and without waiting on a pipe.
    int fd = -1;
    do {
      fd = ::open(FName.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == ELOOP ? ENotRegularFile : errno;
    struct stat opened {};
    const int looked = ::fstat(fd, &opened) == 0 ? 0 : errno;
    if (looked != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      return looked != 0 ? looked : ENotRegularFile;
    }
    int locked = -1;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
      struct stat named {};
      if (::lstat(FName.c_str(), &named) == 0 && SameFile(named, opened)) {
        FFd = fd;
        return 0;
      }
      ::close(fd);  // a file that its holder removed before it let go: the name holds another by now, or none
    } else {
      const int error = errno;
      ::close(fd);
      if (error != EWOULDBLOCK) return error;
    }
    if (std::chrono::steady_clock::now() >= deadline) return ELockedByAnother;
    std::this_thread::sleep_for(RetryInterval);
  }
}

void TFileLock::Release() noexcept {
  if (!Held()) return;
  // Only the file that this lock is on: a name that holds another file by now is left alone.
  struct stat opened {}, named {};
  if (::fstat(FFd, &opened) == 0 && ::lstat(FName.c_str(), &named) == 0 && SameFile(named, opened))
    ::unlink(FName.c_str());
  ::close(FFd);
  FFd = -1;
}

}  // namespace detail
