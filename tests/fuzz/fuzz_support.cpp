#include "tests/fuzz/fuzz_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace fuzz {

namespace {

struct TScratch {
  std::string Dir;
  TScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jdx-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    Dir = pattern;
  }
  ~TScratch() {
    std::error_code error;
    std::filesystem::remove_all(Dir, error);
  }
};

}  // namespace

const std::string& ScratchDir() {
  static const TScratch scratch;
  return scratch.Dir;
}

std::string ScratchFile(std::string_view Name) { return ScratchDir() + "/" + std::string(Name); }

std::string InputFile(const std::uint8_t* Data, std::size_t Size, std::string_view Name) {
  const std::string path = ScratchFile(Name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  out.close();
  if (!out) std::abort();
  return path;
}

std::string ReadFile(const std::string& Name) {
  std::ifstream in(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzz
