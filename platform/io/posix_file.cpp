#include "platform/io/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/runtime/exceptions.h"

namespace detail {

namespace {

// 0 for a regular file, EISDIR for a folder, ENotRegularFile for any other kind.
int KindError(const struct stat& St) {
  if (S_ISREG(St.st_mode)) return 0;
  return S_ISDIR(St.st_mode) ? EISDIR : ENotRegularFile;
}

}  // namespace

int PosixOpen(const std::string& Name, TPosixOpen How, int& Error, TPosixLinks Links) {
  const bool follow = Links == TPosixLinks::Follow;
  const auto look = [&Name, follow](struct stat& St) {
    return follow ? ::stat(Name.c_str(), &St) : ::lstat(Name.c_str(), &St);
  };
  int flags = follow ? O_CLOEXEC : O_CLOEXEC | O_NOFOLLOW;
  switch (How) {
    case TPosixOpen::ReadOnly: flags |= O_RDONLY; break;
    case TPosixOpen::WriteOnly: flags |= O_WRONLY; break;
    case TPosixOpen::ReadWrite: flags |= O_RDWR; break;
    case TPosixOpen::CreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case TPosixOpen::AppendExisting: flags |= O_WRONLY | O_APPEND; break;
  }
  struct stat st {};
  // A device is not even opened: opening some of them does something. A name that CreateTruncate would create is
  // not there yet; one that is there must be a regular file as for every other mode.
  if (look(st) == 0 && KindError(st) != 0) {
    Error = KindError(st);
    return -1;
  }
  flags |= O_NONBLOCK | O_NOCTTY;
  int fd;
  do {
    fd = ::open(Name.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Error = errno;
    // A pipe opened for writing without a reader, or a socket, that took the regular file's place meanwhile; a
    // symbolic link that did where none is followed.
    if (Error == ENXIO && look(st) == 0 && KindError(st) != 0) Error = KindError(st);
    if (Error == ELOOP && !follow) Error = ENotRegularFile;
    return -1;
  }
  Error = ::fstat(fd, &st) != 0 ? errno : KindError(st);
  // A regular file never waits; reads and writes go on as without O_NONBLOCK.
  const int status = Error == 0 ? ::fcntl(fd, F_GETFL) : -1;
  if (Error == 0 && (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)) Error = errno;
  if (Error != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

Int64 PosixRead(int Fd, void* Buffer, Int64 Count, int& Error) {
  Error = 0;
  if (Count <= 0) return 0;
  ssize_t n;
  do {
    n = ::read(Fd, Buffer, static_cast<size_t>(Count));
  } while (n < 0 && errno == EINTR);
  if (n < 0) Error = errno;
  return n;
}

Int64 PosixReadAt(int Fd, void* Buffer, Int64 Count, Int64 Offset, int& Error) {
  Error = 0;
  if (Count <= 0) return 0;
  ssize_t n;
  do {
    n = ::pread(Fd, Buffer, static_cast<size_t>(Count), static_cast<off_t>(Offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) Error = errno;
  return n;
}

Int64 PosixWrite(int Fd, const void* Buffer, Int64 Count, int& Error) {
  Error = 0;
  const char* p = static_cast<const char*>(Buffer);
  Int64 done = 0;
  while (done < Count) {
    const ssize_t n = ::write(Fd, p + done, static_cast<size_t>(Count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      Error = errno;
      break;
    }
    if (n == 0) {
      Error = EIO;
      break;
    }
    done += n;
  }
  return done;
}

int PosixClose(int Fd) { return ::close(Fd) == 0 ? 0 : errno; }

std::string SystemErrorText(int Error) {
  if (Error == ENotRegularFile) return "Not a regular file";
  if (Error == ENotAJournal) return "Not a commit journal of these files";
  if (Error == ELockedByAnother) return "Being written by another process";
  if (Error == EReplacedBeforeRename) return "Replaced by another file before it was put in place";
  return std::generic_category().message(Error);
}

void RaiseInOutError(const std::string& FileName, int Error) {
  throw EInOutError("I/O error " + std::to_string(Error) + " on \"" + FileName + "\": " + SystemErrorText(Error),
                    Error);
}

void RaiseInOutError(const std::string& FileName, int Error, const std::string& Detail) {
  throw EInOutError("I/O error " + std::to_string(Error) + " on \"" + FileName + "\": " + SystemErrorText(Error) +
                        " (" + Detail + ")",
                    Error);
}

}  // namespace detail
