#include "platform/io/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "platform/runtime/exceptions.h"

namespace detail {

int PosixOpen(const std::string& Name, TPosixOpen How, int& Error) {
  int flags = O_CLOEXEC;
  switch (How) {
    case TPosixOpen::ReadOnly: flags |= O_RDONLY; break;
    case TPosixOpen::WriteOnly: flags |= O_WRONLY; break;
    case TPosixOpen::ReadWrite: flags |= O_RDWR; break;
    case TPosixOpen::CreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case TPosixOpen::AppendExisting: flags |= O_WRONLY | O_APPEND; break;
  }
  int fd;
  do {
    fd = ::open(Name.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  Error = fd < 0 ? errno : 0;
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
  return std::generic_category().message(Error);
}

void RaiseInOutError(const std::string& FileName, int Error) {
  throw EInOutError("I/O error " + std::to_string(Error) + " on \"" + FileName + "\": " + SystemErrorText(Error),
                    Error);
}

}  // namespace detail
