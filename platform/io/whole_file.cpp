#include "platform/io/whole_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io/posix_file.h"
#include "platform/runtime/strings.h"

void WriteWholeFile(const std::string& Name, std::string_view Bytes) {
  // Hidden and marked with the process, so that two writers never share a temporary file.
  const std::size_t slash = Name.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::string temp = Name.substr(0, nameStart) + "." + Name.substr(nameStart) + "." +
                           IntToStr(static_cast<Integer>(getpid())) + ".tmp";
  int error = 0;
  const int fd = detail::PosixOpen(temp, detail::TPosixOpen::CreateTruncate, error);
  if (fd < 0) detail::RaiseInOutError(Name, error);
  const Int64 written = detail::PosixWrite(fd, Bytes.data(), static_cast<Int64>(Bytes.size()), error);
  const int closeError = detail::PosixClose(fd);
  if (written != static_cast<Int64>(Bytes.size()) || closeError != 0) {
    std::remove(temp.c_str());
    detail::RaiseInOutError(Name, error != 0 ? error : closeError);
  }
  if (std::rename(temp.c_str(), Name.c_str()) != 0) {
    error = errno;
    std::remove(temp.c_str());
    detail::RaiseInOutError(Name, error);
  }
}
