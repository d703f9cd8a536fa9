#pragma once
// The test program's fstat: the system's, with the blocks of a regular file reported as a compressing file system
// reports them (one byte of blocks for every 16 bytes of the file) while a TCompressedBlocks is alive. Include this
// header in one source file of a test program only: it defines the program's fstat, which every fstat of the
// program then calls.

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>

namespace testsupport {

inline std::atomic<bool> CompressedBlocks{false};

// The system's name of the fstat that the headers declare: the 64-bit file offsets (and times) of the build.
#if defined(__USE_TIME64_REDIRECTS) || defined(__USE_TIME_BITS64)
inline constexpr const char* SystemFstatName = "__fstat64_time64";
#elif defined(__USE_FILE_OFFSET64)
inline constexpr const char* SystemFstatName = "fstat64";
#else
inline constexpr const char* SystemFstatName = "fstat";
#endif

// While alive (Compressed True), every fstat reports the blocks of a compressed file.
class TCompressedBlocks {
public:
  explicit TCompressedBlocks(bool Compressed = true) { CompressedBlocks = Compressed; }
  ~TCompressedBlocks() { CompressedBlocks = false; }
  TCompressedBlocks(const TCompressedBlocks&) = delete;
  TCompressedBlocks& operator=(const TCompressedBlocks&) = delete;
};

}  // namespace testsupport

extern "C" int fstat(int Fd, struct stat* St) noexcept {
  using TFstat = int (*)(int, struct stat*);
  static const auto systemFstat = reinterpret_cast<TFstat>(::dlsym(RTLD_NEXT, testsupport::SystemFstatName));
  const int result = systemFstat(Fd, St);
  if (result == 0 && testsupport::CompressedBlocks && S_ISREG(St->st_mode)) St->st_blocks = St->st_size / 16 / 512;
  return result;
}
