#pragma once
// An exclusive lock of a group of files (a data set, say) among the processes that write them: a lock (flock) on a
// lock file beside them. A process holds it for as long as it writes, finishes or cleans the group, and the system
// releases it when the process ends, however it ends, so a live writer is known by its lock, also one in another
// PID namespace or on another machine that shares the folder.
//
// The lock file exists only while the lock is held, or after its holder was killed: the holder removes it before it
// lets go. A process that took the lock on a file which is no longer under the name (its holder removed it
// meanwhile) lets go of it and takes the lock anew on what the name now holds.

#include <chrono>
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
  // holds no regular file, a symbolic link included). A lock that is already held is kept: 0.
  int Acquire(std::chrono::milliseconds Wait);
  // Removes the lock file and lets go of the lock; nothing when it is not held.
  void Release() noexcept;

  bool Held() const noexcept { return FFd >= 0; }
  const std::string& Name() const noexcept { return FName; }

private:
  std::string FName;
  int FFd = -1;
};

}  // namespace detail
