#pragma once
// A folder of the process's own under the system's temporary directory ($TMPDIR, else /tmp): made with a name that
// no one can guess or make first (mkdtemp), open to the current user alone (mode 0700), and removed with all that
// it holds when its owner goes: by the process that made it only, not by a child forked from it that ends.

#include <sys/types.h>

#include <string>

namespace detail {

class TPrivateFolder {
public:
  // No folder.
  TPrivateFolder() = default;
  // Makes the folder "<temporary directory>/<Prefix>XXXXXX"; raises EInOutError (errno) when it cannot.
  explicit TPrivateFolder(const std::string& Prefix);
  // Removes the folder and everything in it.
  ~TPrivateFolder();
  TPrivateFolder(TPrivateFolder&& Other) noexcept;
  TPrivateFolder& operator=(TPrivateFolder&& Other) noexcept;
  TPrivateFolder(const TPrivateFolder&) = delete;
  TPrivateFolder& operator=(const TPrivateFolder&) = delete;

  // The folder's full name without a trailing "/"; "" when there is none.
  const std::string& Path() const noexcept { return FPath; }
  bool Made() const noexcept { return !FPath.empty(); }
  // Removes the folder now (a failure is ignored: nothing is left to do about it); in a forked child it only
  // forgets it.
  void Remove() noexcept;

private:
  std::string FPath;
  pid_t FMaker = 0;
};

}  // namespace detail
