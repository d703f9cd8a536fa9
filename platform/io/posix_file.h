#pragma once
// Thin wrappers of the POSIX file calls shared by the file stream and the text file. They retry on EINTR and
// report failure through errno-style codes instead of raising, so that each caller raises its own error class.

#include <string>

#include "platform/runtime/types.h"

namespace detail {

enum class TPosixOpen : int { ReadOnly, WriteOnly, ReadWrite, CreateTruncate, AppendExisting };
enum class TPosixLinks : int { Follow, NoFollow };

// Opens Name; the descriptor, or -1 with Error set to errno. New files get the permissions 0666 less the umask.
// An existing file must be a regular file in every mode (a symbolic link stands for what it points to): a folder
// gives EISDIR and anything else (a pipe, a socket, a device) ENotRegularFile, found before anything can wait. The
// name is looked at first, and the file is opened without waiting and looked at again, so that a pipe put in its
// place meanwhile is refused as well: a pipe opened for reading waits for a writer, and for writing waits for a
// reader, for ever when none comes. CreateTruncate creates a missing file or empties an existing regular one.
// With TPosixLinks::NoFollow a symbolic link under Name is not followed but refused as a name that holds no
// regular file (ENotRegularFile), also one put there between the look and the opening: for a file in a folder
// that others may write, whose link could lead the reader to any file.
int PosixOpen(const std::string& Name, TPosixOpen How, int& Error, TPosixLinks Links = TPosixLinks::Follow);
// Up to Count bytes; the count read (0 at the end of the file), or -1 with Error set.
Int64 PosixRead(int Fd, void* Buffer, Int64 Count, int& Error);
// Up to Count bytes from the file's offset Offset, its position left where it is; as PosixRead.
Int64 PosixReadAt(int Fd, void* Buffer, Int64 Count, Int64 Offset, int& Error);
// Writes all Count bytes unless the system fails; the count written, with Error set when it is short.
Int64 PosixWrite(int Fd, const void* Buffer, Int64 Count, int& Error);
// 0 on success, else errno.
int PosixClose(int Fd);
// The error code of a name that exists but is not a regular file (nor a folder) where a regular file is to be
// read or written: beyond the system's errno values, with a text of its own.
inline constexpr int ENotRegularFile = 0x10000;
// The error code of a commit journal that is not one of this program's, or not of the files it is read for.
inline constexpr int ENotAJournal = 0x10002;
// The error code of files that another process holds the lock of while it writes them (TFileLock).
inline constexpr int ELockedByAnother = 0x10003;
// The error code of a file of a commit that another writer in the folder replaced just before it was put in place
// (TReplacementSet): the file that took its name is put back under that name and stays out of the set.
inline constexpr int EReplacedBeforeRename = 0x10004;
// Text of an errno code (or of ENotRegularFile, ENotAJournal, ELockedByAnother, EReplacedBeforeRename).
std::string SystemErrorText(int Error);
// Raises EInOutError "I/O error <code> on "<name>": <reason>" with ErrorCode = Error.
[[noreturn]] void RaiseInOutError(const std::string& FileName, int Error);
// The same with what the error concerns in parentheses after the reason: "... <reason> (<detail>)".
[[noreturn]] void RaiseInOutError(const std::string& FileName, int Error, const std::string& Detail);

}  // namespace detail
