#include "platform/io/medium.h"

#include <sys/statfs.h>
#include <sys/xattr.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace {

// The type that statfs gives a file system, or 0 where the folder cannot be looked at.
std::uint32_t MediumType(const std::string& Folder) {
  struct statfs medium {};
  return ::statfs(detail::FolderOrCurrent(Folder), &medium) == 0 ? static_cast<std::uint32_t>(medium.f_type) : 0;
}

}  // namespace

namespace detail {

std::string FolderOf(const std::string& Name) {
  const auto slash = Name.rfind('/');
  return slash == std::string::npos ? std::string() : Name.substr(0, slash + 1);
}

const char* FolderOrCurrent(const std::string& Folder) { return Folder.empty() ? "." : Folder.c_str(); }

bool FitsNameLimit(const std::string& Name) { return Name.size() - FolderOf(Name).size() <= NAME_MAX; }

bool MediumKeepsRenameTimes(const std::string& Folder) {
  // ext2/ext3/ext4, btrfs, XFS and tmpfs.
  constexpr std::uint32_t keeping[] = {0xEF53, 0x9123683E, 0x58465342, 0x01021994};
  return std::find(std::begin(keeping), std::end(keeping), MediumType(Folder)) != std::end(keeping);
}

bool IsNtfs3gFolder(const std::string& Folder) {
  constexpr std::uint32_t Fuse = 0x65735546;  // every file system served through FUSE
  char attributes[16];
  return MediumType(Folder) == Fuse &&
         ::getxattr(FolderOrCurrent(Folder), "system.ntfs_attrib", attributes, sizeof attributes) >= 0;
}

}  // namespace detail
