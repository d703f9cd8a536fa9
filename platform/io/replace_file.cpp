#include "platform/io/replace_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned NextSerial() {
  static unsigned serial = 0;
  return ++serial;
}

// The folder part of Name including its final "/", "" for a bare name.
std::string FolderOf(const std::string& Name) {
  const auto slash = Name.rfind('/');
  return slash == std::string::npos ? std::string() : Name.substr(0, slash + 1);
}

}  // namespace

namespace detail {

TReplacementFile::TReplacementFile(std::string Target) : FTarget(std::move(Target)) {
  struct stat st {};
  if (::lstat(FTarget.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(FTarget.c_str(), nullptr)) {
      FTarget = real;
      std::free(real);
    }
  }
}

TReplacementFile::~TReplacementFile() {
  if (FPending) ::unlink(FName.c_str());
}

int TReplacementFile::Open(int& Error) {
  if (FPending) {
    ::unlink(FName.c_str());
    FPending = false;
  }
  struct stat target {};
  const bool exists = ::stat(FTarget.c_str(), &target) == 0;
  if (exists && ::access(FTarget.c_str(), W_OK) != 0) {
    // EACCES, or EROFS for a file on a read-only file system.
    Error = errno != 0 ? errno : EACCES;
    return -1;
  }
  FDirect = exists && !S_ISREG(target.st_mode);
  if (FDirect) {
    // A device or a pipe is written in place: it cannot hold a half-written file, and renaming over it would
    // remove it.
    FName = FTarget;
    int fd;
    do {
      fd = ::open(FName.c_str(), O_WRONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    Error = fd < 0 ? errno : 0;
    return fd;
  }
  const std::string folder = FolderOf(FTarget);
  // Keeps the temporary name within the system's 255-byte limit of a name.
  const std::string base = FTarget.substr(folder.size(), 200);
  int fd = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FName = folder + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(NextSerial()) + ".tmp";
    do {
      fd = ::open(FName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) break;
  }
  if (fd < 0) {
    Error = errno;
    return -1;
  }
  FPending = true;
  if (exists) ::fchmod(fd, target.st_mode & 07777);
  Error = 0;
  return fd;
}

int TReplacementFile::CreateEmpty() {
  int error = 0;
  const int fd = Open(error);
  if (fd < 0) return error;
  return ::close(fd) == 0 ? 0 : errno;
}

int TReplacementFile::Commit(bool FailIfExists) {
  if (FDirect) return FailIfExists ? EEXIST : 0;
  if (!FPending) return ENOENT;
  int result = 0;
  if (FailIfExists) {
    // A hard link is made only where no entry of that name exists, which keeps an existing target untouched. A
    // file system without hard links falls back to a test for the target and a rename.
    if (::link(FName.c_str(), FTarget.c_str()) == 0) {
      ::unlink(FName.c_str());
    } else if (errno == EEXIST || ::access(FTarget.c_str(), F_OK) == 0) {
      result = EEXIST;
      ::unlink(FName.c_str());
    } else if (::rename(FName.c_str(), FTarget.c_str()) != 0) {
      result = errno;
      ::unlink(FName.c_str());
    }
  } else if (::rename(FName.c_str(), FTarget.c_str()) != 0) {
    result = errno;
    ::unlink(FName.c_str());
  }
  FPending = false;
  return result;
}

}  // namespace detail
