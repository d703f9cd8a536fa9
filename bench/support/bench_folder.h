#pragma once
// The folder that a benchmark program writes its files in: one that the user names through an environment variable
// (an existing folder, a mounted stick say), else a fresh folder of the program's own in the temporary folder
// (std::filesystem::temp_directory_path), named by a prefix and the process id.

#include <filesystem>
#include <string>

namespace benchsupport {

class TBenchFolder {
public:
  // The folder that Variable names where it is set and not empty (nullptr: never), else the fresh folder Prefix +
  // the process id, made here. A named folder that is not an existing folder raises std::runtime_error.
  TBenchFolder(const std::string& Prefix, const char* Variable);
  // A fresh folder goes with everything in it; a named one stays, and the program removes what it wrote there.
  ~TBenchFolder();
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;

  const std::filesystem::path& Path() const noexcept { return FPath; }
  // Whether the folder is the named one.
  bool Named() const noexcept { return FNamed; }

private:
  std::filesystem::path FPath;
  bool FNamed = false;
};

}  // namespace benchsupport
