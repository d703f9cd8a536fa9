#pragma once
// Whether a process may finish and clean up what a writer of another user left in a folder: the journal of a
// killed commit (replace_set.h), the files that it names, and the temporary files of a target (replace_file.h).
// Another user's files are taken where this process may rename and remove them anyway: it may write and search the
// folder, and the folder has no sticky bit, or is this process's own, or this process is the superuser; in a sticky
// folder their finish of his journal goes on only where he could have made every rename himself (MayReplace). One that
// medium records no owner (a stick mounted for every user) shows every file as the mount's and needs no telling: its
// folders let every user who may write them take every file. docs/ARCHITECTURE.md has the table of who takes what.

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace detail {

// Whose files a process takes for its own, and which it leaves alone.
enum class TTaking {
  Own,          // its own files
  Others,       // another user's that the folder lets this process rename and remove
  LeftToOwner,  // another user's that the folder keeps for them (a sticky folder, or one it may not write)
};

class TFolderRights {
public:
  // Folder: the folder's name with its final "/", or "" for the current folder (FolderOf a file in it).
  explicit TFolderRights(std::string Folder);

  // How the files of user Owner (st_uid) in the folder are taken. The folder is looked at once, at the first file
  // of another owner.
  TTaking Take(std::uint64_t Owner);
  // Whether user Writer may rename a file over one of user Replaced in the folder, or remove it, himself: his own, or
  // a folder without the sticky bit, or one that is his; the superuser always may. False where the folder cannot be
  // looked at.
  bool MayReplace(std::uint64_t Writer, std::uint64_t Replaced);
  // Whether the folder has the sticky bit (False where it cannot be looked at).
  bool Sticky();

private:
  // Looks at the folder once: False where it cannot be looked at.
  bool Look();

  std::string FFolder;
  bool FLooked = false;
  bool FFound = false;
  struct stat FStat {};
  bool FMayRemoveOthers = false;
};

// User Uid by name and number for a message: "alice" (1001), or 1001 where the system knows no name.
std::string UserText(std::uint64_t Uid);

// Raises EInOutError EPERM naming Name, a file of another user that a sticky folder lets only its owner replace, with
// whose file it is (Owner).
[[noreturn]] void RaiseKeptForOwner(const std::string& Name, std::uint64_t Owner);

// What a message says of a file of user Owner that a sticky folder keeps for him, after What (what the file is):
// "a file of user X, What; only that user, the folder's owner or the superuser may remove it".
std::string KeptFileDetail(std::uint64_t Owner, const std::string& What);

}  // namespace detail
