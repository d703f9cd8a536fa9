#pragma once
// What a folder and the medium under it are to a writer of files: the folder of a name, the limit of a name, and
// what the medium does with a file that is renamed.

#include <string>

namespace detail {

// The folder part of Name including its final "/", "" for a bare name: the folder of a target and of its temporary
// files.
std::string FolderOf(const std::string& Name);
// Folder (FolderOf a name) for a call of the system: "." for "", the current folder. Valid while Folder is.
const char* FolderOrCurrent(const std::string& Folder);

// Whether the last part of Name can be the name of a file: at most NAME_MAX (255) bytes. File systems that count a
// name in UTF-16 units (exFAT, FAT, NTFS) take 255 of those, which 255 bytes of UTF-8 never exceed; so a set of
// files within the limit is copied to any medium alike, and a name beyond it is refused whatever the medium at hand
// would take.
bool FitsNameLimit(const std::string& Name);

// Whether the medium of Folder keeps a file's time when it is renamed: the local file systems ext2, ext3, ext4,
// btrfs, XFS and tmpfs. Every other one (a FUSE driver, FAT, exFAT, NTFS, a network share, one that cannot be asked)
// may date a rename.
bool MediumKeepsRenameTimes(const std::string& Folder);
// Whether Folder is on NTFS through ntfs-3g: a FUSE file system (statfs) that answers for the NTFS attributes of a
// file ("system.ntfs_attrib", which exFAT through FUSE refuses as it refuses every extended attribute). Neither the
// mount table nor the mount's options tell the two drivers apart. False where the folder cannot be looked at.
bool IsNtfs3gFolder(const std::string& Folder);

}  // namespace detail
