// Whose files a finish and a clean-up take in a folder, against what the system itself lets each user do there.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/others_files.h"
#include "tests/support/known_users.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::KnownFirst;
using testsupport::KnownGroup;
using testsupport::KnownOutsider;
using testsupport::KnownSecond;

// A file Name in Folder of user Owner, made by root.
bool FileOf(const std::string& Folder, const std::string& Name, uid_t Owner) {
  const std::string path = Folder + "/" + Name;
  testsupport::WriteAllBytes(path, Name);
  return ::chown(path.c_str(), Owner, Owner) == 0;
}

// For folders of every kind (one user's, a group's, everyone's, with and without the sticky bit, of root and of a
// plain user) and files of a writer (a plain user, root): another user's start takes the writer's files (Take) exactly
// where the system lets that user remove one and rename another, and MayReplace says whether a user who may write the
// folder may rename a file over a third user's, exactly where the system lets him. The users are ones whom the system
// knows, with their groups from the user database, and root.
TEST(FolderRights, WhoseFilesAreTakenIsWhatTheSystemLetsEachUserDoWithThem) {
  if (!testsupport::KnownUsersPossible()) GTEST_SKIP() << "needs root to act as several users known to the system";
  testsupport::TempDir dir;
  ASSERT_EQ(::chmod(dir.File("").c_str(), 0755), 0);
  testsupport::WriteKnownUsers(dir);
  const mode_t modes[] = {0755, 0775, 02770, 0777, 01777, 03770, 01770};
  const uid_t owners[] = {0, KnownSecond};
  const uid_t writers[] = {KnownFirst, 0};
  const uid_t users[] = {KnownFirst, KnownSecond, KnownOutsider, 0};
  ASSERT_TRUE(testsupport::WithKnownUsers(dir, [&]() -> std::string {
    std::string failures;
    int n = 0;
    for (const mode_t mode : modes)
      for (const uid_t owner : owners)
        for (const uid_t writer : writers)
          for (const uid_t user : users) {
            char setUp[160];
            std::snprintf(setUp, sizeof setUp, "folder %04o of %u, files of %u, user %u: ", static_cast<unsigned>(mode),
                          static_cast<unsigned>(owner), static_cast<unsigned>(writer), static_cast<unsigned>(user));
            const std::string folder = dir.File("f" + std::to_string(++n));
            if (::mkdir(folder.c_str(), 0700) != 0 || ::chown(folder.c_str(), owner, KnownGroup) != 0 ||
                ::chmod(folder.c_str(), mode) != 0 || !FileOf(folder, "removed", writer) ||
                !FileOf(folder, "renamed", writer) || !FileOf(folder, "over", user) ||
                !FileOf(folder, "replaced", KnownOutsider))
              return setUp + std::string("no set-up");
            // Another user's start: Take against the system's answer to a removal and a rename of the writer's
            // files.
            if (user != writer) {
              const auto taken = testsupport::AsKnownUser(folder, user, 022, [&]() -> std::string {
                detail::TFolderRights rights("");
                const bool takes = rights.Take(writer) == detail::TTaking::Others;
                const bool system = ::unlink("removed") == 0 && ::rename("renamed", "moved") == 0;
                return takes == system ? "" : std::string(takes ? "taken, " : "left, ") +
                                                  (system ? "which the system lets it do" : "which the system refuses");
              });
              if (!taken) failures += setUp + std::string(taken.message()) + "\n";
            }
            // The user himself: MayReplace against the system's answer to his rename over a third user's file.
            const auto replaced = testsupport::AsKnownUser(folder, user, 022, [&]() -> std::string {
              detail::TFolderRights rights("");
              const bool may = rights.MayReplace(user, KnownOutsider);
              const bool system = ::rename("over", "replaced") == 0;
              // Only a user who may write the folder renames anything there: the question is the sticky bit's.
              if (::faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS) != 0) return "";
              return may == system || user == KnownOutsider
                         ? ""
                         : std::string(may ? "may replace, " : "may not replace, ") +
                               (system ? "which the system lets him" : "which the system refuses");
            });
            if (!replaced) failures += setUp + std::string(replaced.message()) + "\n";
          }
    return failures;
  }));
}

// A message names a user whom the system knows by name and number, and one whom it does not know by number.
TEST(FolderRights, AUserIsNamedByNameAndNumberWhereTheSystemKnowsHim) {
  if (!testsupport::KnownUsersPossible()) GTEST_SKIP() << "needs root for a user database of the test's own";
  testsupport::TempDir dir;
  testsupport::WriteKnownUsers(dir);
  EXPECT_TRUE(testsupport::WithKnownUsers(dir, [] {
    const std::string named = detail::UserText(KnownFirst), unnamed = detail::UserText(61999);
    return named == "\"jdxfirst\" (61101)" && unnamed == "61999" ? "" : named + " / " + unnamed;
  }));
}

}  // namespace
