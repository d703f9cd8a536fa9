#include "platform/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "platform/io/medium.h"
#include "platform/io/posix_file.h"

namespace {

// How often a waiting process tries the lock again.
constexpr auto RetryInterval = std::chrono::milliseconds(10);
// How often in a row a lock taken on a file that its holder removed meanwhile is tried again at once, on what the
// name holds then, before the next try waits as any other (the holders of the name could go on so for ever).
constexpr int MaxRetriesAtOnce = 8;

bool SameFile(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

detail::TLockCall& LockCall() {
  static detail::TLockCall call;
  return call;
}

// One try of the lock of the opened lock file: 0 or errno (EWOULDBLOCK while another holds it).
int TryLock(int Fd) {
  int locked = -1;
  do {
    locked = LockCall() ? LockCall()(Fd) : ::flock(Fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

int OpenRetrying(const std::string& Name, int Flags) {
  int fd = -1;
  do {
    fd = ::open(Name.c_str(), Flags, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens the lock file Name for reading (a lock needs no more), without following a link and without waiting on a
// pipe; only where the name holds nothing is the file made (Made), so that an existing one of another user is
// opened as it is. The descriptor, or -1 with errno set (EEXIST where another process made it meanwhile).
int OpenLockFile(const std::string& Name, bool& Made) {
  constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  Made = false;
  const int fd = OpenRetrying(Name, flags);
  if (fd >= 0 || errno != ENOENT) return fd;
  const int made = OpenRetrying(Name, flags | O_CREAT | O_EXCL);
  Made = made >= 0;
  return made;
}

// Gives a lock file that this process made its group and mode, as the header says; where the system refuses
// (a file system without owners or modes) the file stays as it was made.
void SetMadeFileMode(int Fd, const std::string& Name) {
  mode_t mode = S_IRUSR | S_IWUSR;
  const std::string folder = detail::FolderOf(Name);
  struct stat dir {}, own {};
  if (::stat(detail::FolderOrCurrent(folder), &dir) == 0) {
    if ((dir.st_mode & S_IWGRP) != 0) {
      mode |= S_IRGRP;
      if (::fstat(Fd, &own) == 0 && own.st_gid != dir.st_gid) (void)::fchown(Fd, static_cast<uid_t>(-1), dir.st_gid);
    }
    if ((dir.st_mode & S_IWOTH) != 0) mode |= S_IROTH;
  }
  (void)::fchmod(Fd, mode);
}

}  // namespace

namespace detail {

void SetLockCall(TLockCall Call) { LockCall() = std::move(Call); }

TFileLock::TFileLock(std::string Name) : FName(std::move(Name)) {}

TFileLock::~TFileLock() { Release(); }

int TFileLock::Acquire(std::chrono::milliseconds Wait) {
  if (Held()) return 0;
  const auto deadline = std::chrono::steady_clock::now() + Wait;
  int retriesAtOnce = 0;
  for (;;) {
    bool made = false;
    const int fd = OpenLockFile(FName, made);
    if (fd < 0 && errno != EEXIST) return errno == ELOOP ? ENotRegularFile : errno;
    if (fd >= 0) {
      struct stat opened {};
      const int looked = ::fstat(fd, &opened) == 0 ? 0 : errno;
      if (looked != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return looked != 0 ? looked : S_ISDIR(opened.st_mode) ? EISDIR : ENotRegularFile;
      }
      if (made) SetMadeFileMode(fd, FName);
      const int error = TryLock(fd);
      struct stat named {};
      const bool underName = ::lstat(FName.c_str(), &named) == 0 && SameFile(named, opened);
      if (error == 0 && underName) {
        FFd = fd;
        return 0;
      }
      // A file made here that cannot be locked goes again; a lock on a file that its holder removed before it let
      // go is let go: the name holds another by now, or none.
      if (error != 0 && error != EWOULDBLOCK && made && underName) ::unlink(FName.c_str());
      ::close(fd);
      if (error != 0 && error != EWOULDBLOCK) return error;
      if (error == 0 && ++retriesAtOnce <= MaxRetriesAtOnce) continue;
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
