// Which names a medium renames a file over safely (platform/io/rename_over.h), told on the medium itself.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/rename_over.h"
#include "tests/support/exfat_image.h"
#include "tests/support/ntfs_image.h"
#include "tests/support/temp_dir.h"

namespace {

// S repeated Count times.
std::string RepeatedName(std::size_t Count, const std::string& S) {
  std::string out;
  for (std::size_t i = 0; i < Count; ++i) out += S;
  return out;
}

// The entries of Folder (with its final "/") and what each holds.
std::map<std::string, std::string> RenamedOverFolder(const std::string& Folder) {
  std::map<std::string, std::string> entries;
  for (const std::string& name : testsupport::FolderEntries(Folder))
    entries[name] = testsupport::ReadAllBytes(Folder + name);
  return entries;
}

// Names around the longest that NTFS through ntfs-3g renames a file over (236 UTF-16 units), in bytes and in units:
// a letter of two bytes counts one unit, one of four bytes (beyond the Basic Multilingual Plane) two.
const struct {
  std::string Name;
  bool OnNtfs;  // whether ntfs-3g renames over it safely
} RenamedOverNames[] = {
    {std::string(236, 'n'), true},
    {std::string(237, 'n'), false},
    {std::string(238, 'n'), false},
    {std::string(255, 'n'), false},
    {RepeatedName(17, "\xC3\xA9") + std::string(219, 'n'), true},   // 253 bytes, 236 units
    {RepeatedName(17, "\xC3\xA9") + std::string(220, 'n'), false},  // 254 bytes, 237 units
    {"\xF0\x9F\x99\x82" + std::string(234, 'n'), true},             // 238 bytes, 236 units
    {"\xF0\x9F\x99\x82" + std::string(235, 'n'), false},            // 236 letters, 237 units
};

// On the test's own folder and on exFAT through FUSE every name of up to 255 bytes is renamed over safely; on NTFS
// through ntfs-3g, with the driver's own options and with the system's checks of modes, those of up to 236 UTF-16
// units. Where RenamesOverSafely says so, a rename over an existing file of the name leaves the new file under the
// name and nothing else in the folder; RenameOver does so over every name.
TEST(RenameOver, EachMediumRenamesOverTheNamesThatItIsSaidToAndRenameOverOverEveryName) {
  testsupport::TempDir dir;
  const testsupport::TExfatImage exfat(dir, "exfat");
  const testsupport::TNtfsImage ntfs(dir, "ntfs"), checked(dir, "checked", "permissions");
  const struct {
    const char* Medium;
    std::string Folder;
    std::string Why;  // why it cannot be mounted here, "" where it is
    bool Ntfs;
  } media[] = {
      {"the test's folder", dir.File("own") + "/", "", false},
      {"exFAT", exfat.Folder(), exfat.Why, false},
      {"NTFS", ntfs.Folder(), ntfs.Why, true},
      {"NTFS with permissions", checked.Folder(), checked.Why, true},
  };
  ASSERT_EQ(::mkdir(media[0].Folder.c_str(), 0755), 0);
  std::string unmounted;
  for (const auto& m : media) {
    if (!m.Why.empty()) {
      unmounted += std::string(unmounted.empty() ? "" : "; ") + m.Medium + ": " + m.Why;
      continue;
    }
    for (const auto& c : RenamedOverNames) {
      SCOPED_TRACE(std::string(m.Medium) + ", " + std::to_string(c.Name.size()) + " bytes, starting with " +
                   c.Name.substr(0, 4));
      const std::string target = m.Folder + c.Name, source = m.Folder + ".source";
      const bool safe = detail::RenamesOverSafely(target);
      EXPECT_EQ(safe, !m.Ntfs || c.OnNtfs);
      for (const bool byRenameOver : {false, true}) {
        if (!safe && !byRenameOver) continue;
        testsupport::WriteAllBytes(target, "old");
        testsupport::WriteAllBytes(source, "new");
        EXPECT_EQ(byRenameOver ? detail::RenameOver(source, target) : std::rename(source.c_str(), target.c_str()), 0);
        EXPECT_EQ(RenamedOverFolder(m.Folder), (std::map<std::string, std::string>{{c.Name, "new"}}));
        for (const std::string& name : testsupport::FolderEntries(m.Folder)) ::unlink((m.Folder + name).c_str());
      }
    }
  }
  if (!unmounted.empty()) GTEST_SKIP() << "not on " << unmounted;
}

}  // namespace
