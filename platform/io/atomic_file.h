#pragma once
// Replacing a file as a whole: the new contents are written under a temporary name in the target's folder and
// renamed over the target only when they are complete, so that a failure or a kill never leaves a half-written
// file under the target's name, and a failed write leaves an existing target as it was.
//
// Use: construct with the target's name (this creates the empty temporary file), let the writer create or open
// TempName() exactly as it would have the target, write and close it, then call Commit. Destruction without
// Commit removes the temporary file. The temporary file is "<target>.~<process id>.<n>", created with the permissions
// 0666 less the umask like a file created directly. The data are not flushed to the disk before the rename: the
// guarantee covers failing and killed writers, not a crash of the system.
//
// As opening it for writing would, an existing target that this process may not write is refused (EACCES). A
// target that is a symbolic link is replaced by the new file; the link's destination is not touched. The folder
// must be writable. Failures raise EInOutError with the system's errno.

#include <string>
#include <string_view>

namespace detail {

class TAtomicFileWriter {
public:
  explicit TAtomicFileWriter(std::string_view TargetName);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  const std::string& TargetName() const noexcept { return FTarget; }
  const std::string& TempName() const noexcept { return FTemp; }

  // Renames the temporary file over the target. The writer must have closed it. Once only.
  void Commit();

private:
  std::string FTarget;
  std::string FTemp;
  bool FCommitted = false;
};

}  // namespace detail
