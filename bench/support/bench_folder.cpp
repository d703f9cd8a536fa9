#include "bench/support/bench_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace benchsupport {

TBenchFolder::TBenchFolder(const std::string& Prefix, const char* Variable) {
  const char* named = Variable == nullptr ? nullptr : std::getenv(Variable);
  if (named != nullptr && *named != '\0') {
    FPath = named;
    FNamed = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(FPath, ec))
      throw std::runtime_error(std::string(Variable) + " names no folder: " + FPath.string());
    return;
  }
  FPath = std::filesystem::temp_directory_path() / (Prefix + std::to_string(::getpid()));
  std::filesystem::create_directories(FPath);
}

TBenchFolder::~TBenchFolder() {
  std::error_code ec;
  if (!FNamed) std::filesystem::remove_all(FPath, ec);
}

}  // namespace benchsupport
