#include "platform/io/replace_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <exception>
#include <utility>

#include "platform/io/posix_file.h"
#include "platform/runtime/exceptions.h"

namespace {

// What tells a file that the commit made or kept from any other under its name: its device, inode and size, and
// the time of its last modification in nanoseconds (wrapping; it is only compared), which tells a file apart from
// a later one that got the same inode number once the first was removed. No step of the commit or of a finish
// changes any of them: a rename keeps a file's modification time.
struct TIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  std::uint64_t Modified = 0;
  bool operator==(const TIdentity&) const = default;
};

TIdentity IdentityOf(const struct stat& St) {
  return {static_cast<std::uint64_t>(St.st_dev), static_cast<std::uint64_t>(St.st_ino),
          static_cast<std::uint64_t>(St.st_size),
          static_cast<std::uint64_t>(St.st_mtim.tv_sec) * 1000000000u + static_cast<std::uint64_t>(St.st_mtim.tv_nsec)};
}

// One file of a set, all names in the journal's folder: its temporary file, its target, and the name under which
// the old target is kept: "" where there was no old target, NotKept where it could not be kept (no hard links, or
// no regular file there); with the identities of the temporary file and of the kept file.
struct TEntry {
  std::string Temporary;
  TIdentity TemporaryId;
  std::string Target;
  std::string Kept;
  TIdentity KeptId;
};

const std::string NotKept = "*";

bool IsKept(const std::string& Kept) { return !Kept.empty() && Kept != NotKept; }

// The journal: its first line says which way the commit goes ("forward": the temporary files into place; "undo":
// the kept files back), then one line per file with five fields separated by tabs: the temporary file, its
// identity, the target, the kept file ("", or "*" where the old target could not be kept) and its identity ("" for
// no kept file). A name is the file's name within the journal's own folder, escaped, so that the folder can be
// moved or reached through a link; an identity is "device inode size modified" in decimal (TIdentity). A last
// line "end" follows, so that a journal cut short is never taken for a whole one.
const std::string Magic = "replacement set 2 ";
const std::string Forward = "forward";
const std::string Undoing = "undo";
const std::string LastLine = "end";

// The most that a journal of a few files with names of at most 255 bytes can hold.
constexpr Int64 MaxJournalBytes = 1 << 16;

using TStep = std::function<void(std::size_t Done)>;

std::string Quoted(const std::string& Name) { return "\"" + Name + "\""; }

// Raises EInOutError naming the journal, the reason of Error and, in parentheses, what it concerns.
[[noreturn]] void RaiseJournalError(const std::string& Journal, int Error, const std::string& Detail) {
  throw EInOutError("I/O error " + std::to_string(Error) + " on " + Quoted(Journal) + ": " +
                        detail::SystemErrorText(Error) + " (" + Detail + ")",
                    Error);
}

[[noreturn]] void RaiseBadJournal(const std::string& Journal, const std::string& Detail) {
  RaiseJournalError(Journal, detail::ENotAJournal, Detail);
}

std::string Escape(const std::string& S) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : S) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      out += '%';
      out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
      out += hex[static_cast<unsigned char>(c) & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(const std::string& S, std::string& Out) {
  Out.clear();
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '%') {
      Out += S[i];
      continue;
    }
    if (i + 2 >= S.size()) return false;
    const int high = HexDigit(S[i + 1]), low = HexDigit(S[i + 2]);
    if (high < 0 || low < 0) return false;
    Out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::string IdentityText(const TIdentity& Id) {
  return std::to_string(Id.Device) + " " + std::to_string(Id.Inode) + " " + std::to_string(Id.Size) + " " +
         std::to_string(Id.Modified);
}

// Reads "device inode size modified", each a decimal number without sign or blanks around it.
bool ParseIdentity(const std::string& Text, TIdentity& Id) {
  const char* p = Text.data();
  const char* const end = p + Text.size();
  std::uint64_t* const fields[] = {&Id.Device, &Id.Inode, &Id.Size, &Id.Modified};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0 && (p == end || *p++ != ' ')) return false;
    if (p == end || *p < '0' || *p > '9') return false;
    const auto [next, error] = std::from_chars(p, end, *fields[i]);
    if (error != std::errc()) return false;
    p = next;
  }
  return p == end;
}

std::string JournalText(const std::string& Folder, const std::vector<TEntry>& Entries, const std::string& Way) {
  const auto own = [&Folder](const std::string& Name) { return Escape(Name.substr(Folder.size())); };
  std::string text = Magic + Way + "\n";
  for (const TEntry& e : Entries) {
    text += own(e.Temporary) + "\t" + IdentityText(e.TemporaryId) + "\t" + own(e.Target) + "\t" +
            (IsKept(e.Kept) ? own(e.Kept) + "\t" + IdentityText(e.KeptId) : e.Kept + "\t") + "\n";
  }
  return text + LastLine + "\n";
}

// Splits Text into its lines; False unless every line ends with a line feed.
bool SplitLines(const std::string& Text, std::vector<std::string>& Lines) {
  std::size_t from = 0;
  while (from < Text.size()) {
    const std::size_t end = Text.find('\n', from);
    if (end == std::string::npos) return false;
    Lines.push_back(Text.substr(from, end - from));
    from = end + 1;
  }
  return true;
}

std::vector<std::string> SplitFields(const std::string& Line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t tab; (tab = Line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(Line.substr(from, tab - from));
  fields.push_back(Line.substr(from));
  return fields;
}

// A name of a file within the journal's folder: not empty, no "/" (which would lead elsewhere), no NUL (which
// would end it early), neither "." nor "..".
bool IsOwnName(const std::string& Name) {
  return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == std::string::npos &&
         Name.find('\0') == std::string::npos;
}

// Reads one line of the journal into Entry, its names in Folder; "" or what is wrong with it.
std::string ParseEntry(const std::string& Line, const std::string& Folder, TEntry& Entry) {
  const std::vector<std::string> fields = SplitFields(Line);
  if (fields.size() != 5) return "a line of " + std::to_string(fields.size()) + " fields, not 5";
  std::string temporary, target, kept;
  if (!Unescape(fields[0], temporary) || !Unescape(fields[2], target) || !Unescape(fields[3], kept))
    return "a broken escape";
  for (const std::string* name : {&temporary, &target, &kept}) {
    if ((name == &kept && (kept.empty() || kept == NotKept)) || IsOwnName(*name)) continue;
    return "a name that is none within its folder: " + Quoted(*name);
  }
  if (!ParseIdentity(fields[1], Entry.TemporaryId)) return "an identity that is none: " + Quoted(fields[1]);
  if (IsKept(kept) ? !ParseIdentity(fields[4], Entry.KeptId) : !fields[4].empty())
    return "an identity that is none: " + Quoted(fields[4]);
  Entry.Temporary = Folder + temporary;
  Entry.Target = Folder + target;
  Entry.Kept = IsKept(kept) ? Folder + kept : kept;
  return "";
}

// Reads the journal's Text into Entries and Way, its names in Folder; "" or what is wrong with it.
std::string ParseJournal(const std::string& Text, const std::string& Folder, std::vector<TEntry>& Entries,
                         std::string& Way) {
  std::vector<std::string> lines;
  if (!SplitLines(Text, lines) || lines.empty() || lines.back() != LastLine) return "cut short";
  if (lines.front().compare(0, Magic.size(), Magic) != 0) return "of an unknown form";
  Way = lines.front().substr(Magic.size());
  if (Way != Forward && Way != Undoing) return "of an unknown way: " + Quoted(Way);
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    TEntry entry;
    if (const std::string problem = ParseEntry(lines[i], Folder, entry); !problem.empty())
      return "line " + std::to_string(i + 1) + ": " + problem;
    Entries.push_back(std::move(entry));
  }
  return "";
}

// What lies under a name, compared with the file that an identity tells: nothing, that file, a folder (a rename
// of a file over it fails and changes nothing), or anything else.
enum TFound { fnMissing, fnSame, fnFolder, fnOther };

// fnSame only for a regular file (never a symbolic link, whatever it points to) of that identity. Where
// Problem is given it receives, for fnFolder and fnOther, what the name holds instead.
TFound Look(const std::string& Name, const TIdentity& Id, std::string* Problem = nullptr) {
  struct stat st {};
  if (::lstat(Name.c_str(), &st) != 0) {
    if (errno == ENOENT) return fnMissing;
    if (Problem) *Problem = Quoted(Name) + ": " + detail::SystemErrorText(errno);
    return fnOther;
  }
  if (S_ISREG(st.st_mode) && IdentityOf(st) == Id) return fnSame;
  if (Problem)
    *Problem = Quoted(Name) + (S_ISLNK(st.st_mode)   ? " is a symbolic link"
                               : S_ISDIR(st.st_mode)  ? " is a folder"
                               : !S_ISREG(st.st_mode) ? " is no regular file"
                                                      : " is not the file that the save made");
  return S_ISDIR(st.st_mode) ? fnFolder : fnOther;
}

// What finishing one file of a journal does.
struct TAction {
  bool RemoveTemporary = false;
  bool RenameTemporary = false;  // over the target
  bool PutBack = false;          // the kept file renamed over the target
  bool RemoveTarget = false;     // the new file of a target that had no old one
};

// The forward finish of Entry: the temporary file goes over the target unless it is there already. "" or what
// makes it impossible, with nothing done.
std::string PlanForward(const TEntry& E, TAction& Action) {
  Action = {};
  std::string problem;
  const TFound temporary = Look(E.Temporary, E.TemporaryId, &problem);
  if (temporary == fnOther || temporary == fnFolder) return problem;
  if (const TFound kept = IsKept(E.Kept) ? Look(E.Kept, E.KeptId, &problem) : fnMissing;
      kept == fnOther || kept == fnFolder)
    return problem;
  if (temporary == fnSame) {
    Action.RenameTemporary = true;
  } else if (Look(E.Target, E.TemporaryId, &problem) != fnSame) {
    return Quoted(E.Temporary) + " is missing and " +
           (problem.empty() ? Quoted(E.Target) + " is missing" : problem);
  }
  return "";
}

// The undo of Entry: the temporary file goes, the kept file back over the target, and a target that had no old
// file loses the new one. "" or what makes it impossible, with nothing done: a name that holds anything but what
// the save made or kept is never renamed or removed.
std::string PlanUndo(const TEntry& E, TAction& Action) {
  Action = {};
  std::string problem;
  const TFound temporary = Look(E.Temporary, E.TemporaryId, &problem);
  if (temporary == fnOther || temporary == fnFolder) return problem;
  const TFound kept = IsKept(E.Kept) ? Look(E.Kept, E.KeptId, &problem) : fnMissing;
  if (kept == fnOther || kept == fnFolder) return problem;
  Action.RemoveTemporary = temporary == fnSame;
  const TFound asNew = Look(E.Target, E.TemporaryId);
  const TFound asOld = IsKept(E.Kept) ? Look(E.Target, E.KeptId) : fnOther;
  const bool targetMissing = asNew == fnMissing;
  if (kept == fnSame) {
    // The old file goes back over the new one, over itself, or into an empty place; never over another file. A
    // folder that took the name meanwhile makes the rename fail, which says so.
    Action.PutBack = asNew == fnSame || asOld == fnSame || targetMissing || asNew == fnFolder;
    if (!Action.PutBack) return Quoted(E.Target) + " is neither the old file nor the new one";
    return "";
  }
  if (temporary == fnSame) return "";  // not renamed yet: only the temporary file goes
  if (asNew == fnSame) {
    if (E.Kept.empty()) {
      Action.RemoveTarget = true;
      return "";
    }
    return Quoted(E.Target) + " is the new file, and its old one is gone";
  }
  if (asOld == fnSame) return "";  // put back already
  if (E.Kept.empty() && targetMissing) return "";  // removed already
  return Quoted(E.Temporary) + " is missing and " + Quoted(E.Target) + " is not the file that the save made";
}

// Renames From over To, where Look found the file of identity Id under From: 0, or errno of the rename, or
// ENotAJournal when To then holds another file. A name is looked at and then renamed, and another user who may
// write the folder can put a file of theirs (a symbolic link, say) under From between the two; so what the rename
// put under To is looked at by its identity, and a file that is not the one looked at goes back under From, never
// staying in the set.
int RenameLookedAt(const std::string& From, const std::string& To, const TIdentity& Id) {
  if (::rename(From.c_str(), To.c_str()) != 0) return errno;
  if (Look(To, Id) == fnSame) return 0;
  ::rename(To.c_str(), From.c_str());
  return detail::ENotAJournal;
}

// The journal of Entries in Folder, whole, put in place: 0 or errno.
int WriteJournal(const std::string& Journal, const std::vector<TEntry>& Entries, const std::string& Way) {
  detail::TReplacementFile file(Journal);
  int error = 0;
  const int fd = file.Open(error);
  if (fd < 0) return error;
  const std::string text = JournalText(detail::FolderOf(Journal), Entries, Way);
  const Int64 written = detail::PosixWrite(fd, text.data(), static_cast<Int64>(text.size()), error);
  const int closeError = detail::PosixClose(fd);
  if (written != static_cast<Int64>(text.size())) return error != 0 ? error : EIO;
  if (closeError != 0) return closeError;
  return file.Commit();
}

// What a name that is no regular file holds, for a message.
std::string KindOf(const struct stat& St) {
  if (S_ISDIR(St.st_mode)) return "a folder";
  if (S_ISLNK(St.st_mode)) return "a symbolic link";
  if (S_ISFIFO(St.st_mode)) return "a pipe";
  if (S_ISSOCK(St.st_mode)) return "a socket";
  return "a device";
}

// The journal's text. It must be a regular file of this user (another's could name this user's files to remove),
// not larger than a journal can be; Named is what lstat gave for its name.
std::string ReadJournal(const std::string& Journal, const struct stat& Named) {
  if (!S_ISREG(Named.st_mode))
    RaiseJournalError(Journal, S_ISDIR(Named.st_mode) ? EISDIR : detail::ENotRegularFile,
                      KindOf(Named) + " in place of a commit journal");
  if (Named.st_uid != ::geteuid()) RaiseBadJournal(Journal, "written by another user");
  if (Named.st_size > MaxJournalBytes) RaiseBadJournal(Journal, "larger than a journal can be");
  int error = 0;
  const int fd = ::open(Journal.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) detail::RaiseInOutError(Journal, errno == ELOOP ? detail::ENotRegularFile : errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != Named.st_ino || st.st_dev != Named.st_dev) {
    detail::PosixClose(fd);
    RaiseBadJournal(Journal, "replaced while it was read");
  }
  std::string text(static_cast<std::size_t>(MaxJournalBytes) + 1, '\0');
  Int64 total = 0, n = 0;
  while (total <= MaxJournalBytes &&
         (n = detail::PosixRead(fd, text.data() + total, MaxJournalBytes + 1 - total, error)) > 0)
    total += n;
  detail::PosixClose(fd);
  if (n < 0) detail::RaiseInOutError(Journal, error);
  if (total > MaxJournalBytes) RaiseBadJournal(Journal, "larger than a journal can be");
  text.resize(static_cast<std::size_t>(total));
  return text;
}

// The journal and the kept files go: the commit is complete, one way or the other.
void Conclude(const std::string& Journal, const std::vector<TEntry>& Entries) {
  ::unlink(Journal.c_str());
  for (const TEntry& e : Entries)
    if (IsKept(e.Kept) && Look(e.Kept, e.KeptId) == fnSame) ::unlink(e.Kept.c_str());
}

// A file that could not be put in place or back, with the system's error.
struct TFailure {
  std::string Name;
  int Error = 0;
};

// Puts the old targets back and removes the temporary files; a target that had no old file and now holds the new
// one is removed (PlanUndo). Each step can be done again, so that an undo cut short can be finished: True when all
// went back, else the first failure in Failure. Step (when set) is called after each file.
bool Undo(const std::vector<TEntry>& Entries, TFailure& Failure, const TStep& Step = {}) {
  bool restored = true;
  const auto failed = [&](const std::string& Name, int Error) {
    if (restored) Failure = {Name, Error};
    restored = false;
  };
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const TEntry& e = Entries[i];
    TAction action;
    if (!PlanUndo(e, action).empty()) {
      failed(e.Target, detail::ENotAJournal);
      continue;
    }
    if (action.RemoveTemporary) ::unlink(e.Temporary.c_str());
    if (action.PutBack)
      if (const int error = RenameLookedAt(e.Kept, e.Target, e.KeptId); error != 0) failed(e.Target, error);
    if (action.RemoveTarget && ::unlink(e.Target.c_str()) != 0 && errno != ENOENT) failed(e.Target, errno);
    if (Step) Step(i + 1);
  }
  return restored;
}

// A step of the commit failed with Error: the old files go back where they all can (the journal first says so, so
// that a kill during the undo is finished the same way), and Error is raised. Where they cannot, the journal stays
// for the next finish.
[[noreturn]] void Fail(const std::string& Journal, const std::vector<TEntry>& Entries, std::exception_ptr Error) {
  const bool undoable =
      std::none_of(Entries.begin(), Entries.end(), [](const TEntry& e) { return e.Kept == NotKept; });
  TFailure failure;
  if (undoable && WriteJournal(Journal, Entries, Undoing) == 0 && Undo(Entries, failure)) Conclude(Journal, Entries);
  std::rethrow_exception(Error);
}

// Renames the temporary files that are still there over their targets, then concludes. A rename that fails is
// raised through Raise (the target and the error) once the old files are back where they can be.
void GoForward(const std::string& Journal, const std::vector<TEntry>& Entries, const TStep& Step,
               const std::function<void(const TEntry&, int Error)>& Raise) {
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const TEntry& e = Entries[i];
    try {
      TAction action;
      if (const std::string problem = PlanForward(e, action); !problem.empty()) RaiseBadJournal(Journal, problem);
      if (action.RenameTemporary) {
        const int error = RenameLookedAt(e.Temporary, e.Target, e.TemporaryId);
        if (error == detail::ENotAJournal)
          RaiseBadJournal(Journal, Quoted(e.Temporary) + " was replaced before it was put in place");
        if (error != 0) Raise(e, error);
      }
      if (Step) Step(i + 1);
    } catch (...) {
      Fail(Journal, Entries, std::current_exception());
    }
  }
  Conclude(Journal, Entries);
}

}  // namespace

namespace detail {

TReplacementSet::TReplacementSet(std::string Journal) : FJournal(std::move(Journal)) {}

void TReplacementSet::Add(TReplacementFile& File) {
  if (FolderOf(File.Target()) != FolderOf(FJournal)) RaiseInOutError(File.Target(), EXDEV);
  FFiles.push_back(&File);
}

void TReplacementSet::Finish(const std::function<void(std::size_t Done)>& Step) const {
  struct stat st {};
  if (::lstat(FJournal.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    RaiseInOutError(FJournal, errno);
  }
  const std::string folder = FolderOf(FJournal);
  std::vector<TEntry> entries;
  std::string way;
  if (const std::string problem = ParseJournal(ReadJournal(FJournal, st), folder, entries, way); !problem.empty())
    RaiseBadJournal(FJournal, problem);
  if (entries.size() != FFiles.size())
    RaiseBadJournal(FJournal, std::to_string(entries.size()) + " files, not " + std::to_string(FFiles.size()));
  // Only the temporary and kept files of these targets are ever renamed or removed, and only where they are the
  // very files that the save made or kept: all of them are looked at before anything is done.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TEntry& e = entries[i];
    const TReplacementFile& file = *FFiles[i];
    if (e.Target != file.Target())
      RaiseBadJournal(FJournal, "names " + Quoted(e.Target) + " where " + Quoted(file.Target()) + " is committed");
    for (const std::string* name : {&e.Temporary, &e.Kept})
      if ((name == &e.Temporary || IsKept(e.Kept)) && (!file.IsTemporaryName(*name) || e.Kept == e.Temporary))
        RaiseBadJournal(FJournal, Quoted(*name) + " is no temporary file of " + Quoted(e.Target));
    if (way == Undoing && e.Kept == NotKept)
      RaiseBadJournal(FJournal, "the old file of " + Quoted(e.Target) + " was not kept and cannot be put back");
    TAction action;
    if (const std::string problem = way == Forward ? PlanForward(e, action) : PlanUndo(e, action); !problem.empty())
      RaiseBadJournal(FJournal, problem);
  }
  if (way == Forward) {
    GoForward(FJournal, entries, Step, [this](const TEntry& e, int Error) {
      RaiseJournalError(FJournal, Error, Quoted(e.Target) + " cannot be put in place");
    });
  } else {
    TFailure failure;
    if (!Undo(entries, failure, Step))
      RaiseJournalError(FJournal, failure.Error, Quoted(failure.Name) + " cannot be put back");
    Conclude(FJournal, entries);
  }
  if (Step) Step(entries.size() + 1);
}

void TReplacementSet::Commit(const std::function<void(std::size_t Done)>& Step) {
  std::vector<TEntry> entries;
  for (const TReplacementFile* file : FFiles) {
    struct stat st {};
    if (!file->Pending()) RaiseInOutError(file->Target(), ENOENT);
    if (::lstat(file->Name().c_str(), &st) != 0) RaiseInOutError(file->Name(), errno);
    if (!S_ISREG(st.st_mode)) RaiseInOutError(file->Name(), ENotRegularFile);
    entries.push_back({file->Name(), IdentityOf(st), file->Target(), "", {}});
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TEntry& entry = entries[i];
    const int error = FFiles[i]->LinkTarget(entry.Kept);
    struct stat st {};
    if (error == 0 && ::lstat(entry.Kept.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      entry.KeptId = IdentityOf(st);
    } else if (error != ENOENT) {
      if (error == 0) ::unlink(entry.Kept.c_str());  // a link that took the target's place meanwhile
      entry.Kept = NotKept;
    }
  }
  if (const int error = WriteJournal(FJournal, entries, Forward); error != 0) {
    for (const TEntry& e : entries)
      if (IsKept(e.Kept)) ::unlink(e.Kept.c_str());
    RaiseInOutError(FJournal, error);
  }
  // From here on the journal answers for the temporary files.
  for (TReplacementFile* file : FFiles) file->Release();
  try {
    if (Step) Step(0);
  } catch (...) {
    Fail(FJournal, entries, std::current_exception());
  }
  GoForward(FJournal, entries, Step, [](const TEntry& e, int Error) { RaiseInOutError(e.Target, Error); });
  if (Step) Step(entries.size() + 1);
}

}  // namespace detail
