#pragma once
// A commit journal (platform/io/replace_journal.h) as a medium that came back finds it: the files that it names
// now carry other device or inode numbers than those written into it. A stick plugged in again, or an image on
// another loop device, gives every file another device (ext4 keeps the inodes); btrfs comes back under another
// anonymous device; exFAT through FUSE gives every file another inode number. Rewriting the journal's numbers
// puts the finish before the same difference on any file system.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/io/medium.h"
#include "platform/io/replace_file.h"
#include "platform/io/replace_journal.h"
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

// Shifts the device and the inode of every identity in the journal Journal by Remount's amounts; the rest stays as
// it was. Raises std::runtime_error where the journal cannot be read or written.
inline void RemountJournal(const std::string& Journal, const TRemount& Remount) {
  namespace rj = detail::replace_journal;
  const std::string folder = detail::FolderOf(Journal);
  std::vector<rj::TEntry> entries;
  std::string way;
  if (!rj::ParseJournal(ReadAllBytes(Journal), folder, 0, entries, way).empty())
    throw std::runtime_error("not a journal: " + Journal);
  for (rj::TEntry& e : entries)
    for (rj::TIdentity* id : {&e.TemporaryId, &e.KeptId}) {
      id->Device += Remount.DeviceShift;
      id->Inode += Remount.InodeShift;
    }
  if (rj::WriteJournal(Journal, entries, way) != 0) throw std::runtime_error("cannot write " + Journal);
}

}  // namespace testsupport
