#include "platform/io/replace_textfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"

namespace {

// Copies the bytes of the regular file Source to the open descriptor Fd: 0 or errno; a missing Source copies
// nothing.
int CopyExisting(const std::string& Source, int Fd) {
  int error = 0;
  const int in = detail::PosixOpen(Source, detail::TPosixOpen::ReadOnly, error);
  if (in < 0) return error == ENOENT ? 0 : error;
  std::vector<char> buffer(65536);
  while (true) {
    const Int64 n = detail::PosixRead(in, buffer.data(), static_cast<Int64>(buffer.size()), error);
    if (n <= 0) {
      if (n == 0) error = 0;
      break;
    }
    if (detail::PosixWrite(Fd, buffer.data(), n, error) != n) break;
  }
  detail::PosixClose(in);
  return error;
}

}  // namespace

namespace detail {

void WriteTextFileReplacing(std::string_view FName, TTextFileStart Start, const std::function<void(TextFile&)>& Body) {
  TReplacementFile file{std::string(FName)};
  int error = 0;
  const int fd = file.Open(error);
  if (fd < 0) RaiseInOutError(file.Target(), error);
  if (Start == TTextFileStart::KeepExisting) error = CopyExisting(file.Target(), fd);
  const int closeError = PosixClose(fd);
  if (error == 0) error = closeError;
  if (error != 0) RaiseInOutError(file.Target(), error);
  TextFile f;
  AssignFile(f, file.Name());
  if (Start == TTextFileStart::KeepExisting)
    Append(f);
  else
    Rewrite(f);
  Body(f);
  CloseFile(f);
  if (const int commitError = file.Commit(); commitError != 0) RaiseInOutError(file.Target(), commitError);
}

}  // namespace detail
