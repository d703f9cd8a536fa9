#include "platform/io/rename_over.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/io/medium.h"
#include "platform/runtime/utf8.h"

namespace {

// The length of Own in UTF-16 units, as a medium that keeps names in UTF-16 counts it; a byte that starts no letter
// of UTF-8 counts one unit (such a medium refuses the name anyway).
std::size_t Utf16Units(std::string_view Own) {
  std::size_t units = 0;
  while (!Own.empty()) {
    const detail::TUtf8Sequence letter = detail::Utf8Decode(Own);
    units += letter.Length != 0 && letter.Code > 0xFFFF ? 2 : 1;
    Own.remove_prefix(letter.Length != 0 ? letter.Length : 1);
  }
  return units;
}

}  // namespace

namespace detail {

bool RenamesOverSafely(const std::string& Name) {
  const std::string folder = FolderOf(Name);
  return Utf16Units(std::string_view(Name).substr(folder.size())) <= MaxNameRenamedOverOnNtfs3g ||
         !IsNtfs3gFolder(folder);
}

int RenameOver(const std::string& From, const std::string& To) {
  if (!RenamesOverSafely(To) && ::unlink(To.c_str()) != 0 && errno != ENOENT) return errno;
  return ::rename(From.c_str(), To.c_str()) == 0 ? 0 : errno;
}

}  // namespace detail
