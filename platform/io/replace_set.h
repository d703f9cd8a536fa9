#pragma once
// Several temporary files put in their targets' places as one. After a failed step, or a kill of the writer at any
// moment, the targets hold all their old files or all the new ones, at the latest once the set's journal has been
// finished (Finish), which every later writer of the same targets does before it touches them. docs/ARCHITECTURE.md
// ("The commit of a set of files") gives the commit's steps, what a kill at each leaves, whose journal a finish
// takes, and what tells the commit's files from any other; the journal itself is replace_journal.h.
//
// A finish renames or removes only the very files that the commit made or kept, all looked at before anything is
// done, and never follows a link. Each rename is followed by a look at what now stands under the target's name: a
// file that another user put under the name it came from goes back there at once, and the step fails with
// EReplacedBeforeRename naming it.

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
  // name must have the journal's folder part (EInOutError EXDEV naming the target otherwise). Where the commit
  // records digests, File takes them of what it sees written (TReplacementFile::DigestWrites).
  void Add(TReplacementFile& File);

  // Finishes what the journal of a commit of these targets that a kill cut short describes, if there is one. The
  // journal must be one that this user takes (others_files.h; else EInOutError EPERM or EACCES names the journal and
  // its owner), name exactly the added files' targets in the same order and only temporary files of them, and every
  // file that it names must be what the commit left there; else EInOutError names the journal and what is wrong, and
  // nothing is touched. A step that the system refuses raises EInOutError naming the journal, the reason and the file,
  // once the old files are back where they all can be (else the journal stays for the next finish). Step (when set) is
  // called with the number of files finished, 1 .. n, and with n + 1 once the journal is gone, after the finish.
  void Finish(const std::function<void(std::size_t Done)>& Step = {}) const;

  // Puts the added files' temporary files (each created, not yet committed) in place. Step (when set) is called with
  // 0 once the journal is written, 1 .. n after each rename, and n + 1 once the journal is gone. An exception from
  // Step counts as a failure of the commit at that moment: the old files go back, then it passes on; from the last
  // call, which comes after the commit is complete, it undoes nothing. Failures raise EInOutError naming the file.
  void Commit(const std::function<void(std::size_t Done)>& Step = {});

  const std::string& Journal() const noexcept { return FJournal; }

private:
  // "" where the journal (Named: what lstat gave for its name) can be read and names these targets; else what it is
  // for a message: a file that this user may not read, or no journal of them.
  std::string NotAJournalOfThese(const struct stat& Named) const;

  std::string FJournal;
  bool FDigests;  // whether the commit records the digest of each file's bytes (its medium may date a rename)
  std::vector<TReplacementFile*> FFiles;
};

}  // namespace detail
