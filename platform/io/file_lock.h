#pragma once
// An exclusive lock of a group of files (a data set, say) among the processes that write them: a lock (flock) on a
// lock file beside them. A process holds it for as long as it writes, finishes or cleans the group, and the system
// releases it when the process ends, however it ends, so a live writer is known by its lock, also one in another
// PID namespace or on another machine that shares the folder.
//
// The lock file exists only while the lock is held, or after its holder was killed: the holder removes it before it
// lets go. A process that took the lock on a file which is no longer under the name (its holder removed it
// meanwhile) lets go of it and takes the lock anew on what the name now holds.
//
// Every user who may write the folder may take the lock, also on a lock file that a killed holder of another user
// left: a lock needs the file opened for reading only, and an existing lock file is opened as it is, never created
// (the system refuses a creating open of another user's file in a sticky folder). The file that Acquire makes is
// given its mode once made, whatever the umask: read and write for its owner, read for the group where the folder's
// group may write the folder (with the folder's group), read for all others where they may write it. Another user
// who opens it in the moment before is refused (EACCES), as is one whose group may not read it (a lock file that an
// earlier build made under the umask) until its owner takes the lock once more. A holder removes the lock file when
// it lets go; where a sticky folder keeps another user's lock file for him, it stays, harmless.
//
// A lock file that Acquire made and then could not lock (a file system without flock: ENOLCK, ENOSYS) is removed
// again: a failed Acquire leaves no file of its own.

#include <chrono>
#include <functional>
#include <string>

namespace detail {

class TFileLock {
public:
  // Nothing is opened or created yet.
  explicit TFileLock(std::string Name);
  // Releases the lock when it is held.
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // Takes the lock, creating the lock file where none is there, and waits up to Wait while another process holds
  // it: 0, ELockedByAnother when it is still held at the end of the wait, or errno (ENotRegularFile when the name
  // holds no regular file, a symbolic link included; EISDIR for a folder). A lock that is already held is kept: 0.
  int Acquire(std::chrono::milliseconds Wait);
  // Removes the lock file and lets go of the lock; nothing when it is not held.
  void Release() noexcept;

  bool Held() const noexcept { return FFd >= 0; }
  const std::string& Name() const noexcept { return FName; }

private:
  std::string FName;
  int FFd = -1;
};

// For tests: the call by which Acquire tries the lock of an opened lock file once, in place of
// flock(Fd, LOCK_EX | LOCK_NB); it returns 0, or -1 with errno set as flock sets it (EWOULDBLOCK while another
// holds the lock). An empty function (the default) is flock.
using TLockCall = std::function<int(int Fd)>;
void SetLockCall(TLockCall Call);

}  // namespace detail
