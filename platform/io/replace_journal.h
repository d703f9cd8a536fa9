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

// What tells a file that the commit made or kept from any other under its name. A commit names its files with
// names of their own (temporary names that carry the writer's process id and a serial number), and a finish looks
// at nothing but those names and the set's targets, all in the journal's folder; under such a name the file must
// be a regular file (never a symbolic link, whatever it points to) of the journal's owner, of the recorded size and
// with the recorded time of its last modification (in nanoseconds, wrapping; it is only compared). No step of the
// commit or of a finish changes the size or the owner; a rename keeps the modification time too, except on a medium
// that dates a rename (FAT through FUSE), where the look right after a rename judges by what a rename keeps
// (IsRenamedFile). A finish never takes a file that the save did not write for the save's: a file under a target's
// name with the size and owner of the renamed temporary file but another time is that file only where its bytes
// are the temporary file's (the digest of its content that the commit recorded, ContentDigest); the commit records
// it on every medium that is not known to keep a renamed file's time (MediumKeepsRenameTimes), and where none was
// recorded such a file is another. A journal of an earlier build, which recorded no digest, is finished as that
// build finished it on a medium that may date a rename: a later time means a renamed file there (IsRenamedEarlier);
// elsewhere the exact identity holds. An undo judges by the recorded
// identity alone: it exists only where hard links do, and there a rename keeps the time.
//
// The device and the inode number are written into the journal but do not tell the file: a medium that comes
// back (a stick plugged in again, an image attached to another loop device, a btrfs volume under another
// anonymous device) gets another device number, and a file system without inodes of its own (exFAT and FAT
// through FUSE or the kernel) gives a file another inode number at every mount, and even within one mount once
// nobody holds it open. Names, sizes, owners and times are what such a medium keeps; where a file system keeps
// times only to the second (exFAT), the name, the size and the owner tell the rest.
//
// A journal that was made up (or changed by hand) cannot lead a finish astray: it is taken only where it is a regular
// file of this user, or of another user whose files this user may rename and remove anyway (a folder that a group
// shares, or a medium that records no owner: others_files.h); it can name only the set's own targets and the temporary
// names of those targets within its own folder (never "/", "." or ".."); and a name whose file is not a regular file of
// the journal's owner with the recorded size and time (or a later one, where the file was renamed under a target's
// name) is never renamed or removed, all of them looked at before anything is done. So the most such a journal can do
// is what a commit of the same set could do: put the journal owner's files of the set's temporary names in place or
// back, or remove the new file of a target that had none; nothing outside the set, and nothing that a link points to,
// is ever touched.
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

// Whether the file Found under the name to which the file of Recorded was renamed at some moment (by a commit that
// a kill ended) is that file: the recorded one, or IsRenamedFile with a later time, which a medium that dates a
// rename gives it. A file of the same size and owner with an earlier time is no renamed one: the old file of the
// target, say.
inline bool IsRenamedEarlier(const TIdentity& Found, const TIdentity& Recorded) {
  return IsRecordedFile(Found, Recorded) || (IsRenamedFile(Found, Recorded) && Found.Modified > Recorded.Modified);
}

// One file of a set, all names in the journal's folder: its temporary file, its target, and the name under which
// the old target is kept: "" where there was no old target, NotKept where it could not be kept (no hard links, as
// on exFAT, no regular file there, or another user's: replace_set.h says what a commit then leaves after a kill);
// with the identities of the temporary file and of the kept file.
struct TEntry {
  std::string Temporary;
  TIdentity TemporaryId;
  std::string Target;
  std::string Kept;
  TIdentity KeptId;
  // The digest of the temporary file's bytes (ContentDigest), "" where the commit recorded none.
  std::string Content;
  // Read from a journal of an earlier build, which tells a renamed file by a later time (IsRenamedEarlier).
  bool Earlier = false;
};

// The digest of the bytes of the regular file Name, opened without following a link (16 hexadecimal digits of a
// 64-bit hash of them and their number): "" with Error set where it cannot be read.
std::string ContentDigest(const std::string& Name, int& Error);
// Whether the medium of Folder ("" for the current folder) is one that keeps a file's time when it is renamed and
// so needs no digest of its files' content: the local file systems ext2, ext3, ext4, btrfs, XFS and tmpfs. Every
// other one (a FUSE driver, FAT, exFAT, NTFS, a network share, one that cannot be asked) may date a rename.
bool MediumKeepsRenameTimes(const std::string& Folder);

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
