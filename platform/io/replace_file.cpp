#include "platform/io/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/io/medium.h"
#include "platform/io/others_files.h"
#include "platform/io/posix_file.h"
#include "platform/io/rename_over.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/utf8.h"

namespace {

unsigned NextSerial() {
  static unsigned serial = 0;
  return ++serial;
}

// The longest part of a target's name that goes into the name of its temporary files, which keeps them within the
// system's 255-byte limit of a name. A longer name is cut to CutTargetPart bytes and a digest of the whole name is
// added ("~" and 16 hexadecimal digits): two targets whose names agree in their first bytes still get parts of
// their own, and a name kept whole (at most CutTargetPart bytes) never equals a cut one (MaxTargetPart bytes, or
// up to three bytes less where the cut moves back to the start of a letter).
constexpr std::size_t MaxTargetPart = 200;
constexpr std::size_t DigestDigits = 16;
constexpr std::size_t CutTargetPart = MaxTargetPart - 1 - DigestDigits;

// The 64-bit FNV-1a digest of a name.
std::uint64_t NameDigest(const std::string& Name) {
  std::uint64_t digest = 14695981039346656037ull;
  for (const char c : Name) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 1099511628211ull;
  }
  return digest;
}

// Whether Name is UTF-8 throughout: a sequence of well-formed sequences.
bool IsUtf8(std::string_view Name) {
  while (!Name.empty()) {
    const std::size_t length = detail::Utf8Decode(Name).Length;
    if (length == 0) return false;
    Name.remove_prefix(length);
  }
  return true;
}

// The first Cut bytes of Own, "~" and the digest of Own.
std::string CutNamePart(const std::string& Own, std::size_t Cut) {
  static const char hex[] = "0123456789abcdef";
  std::string part = Own.substr(0, Cut) + "~";
  const std::uint64_t digest = NameDigest(Own);
  for (std::size_t i = DigestDigits; i-- > 0;) part += hex[(digest >> (4 * i)) & 15];
  return part;
}

bool AllDigits(const std::string& S, std::size_t From, std::size_t To) {
  if (From >= To) return false;
  for (std::size_t i = From; i < To; ++i)
    if (S[i] < '0' || S[i] > '9') return false;
  return true;
}

// Splits a name of a temporary file ("." target "." pid "-" serial ".tmp") into the target's part and the writer's
// process id; False for any other name.
bool ParseTemporaryName(const std::string& Name, std::string& Target, pid_t& Pid) {
  static const std::string suffix = ".tmp";
  if (Name.size() < 1 + 1 + 1 + 3 + suffix.size() || Name[0] != '.' ||
      Name.compare(Name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  const std::size_t end = Name.size() - suffix.size();
  const std::size_t dot = Name.rfind('.', end - 1);
  if (dot == std::string::npos || dot < 2) return false;
  const std::size_t dash = Name.find('-', dot + 1);
  if (dash == std::string::npos || dash >= end || !AllDigits(Name, dot + 1, dash) || !AllDigits(Name, dash + 1, end) ||
      dash - dot - 1 > 9)
    return false;
  Target = Name.substr(1, dot - 1);
  Pid = static_cast<pid_t>(std::stol(Name.substr(dot + 1, dash - dot - 1)));
  return Pid > 0;
}

bool ProcessRuns(pid_t Pid) { return ::kill(Pid, 0) == 0 || errno == EPERM; }

}  // namespace

namespace detail {

std::string ShortNamePart(const std::string& Own) {
  if (Own.size() <= CutTargetPart) return Own;
  return CutNamePart(Own, IsUtf8(Own) ? Utf8CutPoint(Own, CutTargetPart) : CutTargetPart);
}

std::string ByteCutNamePart(const std::string& Own) {
  return Own.size() <= CutTargetPart ? Own : CutNamePart(Own, CutTargetPart);
}

TReplacementFile::TReplacementFile(std::string Target) : FTarget(std::move(Target)) {}

TReplacementFile::~TReplacementFile() {
  if (FPending) ::unlink(FName.c_str());
}

int TReplacementFile::CheckTarget() const {
  if (!FitsNameLimit(FTarget) || !RenamesOverSafely(FTarget)) return ENAMETOOLONG;
  struct stat target {};
  if (::lstat(FTarget.c_str(), &target) != 0) return 0;
  // A rename over another user's file (or link) in a sticky folder fails; the temporary file is never written.
  if (!TFolderRights(FolderOf(FTarget)).MayReplace(::geteuid(), target.st_uid)) return EPERM;
  if (S_ISLNK(target.st_mode)) return 0;
  if (S_ISDIR(target.st_mode)) return EISDIR;
  if (!S_ISREG(target.st_mode)) return ENotRegularFile;
  // EACCES, or EROFS for a file on a read-only file system.
  if (::access(FTarget.c_str(), W_OK) != 0) return errno != 0 ? errno : EACCES;
  return 0;
}

int TReplacementFile::Open(int& Error) {
  if (FPending) {
    ::unlink(FName.c_str());
    FPending = false;
  }
  Error = CheckTarget();
  if (Error != 0) return -1;
  struct stat target {};
  const bool regular = ::lstat(FTarget.c_str(), &target) == 0 && S_ISREG(target.st_mode);
  int fd = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FName = NewName();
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
  FWritten = TContentDigest();
  FWrittenInOrder = true;
  // The permission bits only: set-user-ID, set-group-ID and sticky bits of the old file would be given to a file
  // that the writer now owns.
  if (regular) ::fchmod(fd, target.st_mode & 0777);
  Error = 0;
  return fd;
}

std::string TReplacementFile::NewName() const {
  const std::string folder = FolderOf(FTarget);
  const std::string own = FTarget.substr(folder.size());
  // The temporary file of a temporary file is a sibling of it, named after the same final target.
  std::string base;
  pid_t writer = 0;
  if (!ParseTemporaryName(own, base, writer)) base = ShortNamePart(own);
  return folder + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(NextSerial()) + ".tmp";
}

int TReplacementFile::LinkTarget(std::string& Kept) const {
  Kept.clear();
  struct stat target {};
  if (::lstat(FTarget.c_str(), &target) != 0) return errno;
  if (!S_ISREG(target.st_mode)) return ENotRegularFile;
  for (int attempt = 0; attempt < 100; ++attempt) {
    Kept = NewName();
    // Without AT_SYMLINK_FOLLOW: a link put under the target's name meanwhile is linked itself, never followed.
    if (::linkat(AT_FDCWD, FTarget.c_str(), AT_FDCWD, Kept.c_str(), 0) == 0) return 0;
    if (errno != EEXIST) break;
  }
  const int error = errno;
  Kept.clear();
  return error;
}

bool TReplacementFile::IsTemporaryName(const std::string& Name) const {
  const std::string folder = FolderOf(FTarget);
  if (Name.compare(0, folder.size(), folder) != 0 || Name.find('/', folder.size()) != std::string::npos) return false;
  std::string part;
  pid_t writer = 0;
  const std::string own = FTarget.substr(folder.size());
  return ParseTemporaryName(Name.substr(folder.size()), part, writer) &&
         (part == ShortNamePart(own) || part == ByteCutNamePart(own));
}

int TReplacementFile::CreateEmpty() {
  int error = 0;
  const int fd = Open(error);
  if (fd < 0) return error;
  return ::close(fd) == 0 ? 0 : errno;
}

void TReplacementFile::Wrote(Int64 At, const void* Bytes, Int64 Count) {
  if (!FDigesting) return;
  FWrittenInOrder = FWrittenInOrder && At >= 0 && static_cast<std::uint64_t>(At) == FWritten.Bytes();
  if (FWrittenInOrder) FWritten.Add(Bytes, static_cast<std::size_t>(Count));
}

std::string TReplacementFile::WrittenDigest(std::uint64_t Size) const {
  return FDigesting && FWrittenInOrder && FWritten.Bytes() == Size ? FWritten.Text() : "";
}

void TReplacementFile::WriteByName(const std::function<void()>& Write) const {
  try {
    Write();
  } catch (const EInOutError& E) {
    const std::string temporary = "\"" + FName + "\"";
    const std::size_t at = E.Message().find(temporary);
    if (FName.empty() || at == std::string::npos) throw;
    std::string message = E.Message();
    message.replace(at, temporary.size(), "\"" + FTarget + "\"");
    message += " (writing its temporary file \"" + FName.substr(FolderOf(FName).size()) + "\")";
    throw EInOutError(std::move(message), E.ErrorCode);
  }
}

void TReplacementFile::RemoveDeadTemporaries() const { RemoveTemporaries(true, ""); }

void TReplacementFile::RemoveLeftTemporaries(const std::string& OwnedLike) const {
  RemoveTemporaries(false, OwnedLike);
}

void TReplacementFile::RemoveTemporaries(bool OfEndedWritersOnly, const std::string& OwnedLike) const {
  const std::string folder = FolderOf(FTarget);
  const std::string own = FTarget.substr(folder.size());
  const std::string target = ShortNamePart(own), byteCut = ByteCutNamePart(own);
  DIR* dir = ::opendir(FolderOrCurrent(folder));
  if (dir == nullptr) return;
  std::string part;
  pid_t writer = 0;
  TFolderRights rights(folder);
  // Another user's leftovers are his where the target is his, or is none.
  struct stat like {};
  const bool liked = ::lstat((OwnedLike.empty() ? FTarget : OwnedLike).c_str(), &like) == 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!ParseTemporaryName(name, part, writer) || (part != target && part != byteCut) ||
        (OfEndedWritersOnly && (writer == ::getpid() || ProcessRuns(writer))))
      continue;
    const std::string path = folder + name;
    if (FPending && path == FName) continue;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const TTaking taking = rights.Take(static_cast<std::uint64_t>(st.st_uid));
    if (taking == TTaking::Own || (taking == TTaking::Others && (!liked || like.st_uid == st.st_uid)))
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

int TReplacementFile::Commit(bool FailIfExists) {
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
