#pragma once
// Whether a process may finish and clean up what a writer of another user left in a folder: the journal of a
// killed commit (replace_set.h), the files that it names, and the temporary files of a target (replace_file.h).
//
// A file of another user is taken only where this process may rename and remove it anyway: it may write and search
// the folder, and the folder has no sticky bit (or this process owns the folder, or is the superuser, whom the
// system lets remove any file of a sticky folder). Taking such files gives this process nothing that the folder does
// not give it already (a folder that one group shares, group-writable and set-group-ID, say); in a sticky folder,
// where the system lets only a file's owner remove it, they stay their owner's to finish.
//
// A medium that records no owner of its own (exFAT or FAT mounted with one owner for every file, as an fstab line of
// a stick shared by every user has it; NTFS through ntfs-3g with its defaults) shows every file as the mount's, also
// one that a user made there a moment ago: a new file that shows another owner than its maker's effective user tells
// such a medium. Its owners guard nothing, since every user who may write there may write every file, and the rule
// above needs no telling of it: such a medium shows its folders with the mount's mode and no sticky bit (or, mounted
// for other users without the system's checks of modes, lets every check of access pass), so that every file there
// is taken by every user who may write the folder, the maker of a killed save included, whose own journal shows the
// mount's owner as well. A killed save there is finished, and its leftovers removed, by whoever starts next.

#include <cstdint>
#include <string>

namespace detail {

// Whose files a process takes for its own, and which it leaves alone.
enum class TTaking {
  Own,          // its own files
  Others,       // another user's that the folder lets it rename and remove
  LeftToOwner,  // another user's that the folder keeps for them (a sticky folder, or one it may not write)
};

class TFolderRights {
public:
  // Folder: the folder's name with its final "/", or "" for the current folder (FolderOf a file in it).
  explicit TFolderRights(std::string Folder);

  // How the files of user Owner (st_uid) in the folder are taken. The folder is looked at once, at the first file
  // of another owner.
  TTaking Take(std::uint64_t Owner);

private:
  std::string FFolder;
  bool FLooked = false;
  bool FMayRemoveOthers = false;
};

// User Uid by name and number for a message: "alice" (1001), or 1001 where the system knows no name.
std::string UserText(std::uint64_t Uid);

}  // namespace detail
