#pragma once
// Renaming a file over an existing one on a medium that cannot do so under a long name: NTFS through ntfs-3g
// (medium.h) keeps the old file aside during such a rename under its name and 19 characters more, counted within
// one byte. Over a name of 237 UTF-16 units the rename fails (EINVAL); over a longer one the old file stays beside
// the new one under a short name that nobody chose, or the rename fails (EEXIST) where that name is taken.
// A rename onto a free name, a link, a new file and a removal take every name of up to 255 units there.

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
// replacement set, which knows both files). Writers refuse such names; a journal of a build that did not may name one.
int RenameOver(const std::string& From, const std::string& To);

}  // namespace detail
