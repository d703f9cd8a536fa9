#include "platform/io/others_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace detail {

TFolderRights::TFolderRights(std::string Folder) : FFolder(std::move(Folder)) {}

TTaking TFolderRights::Take(std::uint64_t Owner) {
  const auto self = static_cast<std::uint64_t>(::geteuid());
  if (Owner == self) return TTaking::Own;
  if (!FLooked) {
    FLooked = true;
    const char* const dir = FFolder.empty() ? "." : FFolder.c_str();
    struct stat st {};
    FMayRemoveOthers = ::faccessat(AT_FDCWD, dir, W_OK | X_OK, AT_EACCESS) == 0 && ::stat(dir, &st) == 0 &&
                       ((st.st_mode & S_ISVTX) == 0 || st.st_uid == ::geteuid() || ::geteuid() == 0);
  }
  return FMayRemoveOthers ? TTaking::Others : TTaking::LeftToOwner;
}

std::string UserText(std::uint64_t Uid) {
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(static_cast<uid_t>(Uid), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0')
    return "\"" + std::string(found->pw_name) + "\" (" + std::to_string(Uid) + ")";
  return std::to_string(Uid);
}

}  // namespace detail
