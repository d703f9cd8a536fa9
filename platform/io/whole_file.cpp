#include "platform/io/whole_file.h"

#include "platform/io/atomic_file.h"
#include "platform/io/posix_file.h"

void WriteWholeFile(const std::string& Name, std::string_view Bytes) {
  detail::TAtomicFileWriter writer(Name);
  int error = 0;
  const int fd = detail::PosixOpen(writer.TempName(), detail::TPosixOpen::CreateTruncate, error);
  if (fd < 0) detail::RaiseInOutError(Name, error);
  const Int64 written = detail::PosixWrite(fd, Bytes.data(), static_cast<Int64>(Bytes.size()), error);
  const int closeError = detail::PosixClose(fd);
  if (written != static_cast<Int64>(Bytes.size())) detail::RaiseInOutError(Name, error);
  if (closeError != 0) detail::RaiseInOutError(Name, closeError);
  writer.Commit();
}
