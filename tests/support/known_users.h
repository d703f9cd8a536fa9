#pragma once
// Users whom the system knows, for tests of the rules that depend on who works in a folder: a user database of the
// test's own (the system's /etc/passwd and /etc/group with the test's users and their group added) that only a child
// process sees, through a mount namespace of its own; the machine's own database is never changed. Root only.
//
// The users: KnownFirst ("jdxfirst") and KnownSecond ("jdxsecond") share the group KnownGroup ("jdxshare");
// KnownOutsider ("jdxoutsider") is in no group but his own. Each has a group of his own of his uid's number.

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

constexpr gid_t KnownGroup = 61100;
constexpr uid_t KnownFirst = 61101, KnownSecond = 61102, KnownOutsider = 61103;

// Writes the test's user database into Dir (files "passwd" and "group"), for WithKnownUsers.
inline void WriteKnownUsers(const TempDir& Dir) {
  std::string passwd = ReadAllBytes("/etc/passwd"), group = ReadAllBytes("/etc/group");
  if (!passwd.empty() && passwd.back() != '\n') passwd += '\n';
  if (!group.empty() && group.back() != '\n') group += '\n';
  const struct {
    const char* Name;
    uid_t Uid;
  } users[] = {{"jdxfirst", KnownFirst}, {"jdxsecond", KnownSecond}, {"jdxoutsider", KnownOutsider}};
  for (const auto& u : users) {
    const std::string id = std::to_string(u.Uid);
    passwd += std::string(u.Name) + ":x:" + id + ":" + id + "::/nonexistent:/usr/sbin/nologin\n";
    group += std::string(u.Name) + ":x:" + id + ":\n";
  }
  group += "jdxshare:x:" + std::to_string(KnownGroup) + ":jdxfirst,jdxsecond\n";
  WriteAllBytes(Dir.File("passwd"), passwd);
  WriteAllBytes(Dir.File("group"), group);
}

// Whether this process may give a child a mount namespace of its own (root may, unless a container keeps it from
// that): else the tests that need known users skip.
inline bool KnownUsersPossible() {
  return ::geteuid() == 0 &&
         PassesInChild([]() -> std::string { return EnterOwnMountNamespace() ? "" : "no mount namespace"; });
}

// Body in a child process (PassesInChild) that sees the user database that WriteKnownUsers wrote into Dir in place
// of the system's; its own children see it too. "" or what went wrong.
inline ::testing::AssertionResult WithKnownUsers(const TempDir& Dir, const std::function<std::string()>& Body,
                                                 unsigned Seconds = 60) {
  return PassesInChild(
      [&]() -> std::string {
        if (!EnterOwnMountNamespace()) return "no mount namespace of its own";
        if (::mount(Dir.File("passwd").c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(Dir.File("group").c_str(), "/etc/group", nullptr, MS_BIND, nullptr) != 0)
          return "cannot put the test's user database in place";
        return Body();
      },
      Seconds);
}

// Body in a child process in Folder as the known user User with his groups by the user database (initgroups) and
// the umask Umask; within WithKnownUsers. The child enters Folder before it gives up root. "" or what went wrong.
inline ::testing::AssertionResult AsKnownUser(const std::string& Folder, uid_t User, mode_t Umask,
                                              const std::function<std::string()>& Body) {
  return PassesInChild([&]() -> std::string {
    if (User == 0) {
      if (::chdir(Folder.c_str()) != 0) return "cannot enter " + Folder;
    } else {
      const passwd* const user = ::getpwuid(User);
      if (user == nullptr) return "the system does not know user " + std::to_string(User);
      const std::string name = user->pw_name;
      const gid_t gid = user->pw_gid;
      if (::chdir(Folder.c_str()) != 0 || ::initgroups(name.c_str(), gid) != 0 || ::setgid(gid) != 0 ||
          ::setuid(User) != 0)
        return "cannot act as user " + name;
    }
    ::umask(Umask);
    return Body();
  });
}

}  // namespace testsupport
