#pragma once
// The journal of a replacement set (replace_set.h): the identity that tells a file of the commit from any other
// under its name, the entries that the journal holds for the files of the set, and the journal's text, written
// whole and read back with every field checked.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/types.h"

namespace detail::replace_journal {

// What tells a file that the commit made or kept from any other under its name (docs/ARCHITECTURE.md, "What
// tells the commit's files"): a regular file of the journal's owner, of the recorded size and modification time (in
// nanoseconds, wrapping; only compared). The device and the inode are written but never compared: a medium that
// comes back, or one without inodes of its own, changes them.
struct TIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  std::uint64_t Modified = 0;
  // Not in the journal's text: the owner of the journal, which must own the files that it names.
  std::uint64_t Owner = 0;
};

inline TIdentity IdentityOf(const struct stat& St) {
  return {static_cast<std::uint64_t>(St.st_dev), static_cast<std::uint64_t>(St.st_ino),
          static_cast<std::uint64_t>(St.st_size),
          static_cast<std::uint64_t>(St.st_mtim.tv_sec) * 1000000000u + static_cast<std::uint64_t>(St.st_mtim.tv_nsec),
          static_cast<std::uint64_t>(St.st_uid)};
}

// Whether the file Found (IdentityOf a regular file) is the one that Recorded tells: its size, time and owner.
inline bool IsRecordedFile(const TIdentity& Found, const TIdentity& Recorded) {
  return Found.Size == Recorded.Size && Found.Modified == Recorded.Modified && Found.Owner == Recorded.Owner;
}

// Whether the file Found (IdentityOf a regular file) under the name to which the file of Recorded was renamed is
// that file, as far as a rename keeps it: its size and owner. A medium may date a rename (FAT through FUSE gives a
// renamed file the time of the rename, in ticks of 2 seconds, and shows it once the cached time has expired), and
// may give the file another inode number; another user's file, or a link, that took the place of the renamed one
// still shows as another.
inline bool IsRenamedFile(const TIdentity& Found, const TIdentity& Recorded) {
  return Found.Size == Recorded.Size && Found.Owner == Recorded.Owner;
}

// Whether the file Found under the name to which the file of Recorded was renamed at some moment is that file, for a
// journal of form 2, which records no digest: the recorded one, or IsRenamedFile with a later time, which a medium
// that dates a rename gives it (an earlier time is another file: the target's old one, say).
inline bool IsRenamedByTime(const TIdentity& Found, const TIdentity& Recorded) {
  return IsRecordedFile(Found, Recorded) || (IsRenamedFile(Found, Recorded) && Found.Modified > Recorded.Modified);
}

// One file of a set, all names in the journal's folder: its temporary file, its target, and the name under which
// the old target is kept: "" where there was no old target, NotKept where it could not be kept (no hard links, as
// on exFAT, no regular file there, or another user's: docs/ARCHITECTURE.md says what a kill then leaves);
// with the identities of the temporary file and of the kept file.
struct TEntry {
  std::string Temporary;
  TIdentity TemporaryId;
  std::string Target;
  std::string Kept;
  TIdentity KeptId;
  // The digest of the temporary file's bytes (content_digest.h), "" where the commit recorded none.
  std::string Content;
  // Read from a journal of form 2, which records no digest and tells a renamed file by its time (IsRenamedByTime).
  bool NoDigests = false;
};

inline const std::string NotKept = "*";

inline bool IsKept(const std::string& Kept) { return !Kept.empty() && Kept != NotKept; }

// The ways of a commit that a journal names: "forward" puts the temporary files in place, "undo" the kept files
// back.
inline const std::string Forward = "forward";
inline const std::string Undoing = "undo";

// The most that a journal of a few files with names of at most 255 bytes can hold.
inline constexpr Int64 MaxJournalBytes = 1 << 16;

// Name in double quotes, for messages.
std::string Quoted(const std::string& Name);
// Raises EInOutError naming the journal, the reason of Error and, in parentheses, what it concerns.
[[noreturn]] void RaiseJournalError(const std::string& Journal, int Error, const std::string& Detail);
// RaiseJournalError with ENotAJournal.
[[noreturn]] void RaiseBadJournal(const std::string& Journal, const std::string& Detail);

// The text of the journal of Entries, their names in Folder, for a commit going the way Way.
std::string JournalText(const std::string& Folder, const std::vector<TEntry>& Entries, const std::string& Way);
// Reads the journal's Text into Entries and Way, its names in Folder, the owner of each identity Owner (the
// journal's); "" or what is wrong with it.
std::string ParseJournal(const std::string& Text, const std::string& Folder, std::uint64_t Owner,
                         std::vector<TEntry>& Entries, std::string& Way);

// The journal of Entries in Folder, whole, put in place by a rename: 0 or errno.
int WriteJournal(const std::string& Journal, const std::vector<TEntry>& Entries, const std::string& Way);
// The journal's text. It must be a regular file, not larger than a journal can be; Named is what lstat gave for its
// name. Whose journal is taken is the caller's to decide (others_files.h): another user's could name files of this user
// to remove, and is taken only where that gives nothing that the folder does not give already. Raises EInOutError
// naming the journal and what is wrong.
std::string ReadJournal(const std::string& Journal, const struct stat& Named);

}  // namespace detail::replace_journal
