#pragma once
// Texts of paths. The file-name part of a path is what follows its last "/"; the directory part is the rest, "/"
// included.

#include <string>
#include <string_view>

#include "platform/runtime/types.h"

// The directory part followed by the file-name part cut before its first "." (the dot and up to 255 characters
// behind it are removed): "/x/scan.01.dx" gives "/x/scan", "/x/.cfg" gives "/x/". Dots of the directory part do
// not count; a name without a dot is returned whole.
std::string RemoveFileExtension(std::string_view FileName);

// Path without its last component: one trailing "/" or "\" is ignored, then everything behind the last "/" or "\"
// is cut, that separator kept. "" when no separator is left, so climbing ends: "/a/b" gives "/a/", "/" gives "".
std::string ParentDirectory(std::string_view Path);

// Path with directory names replaced by ".." from the second component on, until it is shorter than MaxLen or only
// the file name is left. The separator is "\" when Path holds one, else "/"; a path without either comes back
// unchanged. The first component and the file name are never replaced, so the result may stay at or above MaxLen.
std::string AbbreviatePath(std::string_view Path, Integer MaxLen);

// True when Path is not empty and names an existing directory (a trailing "/" is allowed).
bool IsExistingDirectory(std::string_view Path);

namespace detail {
// Position (0-based) just behind the last "/" of Path, 0 when there is none.
std::size_t FileNameStart(std::string_view Path);
}  // namespace detail
