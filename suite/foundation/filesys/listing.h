#pragma once
// Sizes of files, and lists of drives and files. Lists are plain vectors of names that the routines append to.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/types.h"

// Called for each directory that CollectFilesRecursive visits, with the directory (ending in "/", or "" for the
// current one) and the number of files found before it.
using TDirVisitProc = std::function<void(const std::string& Directory, Integer FilesFound)>;

// Size in bytes of the first entry that matches FileName (expanded to a full name first), any attribute admitted,
// so a directory reports the size of its directory entry; -1 when nothing matches. Never raises.
Int64 FileSizeByName(std::string_view FileName);

// Clears List and adds the one root of the file system, "/".
void ListLogicalDrives(std::vector<std::string>* List);

// Appends to List (not cleared; nothing happens when List is nil) the names of the files in Mask's directory whose
// names match Mask's file-name part ("*" and "?", without regard to ASCII case), each as the directory part of
// Mask followed by the name in its own case. With Recursive the subdirectories follow, depth first, each searched
// with the same pattern after its directory's files. Directories come in the byte order of their names; one
// reached again through a symbolic link is not searched twice.
void CollectFilesRecursive(std::string_view Mask, bool Recursive, std::vector<std::string>* List,
                           const TDirVisitProc& OnDirectory);
