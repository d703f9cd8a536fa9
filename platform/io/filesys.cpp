#include "platform/io/filesys.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/medium.h"
#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"

struct TSearchRec::TState {
  std::vector<TSearchRec> Entries;
  std::size_t Next = 0;
};

namespace {

constexpr double UnixEpochDays = 25569.0;  // 1970-01-01 as a TDateTime
constexpr double SecondsPerDay = 86400.0;

bool StatEntry(const std::string& Name, struct stat& St) {
  return ::stat(Name.c_str(), &St) == 0 || ::lstat(Name.c_str(), &St) == 0;
}

Integer AttributesOf(const struct stat& St, std::string_view EntryName) {
  Integer attr = 0;
  if (S_ISDIR(St.st_mode))
    attr |= faDirectory;
  else if (!S_ISREG(St.st_mode))
    attr |= faSysFile;
  if ((St.st_mode & 0222) == 0) attr |= faReadOnly;
  if (!EntryName.empty() && EntryName[0] == '.' && EntryName != "." && EntryName != "..") attr |= faHidden;
  return attr;
}

TDateTime LocalDateTime(const struct timespec& T) {
  struct tm local {};
  const time_t seconds = T.tv_sec;
  if (::localtime_r(&seconds, &local) == nullptr) return -1;
  return UnixEpochDays + (static_cast<double>(T.tv_sec) + static_cast<double>(local.tm_gmtoff)) / SecondsPerDay +
         static_cast<double>(T.tv_nsec) / (SecondsPerDay * 1e9);
}

long LocalOffsetAt(double UtcSeconds) {
  struct tm local {};
  const time_t t = static_cast<time_t>(std::floor(UtcSeconds));
  return ::localtime_r(&t, &local) != nullptr ? local.tm_gmtoff : 0;
}

// The entry's last component and its folder ("" for the current directory, else ending in "/").
void SplitFolder(std::string_view Path, std::string& Folder, std::string& Last) {
  const auto slash = Path.rfind('/');
  if (slash == std::string_view::npos) {
    Folder.clear();
    Last = std::string(Path);
  } else {
    Folder = std::string(Path.substr(0, slash + 1));
    Last = std::string(Path.substr(slash + 1));
  }
}

TSearchRec EntryOf(const struct stat& St, std::string Name) {
  TSearchRec r;
  r.Time = LocalDateTime(St.st_mtim);
  r.Size = static_cast<Int64>(St.st_size);
  r.Attr = AttributesOf(St, Name);
  r.Name = std::move(Name);
  return r;
}

bool Admitted(Integer EntryAttr, Integer Wanted) {
  return (EntryAttr & ~Wanted & (faHidden | faSysFile | faDirectory)) == 0;
}

char Fold(char C, bool IgnoreCase) { return IgnoreCase ? UpCase(C) : C; }

bool TakeEntry(TSearchRec& F, std::shared_ptr<TSearchRec::TState> State) {
  if (State->Next >= State->Entries.size()) return false;
  TSearchRec next = std::move(State->Entries[State->Next++]);
  F.Time = next.Time;
  F.Size = next.Size;
  F.Attr = next.Attr;
  F.Name = std::move(next.Name);
  F.FindHandle = std::move(State);
  return true;
}

}  // namespace

bool MatchesFileMask(std::string_view Name, std::string_view Mask, bool IgnoreCase) {
  if (Mask == "*.*") Mask = "*";
  // Greedy matching with one back-track point: the last "*" seen and the name position it was tried against.
  std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < Name.size()) {
    if (m < Mask.size() && Mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < Mask.size() && (Mask[m] == '?' || Fold(Mask[m], IgnoreCase) == Fold(Name[n], IgnoreCase))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < Mask.size() && Mask[m] == '*') ++m;
  return m == Mask.size();
}

Integer FindFirst(std::string_view Path, Integer Attr, TSearchRec& F, bool IgnoreCase) {
  FindClose(F);
  std::string folder, mask;
  SplitFolder(Path, folder, mask);
  if (mask.empty()) return ENOENT;
  auto state = std::make_shared<TSearchRec::TState>();
  if (mask.find_first_of("*?") == std::string::npos && !IgnoreCase) {
    struct stat st {};
    if (!StatEntry(folder + mask, st)) return errno;
    TSearchRec entry = EntryOf(st, mask);
    if (Admitted(entry.Attr, Attr)) state->Entries.push_back(std::move(entry));
  } else {
    DIR* dir = ::opendir(detail::FolderOrCurrent(folder));
    if (dir == nullptr) return errno;
    while (const dirent* d = ::readdir(dir)) {
      const std::string name = d->d_name;
      if (!MatchesFileMask(name, mask, IgnoreCase)) continue;
      struct stat st {};
      if (!StatEntry(folder + name, st)) continue;
      TSearchRec entry = EntryOf(st, name);
      if (Admitted(entry.Attr, Attr)) state->Entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(state->Entries.begin(), state->Entries.end(),
              [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
  }
  return TakeEntry(F, std::move(state)) ? 0 : ENOENT;
}

Integer FindNext(TSearchRec& F) {
  if (!F.FindHandle) return ENOENT;
  return TakeEntry(F, F.FindHandle) ? 0 : ENOENT;
}

void FindClose(TSearchRec& F) { F.FindHandle.reset(); }

TDateTime FileAge(std::string_view Name) {
  struct stat st {};
  if (::stat(std::string(Name).c_str(), &st) != 0) return -1;
  return LocalDateTime(st.st_mtim);
}

Integer FileSetDate(std::string_view Name, TDateTime Age) {
  const double local = (Age - UnixEpochDays) * SecondsPerDay;
  if (!std::isfinite(local) || std::fabs(local) > 1e15) return EINVAL;
  // The UTC time whose local time is Age: the offset is taken at a first guess and once more at the result, so
  // that a change of the offset between the two (summer time) is followed.
  double utc = local - static_cast<double>(LocalOffsetAt(local));
  utc = local - static_cast<double>(LocalOffsetAt(utc));
  const double whole = std::floor(utc);
  struct timespec times[2];
  times[0].tv_sec = static_cast<time_t>(whole);
  times[0].tv_nsec = std::min(static_cast<long>(std::lround((utc - whole) * 1e9)), 999999999L);
  times[1] = times[0];
  return ::utimensat(AT_FDCWD, std::string(Name).c_str(), times, 0) == 0 ? 0 : errno;
}

Integer FileGetAttr(std::string_view Name) {
  struct stat st {};
  const std::string name(Name);
  if (!StatEntry(name, st)) return -1;
  std::string folder, last;
  SplitFolder(name, folder, last);
  return AttributesOf(st, last);
}

Integer FileSetAttr(std::string_view Name, Integer Attr) {
  const std::string name(Name);
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return errno;
  const mode_t mode = (Attr & faReadOnly) != 0 ? (st.st_mode & 07777 & ~mode_t(0222)) : (st.st_mode & 07777) | S_IWUSR;
  return ::chmod(name.c_str(), mode) == 0 ? 0 : errno;
}

bool FileExists(std::string_view Name) {
  struct stat st {};
  return !Name.empty() && ::stat(std::string(Name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view Name) {
  struct stat st {};
  return !Name.empty() && ::stat(std::string(Name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExpandFileName(std::string_view Name) {
  std::string path;
  if (Name.empty() || Name[0] != '/') {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr && errno == ERANGE) buffer.resize(buffer.size() * 2);
    path = buffer.data();
    path += '/';
  }
  path += Name;
  const bool trailing = !Name.empty() && Name.back() == '/';
  std::vector<std::string_view> parts;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string result;
  for (const std::string_view part : parts) {
    result += '/';
    result += part;
  }
  if (result.empty() || trailing) result += '/';
  return result;
}

bool CopyFile(std::string_view Source, std::string_view Dest, bool FailIfExists) {
  const std::string source(Source);
  int error = 0;
  const int in = detail::PosixOpen(source, detail::TPosixOpen::ReadOnly, error);
  if (in < 0) {
    errno = error;
    return false;
  }
  {
    struct stat st {};
    if (::fstat(in, &st) != 0) error = errno;
    // Gone, with its temporary file when it failed, before errno is set.
    detail::TReplacementFile out{std::string(Dest)};
    if (error == 0 && FailIfExists && ::access(out.Target().c_str(), F_OK) == 0) error = EEXIST;
    const int fd = error == 0 ? out.Open(error) : -1;
    if (fd >= 0) {
      const auto keep = [&error](int Result) {
        if (error == 0) error = Result;
      };
      std::vector<char> buffer(65536);
      while (error == 0) {
        const Int64 n = detail::PosixRead(in, buffer.data(), static_cast<Int64>(buffer.size()), error);
        if (n <= 0) break;
        if (detail::PosixWrite(fd, buffer.data(), n, error) != n) keep(EIO);
      }
      keep(::fchmod(fd, st.st_mode & 07777) == 0 ? 0 : errno);
      const struct timespec times[2] = {st.st_atim, st.st_mtim};
      keep(::futimens(fd, times) == 0 ? 0 : errno);
      keep(detail::PosixClose(fd));
      if (error == 0) error = out.Commit(FailIfExists);
    }
  }
  detail::PosixClose(in);
  if (error != 0) errno = error;
  return error == 0;
}

bool CreateDir(std::string_view Dir) { return !Dir.empty() && ::mkdir(std::string(Dir).c_str(), 0777) == 0; }

bool RemoveDir(std::string_view Dir) { return !Dir.empty() && ::rmdir(std::string(Dir).c_str()) == 0; }

bool ForceDirectories(std::string_view Dir) {
  if (Dir.empty()) throw EInOutError("Unable to create directory", 0);
  std::string path(Dir);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    ::mkdir(path.substr(0, slash).c_str(), 0777);
  ::mkdir(path.c_str(), 0777);
  return DirectoryExists(path);
}

namespace detail {

bool DirectoryWriteTest(std::string_view Dir, std::string_view Content) {
  std::string name = std::string(Dir) + "$$$.XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  int error = 0;
  const bool written = PosixWrite(fd, Content.data(), static_cast<Int64>(Content.size()), error) ==
                       static_cast<Int64>(Content.size());
  const bool closed = PosixClose(fd) == 0;
  ::unlink(name.c_str());
  return written && closed;
}

}  // namespace detail
