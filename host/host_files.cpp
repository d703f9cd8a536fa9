#include "host/host_files.h"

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

// Reads up to MaxStatusBytes of the regular file Name into Bytes. The platform's open refuses a name that is no
// regular file before it could block (a pipe) or read without end (a device): NotRegular then says so. False when
// nothing could be read.
bool ReadFileHead(const std::string& Name, std::string& Bytes, bool& NotRegular) {
  int error = 0;
  const int fd = PosixOpen(Name, TPosixOpen::ReadOnly, error);
  if (fd < 0) {
    NotRegular = error == ENotRegularFile || error == EISDIR;
    return false;
  }
  char buffer[MaxStatusBytes];
  Int64 n = 0;
  while (Bytes.size() < MaxStatusBytes &&
         (n = PosixRead(fd, buffer, static_cast<Int64>(MaxStatusBytes - Bytes.size()), error)) > 0)
    Bytes.append(buffer, static_cast<std::size_t>(n));
  PosixClose(fd);
  if (n < 0) Bytes.clear();
  return n >= 0;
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

std::string UncarriedByBasicInfo(std::string_view OutFile) {
  if (OutFile.find_first_of("\r\n") != std::string_view::npos) return "a line break";
  for (const char c : {'<', '=', '"'})
    if (OutFile.find(c) != std::string_view::npos) return std::string("\"") + c + "\"";
  if (!OutFile.empty() && (static_cast<unsigned char>(OutFile.front()) <= ' ' ||
                           static_cast<unsigned char>(OutFile.back()) <= ' '))
    return "a blank at an end";
  return "";
}

void WriteCommandFile(const std::string& Name, std::string_view Command) {
  std::string text(Command);
  text += "\r\n";
  WriteWholeFile(Name, text);
}

THostStatus ReadStatusFile(const std::string& Name) {
  THostStatus status;
  if (!ReadFileHead(Name, status.Bytes, status.NotRegular)) return status;
  status.Present = true;
  std::size_t pos = 0;
  status.Keyword = NextLine(status.Bytes, pos);
  status.Argument = NextLine(status.Bytes, pos);
  return status;
}

std::string ReadScriptFailure(const std::string& Name) {
  std::string bytes;
  bool notRegular = false;
  if (!ReadFileHead(Name, bytes, notRegular)) return {};
  std::size_t pos = 0;
  return NextLine(bytes, pos);
}

}  // namespace detail
