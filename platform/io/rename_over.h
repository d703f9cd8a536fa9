#pragma once
// Renaming a file over an existing one on a medium that cannot do so under a long name.
//
// NTFS through ntfs-3g (a FUSE driver, with any of its mount options) renames a file over an existing one of a
// long name as though it kept the existing file aside under that name and 19 characters more, a name whose length in
// UTF-16 units it counts within one byte. Over a name of 237 units the rename fails (EINVAL) and changes nothing.
// Over a longer one the new file takes the name, and the old one stays beside it under the first units of its own
// name, as many as the name has beyond 237: a short name that nobody chose. Where that name holds a file already the
// rename fails (EEXIST) and changes nothing. So the renames over the names of a set of files that begin alike (a base
// name and its extensions) leave the first old file under the short name and fail at the second. A rename onto a
// free name, a hard link, a new file and a removal take every name of up to 255 units there.
//
// A name that a replacement (replace_file.h, replace_set.h) renames over must be one that the medium renames over
// safely; on every other medium every name is. The medium is told by the folder of the name: a FUSE file system
// (statfs) that answers for the NTFS attributes of a file (the extended attribute "system.ntfs_attrib", which
// ntfs-3g gives every file and folder and every user who may look at it, and which exFAT through FUSE refuses as it
// refuses every extended attribute). Neither the mount table nor the mount's options tell the two drivers apart:
// both show a FUSE file system on a block device, of the device's name.

#include <cstddef>
#include <string>

namespace detail {

// The longest own name, in UTF-16 units, that ntfs-3g renames a file over safely.
inline constexpr std::size_t MaxNameRenamedOverOnNtfs3g = 236;

// Whether a file can be renamed over an existing file under the name Name (a full name, whose folder tells the
// medium) by one rename of the system, leaving nothing else: False only where the file's own name is longer than
// MaxNameRenamedOverOnNtfs3g UTF-16 units (a letter beyond the Basic Multilingual Plane takes two of them, and a byte
// that starts no letter of UTF-8 one) and the folder is on NTFS through ntfs-3g. A folder that cannot be looked at
// is taken for one on another medium: what is then done there fails as it would anyway.
bool RenamesOverSafely(const std::string& Name);

// Renames the file From over To: 0 or errno. Where the medium cannot rename over To (RenamesOverSafely) the entry To
// (a file or a symbolic link, never a folder) is removed first, and From then takes the free name: for a moment no
// file stands under To, which only a writer that can mend a cut at that moment may accept (the journal of a
// replacement set, which knows both files).
int RenameOver(const std::string& From, const std::string& To);

}  // namespace detail
