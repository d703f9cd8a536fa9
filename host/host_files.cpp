#include "host/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io/posix_file.h"
#include "platform/io/whole_file.h"
#include "platform/runtime/strings.h"

namespace detail {

namespace {

std::string SemaphoreFile(std::string_view SemaphDir, std::string_view USMName, std::string_view Suffix) {
  std::string name(SemaphDir);
  name += USMName;
  name += Suffix;
  return name;
}

// The next line of Bytes from Pos without its line end (CR LF, LF or CR); Pos moves behind the line end.
std::string NextLine(const std::string& Bytes, std::size_t& Pos) {
  const std::size_t end = Bytes.find_first_of("\r\n", Pos);
  std::string line = Bytes.substr(Pos, end == std::string::npos ? std::string::npos : end - Pos);
  if (end == std::string::npos) {
    Pos = Bytes.size();
  } else {
    Pos = end + 1;
    if (Bytes[end] == '\r' && Pos < Bytes.size() && Bytes[Pos] == '\n') ++Pos;
  }
  return line;
}

}  // namespace

std::string BasicInfoFileName(std::string_view SemaphDir, std::string_view USMName) {
  return SemaphoreFile(SemaphDir, USMName, "_basicinfo.xml");
}

std::string StatusFileName(std::string_view SemaphDir, std::string_view USMName) {
  return SemaphoreFile(SemaphDir, USMName, "_usmstat.sem");
}

std::string CommandFileName(std::string_view SemaphDir, std::string_view USMName) {
  return SemaphoreFile(SemaphDir, USMName, "_qrstat.sem");
}

void WriteBasicInfoFile(const std::string& Name, std::string_view Language, std::string_view OutFile) {
  std::string xml = "<?xml version=\"1.0\"?>\r\n<basicinfo>\r\n<language>";
  xml += Language;
  xml += "</language>\r\n<userinfo>outfile=";
  xml += OutFile;
  xml += "</userinfo>\r\n</basicinfo>\r\n";
  WriteWholeFile(Name, xml);
}

void WriteCommandFile(const std::string& Name, std::string_view Command) {
  std::string text(Command);
  text += "\r\n";
  WriteWholeFile(Name, text);
}

THostStatus ReadStatusFile(const std::string& Name) {
  THostStatus status;
  struct stat info {};
  if (stat(Name.c_str(), &info) != 0) return status;
  // Not opened at all unless a regular file lies there; opened without blocking and looked at again, since another
  // object may take the name in between.
  if (!S_ISREG(info.st_mode)) {
    status.NotRegular = true;
    return status;
  }
  int fd = -1;
  do {
    fd = open(Name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return status;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    status.NotRegular = true;
    PosixClose(fd);
    return status;
  }
  char buffer[MaxStatusBytes];
  Int64 n = 0;
  int error = 0;
  while (status.Bytes.size() < MaxStatusBytes &&
         (n = PosixRead(fd, buffer, static_cast<Int64>(MaxStatusBytes - status.Bytes.size()), error)) > 0)
    status.Bytes.append(buffer, static_cast<std::size_t>(n));
  PosixClose(fd);
  if (n < 0) return THostStatus{};
  status.Present = true;
  std::size_t pos = 0;
  status.Keyword = NextLine(status.Bytes, pos);
  status.Argument = NextLine(status.Bytes, pos);
  return status;
}

}  // namespace detail
