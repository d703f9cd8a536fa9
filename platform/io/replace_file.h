#pragma once
// Writing a file through a temporary file in the same folder that is renamed over the target at the end, so that a
// failed or interrupted write never leaves a half-written file under the target's name.
//
// A temporary file is named "." + the target's part + "." + the writer's process id + "-" + a serial number + ".tmp",
// so that a later writer can tell the leftovers of a killed one. The target's part is its name up to 183 bytes,
// else its first 183 bytes (cut between letters where the name is UTF-8: media that keep names in UTF-16 refuse a
// name that ends within a letter), "~" and a digest of the whole name. A target that is itself a temporary file
// gets a sibling of it, named after the same final target.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/io/content_digest.h"
#include "platform/runtime/types.h"

namespace detail {

// The target's part of the names of its temporary files, as above, for a target's own name Own (without its
// folder); also for other names made after a target that must keep within the limit of a name.
std::string ShortNamePart(const std::string& Own);
// The part cut after byte 183 whatever letter it ends in, as earlier builds cut every name: it differs from
// ShortNamePart only where that cut falls within a letter, and finds what such a build left under the name.
std::string ByteCutNamePart(const std::string& Own);

class TReplacementFile {
public:
  // Nothing is created yet. A Target that is a symbolic link is replaced itself: the file that it points to is never
  // opened, written or renamed, so that no link can lead a writer outside the target's folder.
  explicit TReplacementFile(std::string Target);
  // Removes the temporary file unless it was committed.
  ~TReplacementFile();
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;

  // Whether the target may be replaced: 0, or the error that Open gives for it without creating anything:
  // ENAMETOOLONG for a name that cannot exist (FitsNameLimit) or that the medium cannot rename over
  // (RenamesOverSafely); EPERM for another user's file that the folder lets only that user replace
  // (TFolderRights::MayReplace); EISDIR for a folder and ENotRegularFile for a pipe, a device or a socket, which are
  // never opened (a pipe would block the writer); EACCES or EROFS for a file that may not be written. A symbolic
  // link is replaced itself, whatever it points to.
  int CheckTarget() const;
  // Creates the temporary file, empty, and returns its descriptor for writing (the caller closes it); -1 with
  // Error set to errno (or CheckTarget's error) when it cannot be created. The temporary file takes the permission
  // bits (0777) of a regular target, never its set-user-ID, set-group-ID or sticky bit, or 0666 less the umask for
  // a new target and one that is a symbolic link.
  int Open(int& Error);
  // Open, then closes the descriptor at once, for writers that open the file by its Name: 0 or errno.
  int CreateEmpty();

  const std::string& Name() const noexcept { return FName; }
  // Whether the temporary file is there and not yet committed.
  bool Pending() const noexcept { return FPending; }
  const std::string& Target() const noexcept { return FTarget; }

  // Removes the temporary files of this target that a process left which no longer runs (never this one's): regular
  // files of this user, or of another whose files the folder lets it take (others_files.h) where that user owns the
  // target (OwnedLike, where given) or there is none; another user's file under the name of someone else's target is
  // no leftover of his and stays. Failures are ignored. A process id tells a running writer only within one PID
  // namespace: writers that share a folder across namespaces hold a lock and call RemoveLeftTemporaries.
  void RemoveDeadTemporaries() const;
  // Removes every temporary file of this target (regular files, whose owners as above) but this object's own, whatever
  // process id they carry: for a caller that holds the lock under which every writer of the target writes, so that
  // no other writer of it is at work. OwnedLike: the file whose owner another user's leftovers must have, where it is
  // not the target (the journal of a set goes with the set's files); "" for the target.
  void RemoveLeftTemporaries(const std::string& OwnedLike = "") const;

  // Makes a hard link of the target under a new name of a temporary file of it (Kept): 0 or errno (ENOENT when
  // there is no target, ENotRegularFile when it is no regular file (a symbolic link is not kept), EPERM or EXDEV
  // where the file system has no hard links). The link belongs to the caller.
  int LinkTarget(std::string& Kept) const;
  // Whether Name is the full name of a temporary file of this target (named as above, in the target's folder).
  bool IsTemporaryName(const std::string& Name) const;
  // From now on Wrote takes a digest of what it sees written, for a caller that records it (replace_set.h).
  void DigestWrites() noexcept { FDigesting = true; }
  // Takes note of Count bytes that a writer wrote at offset At of the temporary file, where DigestWrites asked.
  void Wrote(Int64 At, const void* Bytes, Int64 Count);
  // The digest (content_digest.h) of the temporary file's bytes as Wrote saw them written, where it saw exactly Size
  // bytes written in order from the start; else "", and the caller reads the file.
  std::string WrittenDigest(std::uint64_t Size) const;
  // Runs Write, which writes the temporary file by its Name (a matrix file or a text file opened by the name). An
  // EInOutError whose message names the temporary file is raised again as an error of the target, the file that
  // the user knows, with the temporary file's own name after it: "I/O error 28 on "<target>": No space left on
  // device (writing its temporary file "<own name of the temporary file>")". Any other error passes unchanged.
  void WriteByName(const std::function<void()>& Write) const;
  // The temporary file is no longer this object's to remove: the caller puts it in place or removes it.
  void Release() noexcept { FPending = false; }

  // Puts the temporary file in the target's place: 0 or errno. With FailIfExists an existing target is kept and
  // the result is EEXIST. The temporary file is removed when the commit fails.
  int Commit(bool FailIfExists = false);

private:
  void RemoveTemporaries(bool OfEndedWritersOnly, const std::string& OwnedLike) const;
  // A new name of a temporary file of the target.
  std::string NewName() const;

  std::string FTarget;
  std::string FName;
  bool FPending = false;
  bool FDigesting = false;
  TContentDigest FWritten;
  bool FWrittenInOrder = true;
};

}  // namespace detail
