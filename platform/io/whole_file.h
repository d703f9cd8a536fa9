#pragma once
// Replacing a whole file with a few bytes at once, through detail::TReplacementFile: a reader of the target
// (another process) sees the old content or the new one, never a part.

#include <string>
#include <string_view>

// Writes Bytes as the new content of Name. Raises EInOutError (errno as ErrorCode) when the temporary file cannot be
// created or written or the rename fails; the target is then left as it was and no temporary file remains.
void WriteWholeFile(const std::string& Name, std::string_view Bytes);
// The same for a file that must not exist yet: false, with nothing written and the existing entry left alone,
// when an entry Name exists already (also one that appears while the bytes are written).
bool WriteNewWholeFile(const std::string& Name, std::string_view Bytes);
