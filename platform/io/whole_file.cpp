#include "platform/io/whole_file.h"

#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"

void WriteWholeFile(const std::string& Name, std::string_view Bytes) {
  detail::TReplacementFile file(Name);
  int error = 0;
  const int fd = file.Open(error);
  if (fd < 0) detail::RaiseInOutError(Name, error);
  const Int64 written = detail::PosixWrite(fd, Bytes.data(), static_cast<Int64>(Bytes.size()), error);
  const int closeError = detail::PosixClose(fd);
  if (written != static_cast<Int64>(Bytes.size())) detail::RaiseInOutError(Name, error);
  if (closeError != 0) detail::RaiseInOutError(Name, closeError);
  error = file.Commit();
  if (error != 0) detail::RaiseInOutError(Name, error);
}
