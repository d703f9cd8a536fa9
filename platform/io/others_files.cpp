#include "platform/io/others_files.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/io/posix_file.h"

namespace detail {

namespace {

// The permissions asked of a folder by a writer of files in it: write and search.
constexpr unsigned WriteSearch = 2 | 1;

// The groups of user Uid by the system's user and group databases (the user's own group first); nothing where the
// system knows no such user.
std::optional<std::vector<gid_t>> GroupsOf(std::uint64_t Uid) {
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(static_cast<uid_t>(Uid), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_name == nullptr)
    return std::nullopt;
  std::vector<gid_t> groups(64);
  int count = static_cast<int>(groups.size());
  while (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
    if (count <= static_cast<int>(groups.size())) count = static_cast<int>(groups.size()) * 2;
    groups.resize(static_cast<std::size_t>(count));
  }
  groups.resize(static_cast<std::size_t>(count));
  if (std::find(groups.begin(), groups.end(), found->pw_gid) == groups.end()) groups.push_back(found->pw_gid);
  return groups;
}

// One entry of an access ACL as the system keeps it in the attribute "system.posix_acl_access": a version of 4
// bytes, then entries of a tag (2 bytes), the permissions (2 bytes, read 4, write 2, search 1) and an id (4 bytes),
// all little-endian.
struct TAclEntry {
  unsigned Tag;
  unsigned Perm;
  std::uint32_t Id;
};
constexpr unsigned AclUserObj = 0x01, AclUser = 0x02, AclGroupObj = 0x04, AclGroup = 0x08, AclMask = 0x10,
                   AclOther = 0x20;
constexpr std::uint32_t AclVersion = 2;

unsigned Little(const unsigned char* P, int Bytes) {
  unsigned v = 0;
  for (int i = Bytes; i-- > 0;) v = (v << 8) | P[i];
  return v;
}

// The entries of the folder's access ACL; nothing where it has none beyond its permission bits (or the medium keeps
// none).
std::optional<std::vector<TAclEntry>> AccessAcl(const char* Dir) {
  unsigned char data[4096];
  const ssize_t size = ::getxattr(Dir, "system.posix_acl_access", data, sizeof data);
  if (size < 4 || (size - 4) % 8 != 0 || Little(data, 4) != AclVersion) return std::nullopt;
  std::vector<TAclEntry> entries;
  for (ssize_t at = 4; at < size; at += 8)
    entries.push_back({Little(data + at, 2), Little(data + at + 2, 2), Little(data + at + 4, 4)});
  return entries;
}

// Whether user Uid may write and search the folder Dir (St its status) by its permission bits, or by its access
// ACL where it has one, as the system decides it: the owner's class, a named user's entry, the groups' class (the
// owning group and named groups of the user's; a user whom the system does not know counts as in them), the others'.
bool UserMayWrite(const char* Dir, const struct stat& St, std::uint64_t Uid) {
  if (Uid == 0) return true;
  const std::optional<std::vector<gid_t>> groups = GroupsOf(Uid);
  const auto inGroup = [&groups](std::uint64_t Gid) {
    return !groups || std::find(groups->begin(), groups->end(), static_cast<gid_t>(Gid)) != groups->end();
  };
  const auto grants = [](unsigned Perm) { return (Perm & WriteSearch) == WriteSearch; };
  const std::optional<std::vector<TAclEntry>> acl = AccessAcl(Dir);
  if (!acl) {
    const auto mode = static_cast<unsigned>(St.st_mode);
    if (Uid == St.st_uid) return grants(mode >> 6);
    if (inGroup(St.st_gid) && (groups || grants(mode >> 3))) return grants(mode >> 3);
    return grants(mode);
  }
  unsigned mask = 7, other = 0;
  for (const TAclEntry& e : *acl) {
    if (e.Tag == AclMask) mask = e.Perm;
    if (e.Tag == AclOther) other = e.Perm;
  }
  if (Uid == St.st_uid) {
    for (const TAclEntry& e : *acl)
      if (e.Tag == AclUserObj) return grants(e.Perm);
    return false;
  }
  for (const TAclEntry& e : *acl)
    if (e.Tag == AclUser && e.Id == Uid) return grants(e.Perm & mask);
  bool matched = false;
  for (const TAclEntry& e : *acl) {
    const bool ours = (e.Tag == AclGroupObj && inGroup(St.st_gid)) || (e.Tag == AclGroup && inGroup(e.Id));
    if (!ours) continue;
    if (grants(e.Perm & mask)) return true;
    matched = matched || groups.has_value();
  }
  return !matched && grants(other);
}

}  // namespace

TFolderRights::TFolderRights(std::string Folder) : FFolder(std::move(Folder)) {}

bool TFolderRights::Look() {
  if (!FLooked) {
    FLooked = true;
    const char* const dir = FFolder.empty() ? "." : FFolder.c_str();
    FFound = ::stat(dir, &FStat) == 0;
    FMayRemoveOthers = FFound && ::faccessat(AT_FDCWD, dir, W_OK | X_OK, AT_EACCESS) == 0 &&
                       ((FStat.st_mode & S_ISVTX) == 0 || FStat.st_uid == ::geteuid() || ::geteuid() == 0);
  }
  return FFound;
}

TTaking TFolderRights::Take(std::uint64_t Owner) {
  const auto self = static_cast<std::uint64_t>(::geteuid());
  if (Owner == self) return TTaking::Own;
  if (!Look() || !FMayRemoveOthers) return TTaking::LeftToOwner;
  if (!FHasAsked || FAsked != Owner) {
    FHasAsked = true;
    FAsked = Owner;
    FAskedMayWrite = UserMayWrite(FFolder.empty() ? "." : FFolder.c_str(), FStat, Owner);
  }
  return FAskedMayWrite ? TTaking::Others : TTaking::LeftToOwner;
}

bool TFolderRights::Replaces(std::uint64_t Writer, std::uint64_t Replaced) {
  if (Writer == Replaced || Writer == 0) return true;
  return Look() && ((FStat.st_mode & S_ISVTX) == 0 || FStat.st_uid == Writer);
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

[[noreturn]] void RaiseKeptForOwner(const std::string& Name, std::uint64_t Owner) {
  RaiseInOutError(Name, EPERM, "a file of user " + UserText(Owner) + ", whom alone this folder lets replace it");
}

}  // namespace detail
