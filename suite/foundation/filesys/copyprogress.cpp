#include "suite/foundation/filesys/copyprogress.h"

#include <sys/stat.h>
#include <vector>

#include "platform/io/filesys.h"
#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "suite/foundation/filesys/paths.h"
#include "suite/foundation/stringl/trimpad.h"

bool AbortFileCopy = false;

namespace {

constexpr Int64 BlockSize = 8192;

enum : Integer { Copied = 0, SourceNotOpened = -1, DestNotCreated = -2, WriteFailed = -3, ReadFailed = -4,
                 Stopped = -5 };

// Closes a descriptor at the end of a scope.
struct TDescriptor {
  int Fd = -1;
  ~TDescriptor() {
    if (Fd >= 0) detail::PosixClose(Fd);
  }
};

}  // namespace

Integer CopyFileWithProgress(std::string_view SourceName, std::string_view DestName, bool KeepAttributes,
                             const TCopyProgressProc& Progress) {
  AbortFileCopy = false;
  const std::string source(SourceName);
  std::string dest(DestName);
  if (IsExistingDirectory(dest)) dest = AppendBackslash(dest) + source.substr(detail::FileNameStart(source));

  int error = 0;
  Int64 size = 0;
  struct stat st {};
  {
    TDescriptor probe{detail::PosixOpen(source, detail::TPosixOpen::ReadOnly, error)};
    if (probe.Fd < 0) detail::RaiseInOutError(source, error);
    if (::fstat(probe.Fd, &st) == 0) size = static_cast<Int64>(st.st_size);
  }
  if (Progress) Progress(0, size);

  Integer result = Copied;
  Int64 done = 0;
  TDescriptor in{detail::PosixOpen(source, detail::TPosixOpen::ReadOnly, error)};
  detail::TReplacementFile out(dest);
  TDescriptor outFd;
  if (in.Fd < 0) {
    result = SourceNotOpened;
  } else {
    outFd.Fd = out.Open(error);
    if (outFd.Fd < 0) result = DestNotCreated;
  }
  if (result == Copied) {
    std::vector<char> buffer(static_cast<std::size_t>(BlockSize));
    bool complete = false;
    while (result == Copied && !complete && !AbortFileCopy) {
      Int64 n = detail::PosixRead(in.Fd, buffer.data(), BlockSize, error);
      if (n < 0) {
        result = ReadFailed;
        n = 0;
      }
      if (Progress) Progress(done, size);
      done += n;
      if (n > 0 && detail::PosixWrite(outFd.Fd, buffer.data(), n, error) != n) result = WriteFailed;
      complete = n < BlockSize;
    }
    if (result == Copied && !complete) result = Stopped;
  }
  if (result == Copied) {
    if (KeepAttributes) ::fchmod(outFd.Fd, (st.st_mode & 07777) | S_IWUSR);
    const int closeError = detail::PosixClose(outFd.Fd);
    outFd.Fd = -1;
    if (closeError != 0) result = WriteFailed;
  }
  if (result == Copied) {
    FileSetDate(out.Name(), FileAge(source));
    if (out.Commit() != 0) result = DestNotCreated;
  }
  if (Progress) Progress(done, size);
  return result;
}
