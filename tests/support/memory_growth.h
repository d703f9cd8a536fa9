#pragma once
// For tests of what a reader's memory grows to: files that claim much and hold little (sparse files, whose holes
// take no room on the disk), and the growth of the resident memory of a child process of PassesInChild.

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/types.h"

namespace testsupport {

// Writes Bytes at Offset of the file Name and makes the file Size bytes long; created when missing.
inline void WriteSparse(const std::string& Name, Int64 Size, Int64 Offset, const std::string& Bytes) {
  const int fd = ::open(Name.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(Size)), 0);
  EXPECT_EQ(::pwrite(fd, Bytes.data(), Bytes.size(), static_cast<off_t>(Offset)),
            static_cast<ssize_t>(Bytes.size()));
  ::close(fd);
}

// The growth of the process's resident memory from its making on: the peak since then above the level then, in
// bytes. The peak is set back to the level at the making, so that what the process held before does not count.
class TMemoryGrowth {
public:
  TMemoryGrowth() {
    std::ofstream("/proc/self/clear_refs") << "5";
    FStart = Field("VmRSS:");
  }
  long long Peak() const { return Field("VmHWM:") - FStart; }

private:
  // A field of /proc/self/status in bytes.
  static long long Field(const std::string& Name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.compare(0, Name.size(), Name) == 0) {
        long long kib = 0;
        std::istringstream(line.substr(Name.size())) >> kib;
        return kib * 1024;
      }
    return 0;
  }

  long long FStart = 0;
};

}  // namespace testsupport
