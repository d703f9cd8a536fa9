#include "platform/io/whole_file.h"

#include <unistd.h>

#include <cerrno>

#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"

namespace {

// Writes the temporary file and commits it: 0, or EEXIST from a commit with FailIfExists; raises otherwise.
int WriteAndCommit(const std::string& Name, std::string_view Bytes, bool FailIfExists) {
  // An existing name of any kind is kept, also one that the replacement file would refuse.
  if (FailIfExists && ::access(Name.c_str(), F_OK) == 0) return EEXIST;
  detail::TReplacementFile file(Name);
  int error = 0;
  const int fd = file.Open(error);
  if (fd < 0) detail::RaiseInOutError(Name, error);
  const Int64 written = detail::PosixWrite(fd, Bytes.data(), static_cast<Int64>(Bytes.size()), error);
  const int closeError = detail::PosixClose(fd);
  if (written != static_cast<Int64>(Bytes.size())) detail::RaiseInOutError(Name, error);
  if (closeError != 0) detail::RaiseInOutError(Name, closeError);
  error = file.Commit(FailIfExists);
  if (FailIfExists && error == EEXIST) return error;
  if (error != 0) detail::RaiseInOutError(Name, error);
  return 0;
}

}  // namespace

void WriteWholeFile(const std::string& Name, std::string_view Bytes) { WriteAndCommit(Name, Bytes, false); }

bool WriteNewWholeFile(const std::string& Name, std::string_view Bytes) {
  return WriteAndCommit(Name, Bytes, true) == 0;
}
