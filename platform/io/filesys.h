#pragma once
// The file system as the runtime offers it: directory searches with masks and attributes, file dates and
// attributes, full file names, copying, and directories. Paths use "/" as separator; there are no drive letters.
//
// Attributes are the runtime's bits, derived from the entry's kind, name and permissions: faDirectory for a
// directory, faReadOnly when nobody may write it (no write permission bit), faHidden when its name begins with "."
// ("." and ".." excepted), faSysFile for an entry that is neither a regular file nor a directory (device, pipe,
// socket). A symbolic link reports what it points to. faArchive and faVolumeID are never reported.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/types.h"

inline constexpr Integer faReadOnly = 0x01;
inline constexpr Integer faHidden = 0x02;
inline constexpr Integer faSysFile = 0x04;
inline constexpr Integer faVolumeID = 0x08;
inline constexpr Integer faDirectory = 0x10;
inline constexpr Integer faArchive = 0x20;
inline constexpr Integer faAnyFile = 0x3F;

// One entry found by FindFirst or FindNext.
struct TSearchRec {
  TDateTime Time = 0;  // last write, local time
  Int64 Size = 0;      // in bytes; a directory reports the size of its directory entry
  Integer Attr = 0;
  std::string Name;  // the entry's name without its folder, in its own case

  // The entries still to come; owned by the search.
  struct TState;
  std::shared_ptr<TState> FindHandle;
};

// Starts a search for the entries of Path's folder ("" is the current directory) whose names match Path's last
// component, a mask where "*" stands for any run of characters and "?" for exactly one ("*.*" matches every
// name). Matching respects case unless IgnoreCase. Entries with faHidden, faSysFile or faDirectory come only when
// Attr holds that bit (faAnyFile admits all); "." and ".." are reported as directories. The entries come in the
// byte order of their names. Result 0 with the first entry in F, else an errno code (ENOENT when nothing matches)
// and F holds no search.
Integer FindFirst(std::string_view Path, Integer Attr, TSearchRec& F, bool IgnoreCase = false);
// The next entry: 0, or ENOENT when there is none left.
Integer FindNext(TSearchRec& F);
// Ends the search; F may be used for a new FindFirst.
void FindClose(TSearchRec& F);

// Whether Name matches Mask as FindFirst matches them.
bool MatchesFileMask(std::string_view Name, std::string_view Mask, bool IgnoreCase = false);

// The last-write time of a file or directory as local time, -1 when it cannot be read.
TDateTime FileAge(std::string_view Name);
// Sets the last-write (and last-access) time, given as local time: 0 or an errno code.
Integer FileSetDate(std::string_view Name, TDateTime Age);
// The attributes, -1 when the entry cannot be read.
Integer FileGetAttr(std::string_view Name);
// Only faReadOnly has an effect: set, every write permission bit is cleared; clear, the owner may write. 0 or an
// errno code.
Integer FileSetAttr(std::string_view Name, Integer Attr);

// True for an existing entry that is not a directory.
bool FileExists(std::string_view Name);
// True for an existing directory (a trailing "/" is allowed).
bool DirectoryExists(std::string_view Name);

// Name as a full path: relative names are taken from the current directory; "." components, repeated "/" and
// ".." components (with the component before them) are removed from the text alone, without following symbolic
// links. A trailing "/" is kept. "" gives the current directory.
std::string ExpandFileName(std::string_view Name);

// Copies the bytes, the permissions and the last-write time of Source to Dest. With FailIfExists an existing Dest
// is left alone and the result is false; otherwise it is replaced. Dest is written under a temporary name and
// renamed at the end, so a failure never leaves a partial Dest. A false result leaves the reason in errno: the
// open's for a Source that cannot be read (EISDIR for a folder, ENotRegularFile for a pipe, a socket or a device),
// EEXIST for a Dest kept by FailIfExists, else the error of the write or of the rename.
bool CopyFile(std::string_view Source, std::string_view Dest, bool FailIfExists);

// Creates one directory (its parent must exist); false when that fails, also when it exists.
bool CreateDir(std::string_view Dir);
// Removes an empty directory; false when that fails.
bool RemoveDir(std::string_view Dir);
// Creates Dir with every missing parent; true when Dir is a directory afterwards (a trailing "/" is allowed).
// Raises EInOutError "Unable to create directory" for an empty Dir, as the runtime does; every other failure is
// the false result.
bool ForceDirectories(std::string_view Dir);

namespace detail {
// Whether a file can be written in Dir (ending in "/"): creates a file of a fresh name there, exclusively, writes
// Content into it, closes and removes it; false when any of that fails. An existing file is never touched.
bool DirectoryWriteTest(std::string_view Dir, std::string_view Content);
}  // namespace detail
