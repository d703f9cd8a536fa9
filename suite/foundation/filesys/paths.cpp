#include "suite/foundation/filesys/paths.h"

#include "platform/io/filesys.h"
#include "platform/runtime/strings.h"

namespace detail {

std::size_t FileNameStart(std::string_view Path) {
  const auto slash = Path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace detail

std::string RemoveFileExtension(std::string_view FileName) {
  const std::size_t start = detail::FileNameStart(FileName);
  std::string name(FileName.substr(start));
  const auto dot = name.find('.');
  if (dot != std::string::npos) Delete(name, static_cast<Int64>(dot) + 1, 256);
  return std::string(FileName.substr(0, start)) + name;
}

std::string ParentDirectory(std::string_view Path) {
  if (!Path.empty() && (Path.back() == '/' || Path.back() == '\\')) Path.remove_suffix(1);
  const auto sep = Path.find_last_of("/\\");
  return sep == std::string_view::npos ? std::string() : std::string(Path.substr(0, sep + 1));
}

std::string AbbreviatePath(std::string_view Path, Integer MaxLen) {
  std::string result(Path);
  char separator = '\\';
  auto at = result.find(separator);
  if (at == std::string::npos) {
    separator = '/';
    at = result.find(separator);
  }
  if (at == std::string::npos) return result;
  while (static_cast<Int64>(result.size()) >= MaxLen) {
    const auto next = result.find(separator, at + 1);
    if (next == std::string::npos) break;  // only the file name is left
    result.replace(at + 1, next - at - 1, "..");
    at += 3;
  }
  return result;
}

bool IsExistingDirectory(std::string_view Path) { return !Path.empty() && DirectoryExists(Path); }
