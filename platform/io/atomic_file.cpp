#include "platform/io/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/io/posix_file.h"

namespace detail {

namespace {
std::atomic<unsigned> gTempCounter{0};
}  // namespace

TAtomicFileWriter::TAtomicFileWriter(std::string_view TargetName) : FTarget(TargetName) {
  if (::access(FTarget.c_str(), F_OK) == 0 && ::access(FTarget.c_str(), W_OK) != 0)
    RaiseInOutError(FTarget, errno);
  // A name no other writer uses: the process id and a counter, retried while such a file exists already.
  for (int attempt = 0;; ++attempt) {
    const std::string name =
        FTarget + ".~" + std::to_string(::getpid()) + "." + std::to_string(gTempCounter.fetch_add(1));
    int fd;
    do {
      fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      PosixClose(fd);
      FTemp = name;
      return;
    }
    if (errno != EEXIST || attempt >= 100) RaiseInOutError(FTarget, errno);
  }
}

TAtomicFileWriter::~TAtomicFileWriter() {
  if (!FCommitted && !FTemp.empty()) ::unlink(FTemp.c_str());
}

void TAtomicFileWriter::Commit() {
  if (FCommitted) return;
  if (std::rename(FTemp.c_str(), FTarget.c_str()) != 0) RaiseInOutError(FTarget, errno);
  FCommitted = true;
}

}  // namespace detail
