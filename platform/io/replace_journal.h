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

inline TIdentity IdentityOf(const struct stat& St) {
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
// Reads the journal's Text into Entries and Way, its names in Folder; "" or what is wrong with it.
std::string ParseJournal(const std::string& Text, const std::string& Folder, std::vector<TEntry>& Entries,
                         std::string& Way);

// The journal of Entries in Folder, whole, put in place by a rename: 0 or errno.
int WriteJournal(const std::string& Journal, const std::vector<TEntry>& Entries, const std::string& Way);
// The journal's text. It must be a regular file of this user (another's could name this user's files to remove),
// not larger than a journal can be; Named is what lstat gave for its name. Raises EInOutError naming the journal
// and what is wrong.
std::string ReadJournal(const std::string& Journal, const struct stat& Named);

}  // namespace detail::replace_journal
