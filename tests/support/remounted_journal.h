#pragma once
// A commit journal (platform/io/replace_journal.h) as a medium that came back finds it: the files that it names
// now carry other device or inode numbers than those written into it. A stick plugged in again, or an image on
// another loop device, gives every file another device (ext4 keeps the inodes); btrfs comes back under another
// anonymous device; exFAT through FUSE gives every file another inode number. Rewriting the journal's numbers
// puts the finish before the same difference on any file system.

#include <cstdint>
#include <string>

#include "tests/support/temp_dir.h"

namespace testsupport {

// How the numbers of a medium that came back differ.
struct TRemount {
  const char* Case;
  std::uint64_t DeviceShift;
  std::uint64_t InodeShift;
};

inline const TRemount Remounts[] = {
    {"the same mount", 0, 0},
    {"another device, the same inodes (ext4 on another loop device, btrfs)", 7, 0},
    {"other inodes (exFAT through FUSE)", 0, 1000},
};

// Shifts the device and the inode of every identity ("device inode size modified") in the journal Journal by
// Remount's amounts; the rest stays byte for byte.
inline void RemountJournal(const std::string& Journal, const TRemount& Remount) {
  const std::string text = ReadAllBytes(Journal);
  std::string out;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    const std::string line = text.substr(from, end - from);
    std::size_t field = 0, start = 0;
    std::string rewritten;
    for (std::size_t tab = 0; tab != std::string::npos; start = tab + 1, ++field) {
      tab = line.find('\t', start);
      std::string f = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
      if ((field == 1 || field == 4) && !f.empty()) {
        const std::size_t s1 = f.find(' '), s2 = f.find(' ', s1 + 1);
        f = std::to_string(std::stoull(f.substr(0, s1)) + Remount.DeviceShift) + " " +
            std::to_string(std::stoull(f.substr(s1 + 1, s2 - s1 - 1)) + Remount.InodeShift) + f.substr(s2);
      }
      rewritten += (field > 0 ? "\t" : "") + f;
    }
    out += rewritten + "\n";
  }
  WriteAllBytes(Journal, out);
}

}  // namespace testsupport
