#pragma once
// Writing a file through a temporary file in the same folder that is renamed over the target at the end, so that a
// failed or interrupted write never leaves a half-written file under the target's name.
//
// A temporary file is named "." + the target's part + "." + the writer's process id + "-" + a serial number + ".tmp".
// The target's part is its name where that is at most 183 bytes long, else its first 183 bytes at most, "~" and a
// digest of the whole name (16 hexadecimal digits): it tells the target from every other in the folder, also from one
// whose name agrees in its first bytes. A name in UTF-8 is cut before the letter that byte 184 belongs to, as file
// systems that keep names in UTF-16 (exFAT, FAT, NTFS) refuse a name that ends within a letter (EILSEQ); a name that
// is no UTF-8 is cut after its 183rd byte, as earlier builds cut every name. Temporary files that an earlier build
// named after the same target by that byte cut are still its temporary files here. A target that is itself such a
// temporary file gets a sibling of it, named after the same final target, so that every temporary file of a target
// carries the target's part and the id of the process that wrote it; a later writer can thus tell the leftovers of
// a writer that was killed.

#include <functional>
#include <string>

namespace detail {

// The folder part of Name including its final "/", "" for a bare name: the folder of a target and of its temporary
// files.
std::string FolderOf(const std::string& Name);

// The target's part of the names of its temporary files, as above, for a target's own name Own (without its
// folder): Own where it is at most 183 bytes long, else its first 183 bytes at most (cut between letters where Own
// is UTF-8), "~" and the digest of Own. Also for other names made after a target that must keep within the
// system's limit of a name.
std::string ShortNamePart(const std::string& Own);
// The part as earlier builds made it: Own where it is at most 183 bytes long, else its first 183 bytes, whatever
// letter they end in, "~" and the digest of Own. It differs from ShortNamePart only where that cut falls within a
// letter of a name in UTF-8: for finding what an earlier build left under such a name.
std::string EarlierShortNamePart(const std::string& Own);

// Whether the last part of Name (the file's own name) can be the name of a file: at most NAME_MAX (255) bytes, the
// limit of a name on Linux file systems that count a name in bytes. File systems that count it in UTF-16 units
// (exFAT, FAT, NTFS) take 255 of those, which a name of 255 bytes in UTF-8 never exceeds; so a name within the
// limit fits every one of them, and one beyond it is refused before anything is written, whatever the medium at
// hand would take: a set of files that fits one medium is then copied to any other alike.
bool FitsNameLimit(const std::string& Name);

class TReplacementFile {
public:
  // Nothing is created yet. A Target that is a symbolic link is replaced itself: the file that it points to is never
  // opened, written or renamed, so that no link can lead a writer outside the target's folder.
  explicit TReplacementFile(std::string Target);
  // Removes the temporary file unless it was committed.
  ~TReplacementFile();
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;

  // Whether the target may be replaced: 0, or the error that Open gives for it without creating anything. An
  // existing target that is not a regular file gives EISDIR for a folder and ENotRegularFile for anything else (a
  // pipe, a device, a socket): such a name is never opened, as opening a pipe for writing would block until a
  // reader comes, and renaming over it would remove it. A symbolic link is no such target: the link is replaced,
  // whatever it points to. An existing regular target that may not be written gives EACCES (EROFS on a read-only
  // file system), as opening it for writing would. A target whose own name is longer than a name can be
  // (FitsNameLimit) gives ENAMETOOLONG: no temporary file is written for a target that cannot exist; so does one
  // whose name the medium cannot rename a file over (RenamesOverSafely, rename_over.h: a long name on NTFS through
  // ntfs-3g), which could be written once but never replaced. An existing target of another user (a symbolic link
  // too) in a folder that lets only that user replace it (a sticky folder that is not this user's, for anyone but the
  // superuser: others_files.h) gives EPERM, as the rename over it would.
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

  // Removes the temporary files of this target (named as above) that a process left which no longer runs: only
  // regular files of the current user, or of another whose files the folder lets it remove (others_files.h) where
  // that user owns the file under the target's name (under OwnedLike's, where given) or none is there; never one of
  // a running process or of this one. Another user's file under a temporary name of someone else's target is no
  // leftover of his (he could not have saved over that target there, or put it under a name that a save freed) and
  // stays. Failures are ignored. A process id tells a running writer only within one PID namespace: where writers of
  // other namespaces may share the folder, they hold a lock of their targets instead and the lock holder calls
  // RemoveLeftTemporaries.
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
};

}  // namespace detail
