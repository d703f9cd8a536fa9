#pragma once
// Several temporary files put in their targets' places as one. After a failed step, or a kill of the writer at any
// moment, the targets hold all their old files or all the new ones, at the latest once the set's journal has been
// finished (Finish), which every later writer of the same targets does before it touches them.
//
// The journal's text, its entries and the identity of the files it names are in replace_journal.h.
//
// The targets and the journal lie in one folder. The commit keeps each existing regular target under a second name
// first (a hard link, named as a temporary file of that target; only a file of the user who commits), then writes the
// journal: a small text file that names each temporary file, its target and the kept file by their names within that
// folder (so that the folder may be moved, or reached through a symbolic link), with the device, inode, size and
// modification time of the temporary and the kept file; it is put in place whole by a rename. Then the temporary files
// are renamed over their targets in order (a target that is a symbolic link is replaced itself), the journal is removed
// and the kept files last. A rename that fails puts the kept files back and removes the new targets that had no old
// file, and the commit raises. Finishing the journal of a killed writer renames the temporary files that are still
// there (the journal is only written once all of them are complete); should one of these renames fail, the kept files
// are put back instead. A finish renames or removes only the very files that the commit made or kept: regular files of
// the recorded identity (their names, owner, size and time: replace_journal.h), never a symbolic link or anything else
// under their names, also after the medium came back under another device or other inode numbers, and a file that
// was renamed under a target's name also where the medium gave it the rename's time (FAT through FUSE), told there by
// the digest of its bytes that the commit recorded; never a file that the save did not write. The system
// renames only by name, so a file is looked at and then renamed; another user who may write the folder can put a file
// of theirs under the name between the two. Each rename of the commit and of a finish is therefore followed by a look
// at what now stands under the target's name, judged by what a rename keeps within one mount (a regular file of the
// size and owner looked at; not its time, which such a medium sets, so that no file that a rename just put under a
// target's name is moved away again for it): a file that is not the one looked at goes back under the name it came
// from at once, and the step fails as any other does, with EReplacedBeforeRename naming the file that was replaced
// (the journal is sound and the set's own). For that moment such a file stands under the target's name; only a
// folder that no one else may write keeps it out altogether. A look that the system refuses (the medium gone within
// the commit) fails the step with the system's error, naming the file. Where the medium cannot rename a file over a
// target's name (rename_over.h: a long name on NTFS through ntfs-3g, which writers refuse, but a journal of an
// earlier build may name one) a rename of the commit or of a finish removes what stands under the name first; a kill
// between the two steps leaves nothing under the name, and the finish goes on from there.
//
// Whose journal a finish takes is others_files.h's rule: this user's; on a medium that records no owner, every
// journal there; another user's where this user may rename and remove that user's files in the folder (a folder
// that a group shares, without the sticky bit), under the same checks of each file against the journal, whose owner
// must own them all. A finish of another user's journal only goes forwards: a failure leaves the journal as it was
// for the next finish (a journal that this user wrote to undo would be this user's, and would not name the other
// user's files as theirs). In a folder that keeps another user's files for them (a sticky one, or one they may not
// write), and where the journal would put its owner's files over someone else's in a sticky folder, the finish
// refuses with EPERM, naming the journal's owner, whose next start finishes the save; so it does for the superuser
// and the folder's owner as well. A file of another user under the journal's name in a sticky folder that is no
// journal of these files (or that this user may not read) is named as his, which only he, the folder's owner or the
// superuser may remove.
//
// A name that the commit no longer needs (a temporary file's, once the target holds the renamed file, told from the
// old file that a file of the same size written within the same clock tick looks like by the kept file) may be taken
// by another user who may write the folder: the finish goes on and leaves whatever stands there. Where a name that
// it still needs holds another user's file, the finish refuses with EEXIST naming that file and its owner. An undo
// removes a new file only where the target holds the old file (or, for a target that had none, from the temporary
// file's name); a commit or a finish that cannot undo an entry whose new file is still there keeps the forward
// journal, so that the next finish puts it in place once the obstacle is gone.
//
// Where a target cannot be kept (a file system without hard links, a target that is a symbolic link or another
// user's file) a failure can only be mended forwards: the journal then stays for the next Finish, and the commit
// raises. On exFAT (no hard links) the commit thus keeps no old file: the journal marks every existing target "not
// kept". A kill before the journal is in place leaves the old set and the temporary files, which the next start
// removes; a kill while the journal is written leaves the journal's own temporary file besides, removed as well;
// from the moment the journal is in place (after any rename of the set, or once all are done and the journal or
// the kept files are being removed) the next start renames the temporary files that are still there and removes
// the journal: the whole new set. A rename that the system refuses there leaves the journal, and each start tries
// again, until the obstacle (a folder under a target's name, say) is gone.

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/io/replace_file.h"

namespace detail {

class TReplacementSet {
public:
  // Journal: the full name of the set's journal file, in the targets' folder.
  explicit TReplacementSet(std::string Journal);

  // The files of the set, committed in the order added. The set refers to them; they must outlive it. A target's
  // name must have the journal's folder part (EInOutError EXDEV naming the target otherwise).
  void Add(TReplacementFile& File);

  // Finishes what the journal of an earlier commit of these targets describes, if there is one: the journal must be
  // a regular file that this user takes (above; else EInOutError EPERM or EACCES names the journal and its owner),
  // name exactly the added files' targets in the same order and only temporary files
  // of them, and every file that it names must be what the commit left there (the recorded regular file, or gone
  // where the finish expects it gone), all looked at before anything is done. Else EInOutError names the journal
  // and what is wrong, nothing is renamed or removed and the journal stays. A step that the system refuses raises
  // EInOutError naming the journal, the system's reason and the file, once the old files are back where they all
  // can be (else the journal stays for the next finish). Step (when set) is called with the number of files
  // finished, 1 .. the number of files, and once more with that number + 1 when the journal is gone: that last
  // call comes after the finish, which it cannot undo.
  void Finish(const std::function<void(std::size_t Done)>& Step = {}) const;

  // Puts the added files' temporary files (each created, not yet committed) in place, as described above. After
  // each step Step is called (when set) with the number of files renamed so far: 0 once the journal is written,
  // then 1 .. the number of files, and once more with that number + 1 when the journal is gone. An exception from
  // Step counts as a failure of the commit at that moment: what the commit has done is undone, then it goes on.
  // The last call (Done = the number of files + 1) comes after the commit, which is complete by then: an exception
  // from it undoes nothing and passes on with the new files in place. Failures raise EInOutError naming the file.
  void Commit(const std::function<void(std::size_t Done)>& Step = {});

  const std::string& Journal() const noexcept { return FJournal; }

private:
  // "" where the journal (Named: what lstat gave for its name) can be read and names these targets; else what it is
  // for a message: a file that this user may not read, or no journal of them.
  std::string NotAJournalOfThese(const struct stat& Named) const;

  std::string FJournal;
  std::vector<TReplacementFile*> FFiles;
};

}  // namespace detail
