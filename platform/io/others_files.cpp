#include "platform/io/others_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/io/medium.h"
#include "platform/io/posix_file.h"

namespace detail {

TFolderRights::TFolderRights(std::string Folder) : FFolder(std::move(Folder)) {}

bool TFolderRights::Look() {
  if (!FLooked) {
    FLooked = true;
    const char* const dir = FolderOrCurrent(FFolder);
    FFound = ::stat(dir, &FStat) == 0;
    FMayRemoveOthers = FFound && ::faccessat(AT_FDCWD, dir, W_OK | X_OK, AT_EACCESS) == 0 &&
                       ((FStat.st_mode & S_ISVTX) == 0 || FStat.st_uid == ::geteuid() || ::geteuid() == 0);
  }
  return FFound;
}

TTaking TFolderRights::Take(std::uint64_t Owner) {
  if (Owner == static_cast<std::uint64_t>(::geteuid())) return TTaking::Own;
  return Look() && FMayRemoveOthers ? TTaking::Others : TTaking::LeftToOwner;
}

bool TFolderRights::MayReplace(std::uint64_t Writer, std::uint64_t Replaced) {
  if (Writer == Replaced || Writer == 0) return true;
  return Look() && ((FStat.st_mode & S_ISVTX) == 0 || FStat.st_uid == Writer);
}

bool TFolderRights::Sticky() { return Look() && (FStat.st_mode & S_ISVTX) != 0; }

std::string UserText(std::uint64_t Uid) {
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(static_cast<uid_t>(Uid), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0')
    return "\"" + std::string(found->pw_name) + "\" (" + std::to_string(Uid) + ")";
  return std::to_string(Uid);
}

[[noreturn]] void RaiseKeptForOwner(const std::string& Name, std::uint64_t Owner) {
  RaiseInOutError(Name, EPERM, "a file of user " + UserText(Owner) + ", whom alone this folder lets replace it");
}

std::string KeptFileDetail(std::uint64_t Owner, const std::string& What) {
  return "a file of user " + UserText(Owner) + ", " + What +
         "; only that user, the folder's owner or the superuser may remove it";
}

}  // namespace detail
