#pragma once
// Writing a file so that a failure never leaves a half-written file under its name: the content goes to a
// temporary file in the same folder, which is renamed over the target only once it is complete and closed.

#include <functional>
#include <string>

class TextFile;

namespace detail {

// Creates a temporary text file beside FileName, lets Body write it, closes it and renames it to FileName,
// replacing an existing file. Any failure (Body's exceptions included) removes the temporary file and passes
// the exception on; the input/output errors are EInOutError. The target is untouched unless all succeeded.
void WriteTextFileReplacing(const std::string& FileName, const std::function<void(TextFile& F)>& Body);

}  // namespace detail
