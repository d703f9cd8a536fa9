#pragma once
// Whether a process may finish and clean up what a writer of another user left in a folder: the journal of a
// killed commit (replace_set.h), the files that it names, and the temporary files of a target (replace_file.h).
//
// The question is what that writer could have done alone. Another user's files are taken only where both hold:
// - that user could have made every rename and removal of them himself: the folder lets him write and search it
//   (its permission bits and access ACL for him and his groups), and a finish renames over no file of someone else
//   where the folder has the sticky bit (Replaces); a user whom the system does not know is judged by the group's
//   bits as well, since the files of his that the folder holds show that it let him write there;
// - this process may rename and remove them: it may write and search the folder, and the folder has no sticky bit
//   (or this process owns the folder, or is the superuser, whom the system lets remove any file of a sticky folder).
// Taking such files gives this process nothing that the folder does not give it already (a folder that one group
// shares, group-writable and set-group-ID, say), and gives the writer nothing that he could not have done himself.
// Elsewhere they stay their owner's to finish, whoever runs: in a sticky folder (a drop folder that every user may
// write, the system's temporary folder) a journal that one user put beside another user's data set, with files of his
// under the set's temporary names, is finished by nobody but him, so that it never puts his files over the other
// user's, also not when the superuser or the folder's owner starts next.
//
// A medium that records no owner of its own (exFAT or FAT mounted with one owner for every file, as an fstab line of
// a stick shared by every user has it; NTFS through ntfs-3g with its defaults) shows every file as the mount's, also
// one that a user made there a moment ago: a new file that shows another owner than its maker's effective user tells
// such a medium. Its owners guard nothing, since every user who may write there may write every file, and the rule
// above needs no telling of it: such a medium shows its folders with the mount's mode and no sticky bit (or, mounted
// for other users without the system's checks of modes, lets every check of access pass), so that every file there
// is taken by every user who may write the folder, the maker of a killed save included, whose own journal shows the
// mount's owner as well. A killed save there is finished, and its leftovers removed, by whoever starts next.

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace detail {

// Whose files a process takes for its own, and which it leaves alone.
enum class TTaking {
  Own,          // its own files
  Others,       // another user's that the folder lets that user and this process rename and remove
  LeftToOwner,  // another user's that the folder keeps for them (a sticky folder, or one it may not write)
};

class TFolderRights {
public:
  // Folder: the folder's name with its final "/", or "" for the current folder (FolderOf a file in it).
  explicit TFolderRights(std::string Folder);

  // How the files of user Owner (st_uid) in the folder are taken. The folder is looked at once, at the first file
  // of another owner.
  TTaking Take(std::uint64_t Owner);
  // Whether user Writer could have renamed a file over one of user Replaced in the folder, or removed it, himself:
  // his own, or a folder without the sticky bit, or one that is his; the superuser always could. False where the
  // folder cannot be looked at.
  bool Replaces(std::uint64_t Writer, std::uint64_t Replaced);

private:
  // Looks at the folder once: False where it cannot be looked at.
  bool Look();

  std::string FFolder;
  bool FLooked = false;
  bool FFound = false;
  struct stat FStat {};
  bool FMayRemoveOthers = false;
  // The last user asked about, and whether the folder lets him write and search it.
  std::uint64_t FAsked = 0;
  bool FAskedMayWrite = false;
  bool FHasAsked = false;
};

// User Uid by name and number for a message: "alice" (1001), or 1001 where the system knows no name.
std::string UserText(std::uint64_t Uid);

// Raises EInOutError EPERM naming Name, a file of another user that a sticky folder lets only its owner replace, with
// whose file it is (Owner).
[[noreturn]] void RaiseKeptForOwner(const std::string& Name, std::uint64_t Owner);

}  // namespace detail
