#include "platform/io/replace_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/io/content_digest.h"
#include "platform/io/medium.h"
#include "platform/io/others_files.h"
#include "platform/io/posix_file.h"
#include "platform/io/rename_over.h"
#include "platform/io/replace_journal.h"
#include "platform/runtime/exceptions.h"

namespace {

using namespace detail::replace_journal;

using TStep = std::function<void(std::size_t Done)>;

// What lies under a name, compared with the file that an identity tells: nothing, that file, a folder (a rename
// of a file over it fails and changes nothing), or anything else.
enum TFound { fnMissing, fnSame, fnFolder, fnOther };

// What makes a step of a finish impossible, "" for nothing, with the error that it is raised with: ENotAJournal
// where the journal does not describe the files there; EEXIST where another user's file (or link, or folder) stands
// under a name that the finish needs, which only its owner may take away.
struct TProblem {
  std::string Text;
  int Error = detail::ENotAJournal;
  bool None() const noexcept { return Text.empty(); }
};

// fnSame only for a regular file (never a symbolic link, whatever it points to) that the identity tells
// (IsRecordedFile: its size, time and owner; not its device and inode, which a remount changes). Where
// Problem is given it receives, for fnFolder and fnOther, what the name holds instead, and whose it is where it is
// not the journal owner's.
TFound Look(const std::string& Name, const TIdentity& Id, TProblem* Problem = nullptr) {
  struct stat st {};
  if (::lstat(Name.c_str(), &st) != 0) {
    if (errno == ENOENT) return fnMissing;
    if (Problem) *Problem = {Quoted(Name) + ": " + detail::SystemErrorText(errno)};
    return fnOther;
  }
  if (S_ISREG(st.st_mode) && IsRecordedFile(IdentityOf(st), Id)) return fnSame;
  const char* const kind = S_ISLNK(st.st_mode)   ? "a symbolic link"
                           : S_ISDIR(st.st_mode)  ? "a folder"
                           : !S_ISREG(st.st_mode) ? "no regular file"
                                                  : "a file";
  if (Problem && static_cast<std::uint64_t>(st.st_uid) != Id.Owner)
    *Problem = {Quoted(Name) + " is " + kind + " of user " + detail::UserText(st.st_uid) +
                    " that the save did not make",
                EEXIST};
  else if (Problem)
    *Problem = {Quoted(Name) + " is " + (S_ISREG(st.st_mode) ? "not the file that the save made" : kind)};
  return S_ISDIR(st.st_mode) ? fnFolder : fnOther;
}

// Whether the file under Name holds the bytes of Entry's temporary file, where the commit recorded their digest.
bool HoldsTheSavesBytes(const std::string& Name, const TEntry& E) {
  int error = 0;
  return E.Content.empty() || detail::ContentDigest(Name, error) == E.Content;
}

// Look at the temporary file of Entry: Look, and with ByBytes, where the commit recorded the digest of its bytes,
// fnSame only for a file that holds them (a medium that keeps times to the second shows a copy made within that
// second alike).
TFound LookTemporary(const TEntry& E, TProblem* Problem = nullptr, bool ByBytes = true) {
  const TFound found = Look(E.Temporary, E.TemporaryId, Problem);
  if (found != fnSame || !ByBytes || HoldsTheSavesBytes(E.Temporary, E)) return found;
  if (Problem) *Problem = {Quoted(E.Temporary) + " is not the file that the save made"};
  return fnOther;
}

// Look at the target of Entry, to which a commit that a kill ended may have renamed its temporary file: fnSame for
// the recorded identity, or, whatever its time, a file of its size and owner that holds the recorded digest; for an
// entry of form 2, on a medium that may date a rename, a later time (IsRenamedByTime). Any other is another.
TFound LookRenamed(const TEntry& E, TProblem* Problem = nullptr) {
  const TFound found = Look(E.Target, E.TemporaryId, Problem);
  struct stat st {};
  if (found == fnMissing || found == fnFolder || ::lstat(E.Target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      !IsRenamedFile(IdentityOf(st), E.TemporaryId))
    return found;
  const bool renamed =
      !E.Content.empty() ? HoldsTheSavesBytes(E.Target, E)
      : E.NoDigests && !detail::MediumKeepsRenameTimes(detail::FolderOf(E.Target))
          ? IsRenamedByTime(IdentityOf(st), E.TemporaryId)
          : found == fnSame;
  if (renamed == (found == fnSame)) return found;
  if (Problem) *Problem = renamed ? TProblem{} : TProblem{Quoted(E.Target) + " is not the file that the save made"};
  return renamed ? fnSame : fnOther;
}

// Whether the target of Entry holds the file that the commit renamed there (LookRenamed) and not its old file, which
// a file of the same size and owner written within the same tick of the file system's clock looks like: not the kept
// file (the same file under two names), nor, where the kept file is gone, a file of its recorded identity.
bool HoldsRenamed(const TEntry& E, TProblem* Problem = nullptr) {
  if (LookRenamed(E, Problem) != fnSame) return false;
  if (!IsKept(E.Kept)) return true;
  struct stat target {}, kept {};
  if (::lstat(E.Target.c_str(), &target) != 0) return false;
  const bool old = ::lstat(E.Kept.c_str(), &kept) == 0 ? kept.st_dev == target.st_dev && kept.st_ino == target.st_ino
                                                       : IsRecordedFile(IdentityOf(target), E.KeptId);
  if (old && Problem) *Problem = {Quoted(E.Target) + " is not the file that the save made"};
  return !old;
}

// What finishing one file of a journal does.
struct TAction {
  bool RemoveTemporary = false;
  bool RenameTemporary = false;  // over the target
  bool PutBack = false;          // the kept file renamed over the target
  bool RemoveTarget = false;     // the new file of a target that had no old one
};

// The forward finish of Entry: the temporary file goes over the target unless it is there already. Once it is, the
// temporary file's name is no longer needed: whatever another user put under it since is left where it is. None, or
// what makes it impossible, with nothing done. ByBytes: as for LookTemporary.
TProblem PlanForward(const TEntry& E, TAction& Action, bool ByBytes = true) {
  Action = {};
  TProblem problem;
  const TFound temporary = LookTemporary(E, &problem, ByBytes);
  if ((temporary == fnOther || temporary == fnFolder) && !HoldsRenamed(E)) return problem;
  if (const TFound kept = IsKept(E.Kept) ? Look(E.Kept, E.KeptId, &problem) : fnMissing;
      kept == fnOther || kept == fnFolder)
    return problem;
  if (temporary == fnSame) {
    Action.RenameTemporary = true;
  } else if (temporary == fnMissing && !HoldsRenamed(E, &problem)) {
    return {Quoted(E.Temporary) + " is missing and " +
                (problem.None() ? Quoted(E.Target) + " is missing" : problem.Text),
            problem.None() ? detail::ENotAJournal : problem.Error};
  }
  return {};
}

// The undo of Entry: the kept file back over the target, then the temporary file goes, and a target that had no old
// file loses the new one. None, or what makes it impossible, with nothing done: a name that holds anything but what
// the save made or kept is never renamed or removed, and the new file (the temporary file, or the target's file) is
// removed only where the target holds the old file, or none where it had none; a temporary file's name that the
// commit no longer needed is left to whatever another user put there since.
TProblem PlanUndo(const TEntry& E, TAction& Action) {
  Action = {};
  TProblem problem;
  TFound temporary = Look(E.Temporary, E.TemporaryId, &problem);
  const TProblem temporaryProblem = problem;
  const TFound kept = IsKept(E.Kept) ? Look(E.Kept, E.KeptId, &problem) : fnMissing;
  if (kept == fnOther || kept == fnFolder)
    return temporary == fnOther || temporary == fnFolder ? temporaryProblem : problem;
  // Only a temporary file that is gone can have been renamed over the target (without hard links, an undo exists
  // only for targets that had no old file, whose new files it removes: a medium may have dated their renames).
  const TFound asNew = temporary == fnSame ? Look(E.Target, E.TemporaryId) : LookRenamed(E);
  // A kept file that is gone was put back, by a rename where hard links are, which keeps its time: judged by the
  // recorded identity alone, so that the new file of the same size is never taken for the old one.
  const TFound asOld = IsKept(E.Kept) ? Look(E.Target, E.KeptId) : fnOther;
  const bool targetMissing = asNew == fnMissing;
  if (temporary == fnOther || temporary == fnFolder) {
    // Another file under the temporary file's name is left alone where the new file was renamed away from it.
    if (asNew != fnSame && asOld != fnSame) return temporaryProblem;
    temporary = fnMissing;
  }
  if (kept == fnSame) {
    // The old file goes back over the new one, over itself, or into an empty place; never over another file. A
    // folder that took the name meanwhile makes the rename fail, which says so.
    Action.PutBack = asNew == fnSame || asOld == fnSame || targetMissing || asNew == fnFolder;
    if (!Action.PutBack) return {Quoted(E.Target) + " is neither the old file nor the new one"};
    Action.RemoveTemporary = temporary == fnSame;
    return {};
  }
  // Put back already. Looked at first: an old and a new file of one size written within the same tick of the
  // file system's clock look alike, and the kept file is gone only once it was put back.
  if (asOld == fnSame) {
    Action.RemoveTemporary = temporary == fnSame;
    return {};
  }
  if (E.Kept.empty()) {
    // No old file: the new one goes, from the temporary file's name (whatever took the target's name meanwhile is
    // not the set's) or from the target.
    if (temporary == fnSame) {
      Action.RemoveTemporary = true;
      return {};
    }
    if (asNew == fnSame) {
      Action.RemoveTarget = true;
      return {};
    }
    if (targetMissing) return {};  // removed already
  }
  // The old file is gone and the target holds another: the new file stays where it is for a finish forwards.
  if (temporary == fnSame)
    return {Quoted(E.Target) +
            (targetMissing ? " and its kept old file are gone" : " is not the old file, and the old one is gone")};
  if (asNew == fnSame) return {Quoted(E.Target) + " is the new file, and its old one is gone"};
  return {Quoted(E.Temporary) + " is missing and " + Quoted(E.Target) + " is not the file that the save made"};
}

// Renames From over To, where Look found the file of identity Id under From: 0, errno of the rename or of the look
// after it (the medium gone: ENOENT, ENOTCONN), or EReplacedBeforeRename where To then holds another file than the
// one looked at (IsRenamedFile), which another user put under From between the look and the rename: it goes back
// under From at once. Where the medium cannot rename over To (rename_over.h) what stands there is removed first.
int RenameLookedAt(const std::string& From, const std::string& To, const TIdentity& Id) {
  if (const int error = detail::RenameOver(From, To); error != 0) return error;
  struct stat st {};
  if (::lstat(To.c_str(), &st) != 0) return errno;
  if (S_ISREG(st.st_mode) && IsRenamedFile(IdentityOf(st), Id)) return 0;
  ::rename(To.c_str(), From.c_str());
  return detail::EReplacedBeforeRename;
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
    if (const TProblem problem = PlanUndo(e, action); !problem.None()) {
      failed(e.Target, problem.Error);
      continue;
    }
    // The new file goes only once the old one is back: a put-back that fails keeps it for the next finish.
    if (action.PutBack)
      if (const int error = RenameLookedAt(e.Kept, e.Target, e.KeptId); error != 0) {
        failed(error == detail::EReplacedBeforeRename ? e.Kept : e.Target, error);
        action = {};
      }
    if (action.RemoveTemporary) ::unlink(e.Temporary.c_str());
    if (action.RemoveTarget && ::unlink(e.Target.c_str()) != 0 && errno != ENOENT) failed(e.Target, errno);
    if (Step) Step(i + 1);
  }
  return restored;
}

// A step of the commit failed with Error: the old files go back where they all can (the journal first says so, so
// that a kill during the undo is finished the same way), and Error is raised. Where they cannot, or where the
// journal is another user's (Rewrite False: a journal that this process wrote would be its own, and would not name
// that user's files), the journal stays for the next finish, which goes on forwards.
[[noreturn]] void Fail(const std::string& Journal, const std::vector<TEntry>& Entries, std::exception_ptr Error,
                       bool Rewrite = true) {
  // An undo that cannot put a file back whose new file is still there (its old file gone, another file under the
  // target's name) would leave neither: the forward journal keeps the new file for the next finish.
  const bool undoable = Rewrite && std::all_of(Entries.begin(), Entries.end(), [](const TEntry& e) {
                          TAction action;
                          return e.Kept != NotKept && (PlanUndo(e, action).None() || LookTemporary(e) != fnSame);
                        });
  TFailure failure;
  if (undoable && WriteJournal(Journal, Entries, Undoing) == 0 && Undo(Entries, failure)) Conclude(Journal, Entries);
  std::rethrow_exception(Error);
}

// Renames the temporary files that are still there over their targets, then concludes. Their bytes are not read
// again: a commit wrote them, and a finish looked at every file before. A rename that fails is raised through Raise
// (the target and the error) once the old files are back where they can be (Fail, with Rewrite).
void GoForward(const std::string& Journal, const std::vector<TEntry>& Entries, const TStep& Step,
               const std::function<void(const TEntry&, int Error)>& Raise, bool Rewrite = true) {
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const TEntry& e = Entries[i];
    try {
      TAction action;
      if (const TProblem problem = PlanForward(e, action, false); !problem.None())
        RaiseJournalError(Journal, problem.Error, problem.Text);
      if (action.RenameTemporary) {
        const int error = RenameLookedAt(e.Temporary, e.Target, e.TemporaryId);
        // Another writer's file, not the journal, is at fault: the message names the file that was replaced.
        if (error == detail::EReplacedBeforeRename) detail::RaiseInOutError(e.Temporary, error);
        if (error != 0) Raise(e, error);
      }
      if (Step) Step(i + 1);
    } catch (...) {
      Fail(Journal, Entries, std::current_exception(), Rewrite);
    }
  }
  Conclude(Journal, Entries);
}

}  // namespace

namespace detail {

// Where a rename may give a file another time, the finish of a killed commit tells the renamed files by their bytes.
TReplacementSet::TReplacementSet(std::string Journal)
    : FJournal(std::move(Journal)), FDigests(!MediumKeepsRenameTimes(FolderOf(FJournal))) {}

void TReplacementSet::Add(TReplacementFile& File) {
  if (FolderOf(File.Target()) != FolderOf(FJournal)) RaiseInOutError(File.Target(), EXDEV);
  if (FDigests) File.DigestWrites();
  FFiles.push_back(&File);
}

std::string TReplacementSet::NotAJournalOfThese(const struct stat& Named) const {
  if (::faccessat(AT_FDCWD, FJournal.c_str(), R_OK, AT_EACCESS) != 0) return "which this user may not read";
  std::vector<TEntry> entries;
  std::string way;
  try {
    if (!ParseJournal(ReadJournal(FJournal, Named), FolderOf(FJournal), Named.st_uid, entries, way).empty())
      entries.clear();
  } catch (const EInOutError&) {
    entries.clear();
  }
  bool these = entries.size() == FFiles.size();
  for (std::size_t i = 0; these && i < entries.size(); ++i) these = entries[i].Target == FFiles[i]->Target();
  return these ? "" : "which is no commit journal of these files";
}

void TReplacementSet::Finish(const std::function<void(std::size_t Done)>& Step) const {
  struct stat st {};
  if (::lstat(FJournal.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    RaiseInOutError(FJournal, errno);
  }
  const std::string folder = FolderOf(FJournal);
  // Another user's journal is taken where that user could have made its renames and removals alone and this user
  // may make them too (others_files.h); else it stays theirs to finish, and the message says whose it is.
  const auto owner = static_cast<std::uint64_t>(st.st_uid);
  TFolderRights rights(folder);
  const TTaking taking = rights.Take(owner);
  const auto leftToOwner = [&](int Error, const std::string& Why) {
    RaiseJournalError(FJournal, Error,
                      "a save of user " + UserText(owner) + " that was cut short; " + Why +
                          ", and that user's next start finishes the save");
  };
  if (taking == TTaking::LeftToOwner) {
    // In a sticky folder only its owner (or the folder's owner, or the superuser) can take it away: where it is no
    // journal of these files, nothing but that will.
    if (rights.Sticky())
      if (const std::string what = NotAJournalOfThese(st); !what.empty())
        RaiseJournalError(FJournal, EPERM, KeptFileDetail(owner, what));
    leftToOwner(EPERM, "this folder lets only that user finish it");
  }
  if (taking == TTaking::Others && ::faccessat(AT_FDCWD, FJournal.c_str(), R_OK, AT_EACCESS) != 0)
    leftToOwner(errno, "only that user may read its journal");
  std::vector<TEntry> entries;
  std::string way;
  if (const std::string problem = ParseJournal(ReadJournal(FJournal, st), folder, st.st_uid, entries, way);
      !problem.empty())
    RaiseBadJournal(FJournal, problem);
  if (entries.size() != FFiles.size())
    RaiseBadJournal(FJournal, std::to_string(entries.size()) + " files, not " + std::to_string(FFiles.size()));
  // Another user's journal is taken only where that user could have finished it alone: in a sticky folder that is
  // not theirs, where it would put their files over no one else's.
  if (taking == TTaking::Others)
    for (const TEntry& e : entries) {
      struct stat target {};
      if (::lstat(e.Target.c_str(), &target) == 0 &&
          !rights.MayReplace(owner, static_cast<std::uint64_t>(target.st_uid)))
        leftToOwner(EPERM, "this folder lets only that user finish it");
    }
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
    if (const TProblem problem = way == Forward ? PlanForward(e, action) : PlanUndo(e, action); !problem.None())
      RaiseJournalError(FJournal, problem.Error, problem.Text);
  }
  if (way == Forward) {
    GoForward(
        FJournal, entries, Step,
        [this](const TEntry& e, int Error) {
          RaiseJournalError(FJournal, Error, Quoted(e.Target) + " cannot be put in place");
        },
        taking == TTaking::Own);
  } else {
    TFailure failure;
    if (!Undo(entries, failure, Step)) {
      if (failure.Error == EReplacedBeforeRename) RaiseInOutError(failure.Name, failure.Error);
      RaiseJournalError(FJournal, failure.Error, Quoted(failure.Name) + " cannot be put back");
    }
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
    TEntry entry{file->Name(), IdentityOf(st), file->Target(), "", {}, "", false};
    if (FDigests) {
      // Taken as the bytes were written where the writer let the file see them; else the file is read.
      int error = 0;
      entry.Content = file->WrittenDigest(entry.TemporaryId.Size);
      if (entry.Content.empty()) entry.Content = ContentDigest(file->Name(), error);
      if (entry.Content.empty()) RaiseInOutError(file->Name(), error != 0 ? error : EIO);
    }
    entries.push_back(std::move(entry));
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TEntry& entry = entries[i];
    const int error = FFiles[i]->LinkTarget(entry.Kept);
    struct stat st {};
    // Only an old file of the journal's owner is kept: a finish takes no file of another owner for one of the
    // set's (replace_journal.h), and nobody else could make one that looks like it.
    if (error == 0 && ::lstat(entry.Kept.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_uid) == entry.TemporaryId.Owner) {
      entry.KeptId = IdentityOf(st);
    } else if (error != ENOENT) {
      if (error == 0) ::unlink(entry.Kept.c_str());  // a link that took the target's place meanwhile, or another's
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
