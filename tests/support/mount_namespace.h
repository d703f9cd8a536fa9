#pragma once
// A mount namespace of a test's child process alone, in which it mounts what no other process sees: the mounts end
// with the namespace's last process.

#include <sched.h>
#include <sys/mount.h>

namespace testsupport {

// Gives the calling process a mount namespace of its own, from which no mount reaches the system's: false where
// the system refuses (a process that is not root, or one that a container keeps from it).
inline bool EnterOwnMountNamespace() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace testsupport
