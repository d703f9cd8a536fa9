#pragma once
// Children that act as other users, for tests of the rules that depend on who works in a folder: ids that need no
// entry in the user database, taken on by a child of root's. Root only.

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"

namespace testsupport {

// Ids that no user or group of the system has, in all likelihood: three users of one group, taken on by children.
constexpr gid_t SharedGroup = 61000;
constexpr uid_t FirstUser = 61001, SecondUser = 61002, ThirdUser = 61003;
// A user whom the system knows, and whose groups by the user database do not hold SharedGroup.
constexpr uid_t Nobody = 65534;

// Body, in a child process in Folder as User (its own group first, SharedGroup beside it) with the umask Umask: ""
// or what went wrong (PassesInChild). The child enters Folder while it is still root and gives up root only then,
// so that the body reaches what lies below Folder by relative names also where a folder above is closed to other
// users.
inline ::testing::AssertionResult AsUser(const std::string& Folder, uid_t User,
                                         const std::function<std::string()>& Body, mode_t Umask = 002) {
  return PassesInChild([&]() -> std::string {
    const gid_t groups[] = {SharedGroup};
    if (::chdir(Folder.c_str()) != 0 || ::setgroups(1, groups) != 0 || ::setgid(User) != 0 || ::setuid(User) != 0)
      return "cannot act as user " + std::to_string(User);
    ::umask(Umask);
    return Body();
  });
}

}  // namespace testsupport
