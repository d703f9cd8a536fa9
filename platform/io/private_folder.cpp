#include "platform/io/private_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/io/posix_file.h"

namespace detail {

TPrivateFolder::TPrivateFolder(const std::string& Prefix) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / (Prefix + "XXXXXX")).string();
  // mkdtemp makes the folder with mode 0700 whatever the umask.
  if (mkdtemp(pattern.data()) == nullptr) RaiseInOutError(pattern, errno);
  FPath = std::move(pattern);
  FMaker = getpid();
}

TPrivateFolder::~TPrivateFolder() { Remove(); }

TPrivateFolder::TPrivateFolder(TPrivateFolder&& Other) noexcept
    : FPath(std::exchange(Other.FPath, {})), FMaker(std::exchange(Other.FMaker, 0)) {}

TPrivateFolder& TPrivateFolder::operator=(TPrivateFolder&& Other) noexcept {
  if (this != &Other) {
    Remove();
    FPath = std::exchange(Other.FPath, {});
    FMaker = std::exchange(Other.FMaker, 0);
  }
  return *this;
}

void TPrivateFolder::Remove() noexcept {
  if (FPath.empty()) return;
  if (FMaker == getpid()) {
    std::error_code ec;
    // Links inside are removed, not followed.
    std::filesystem::remove_all(FPath, ec);
  }
  FPath.clear();
}

}  // namespace detail
